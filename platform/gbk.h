#pragma once
#include <QByteArray>
#include <QString>

// Conversion between Unicode text and the GBK (CP936) bytes of the settings file.
namespace platform {

QByteArray ToGbk(const QString& text);
QString FromGbk(const QByteArray& bytes);
// True when the text comes back from GBK unchanged (no character that GBK
// lacks, such as an emoji, which would be stored as "?").
bool SurvivesGbk(const QString& text);

// Cuts GBK bytes to at most maxBytes without splitting a two-byte character.
QByteArray CutGbk(const QByteArray& bytes, int maxBytes);

}  // namespace platform
