#pragma once
#include <QByteArray>
#include <QString>

// Conversion between Unicode text and the GBK (CP936) bytes of the settings file.
namespace platform {

QByteArray ToGbk(const QString& text);
QString FromGbk(const QByteArray& bytes);

// Cuts GBK bytes to at most maxBytes without splitting a two-byte character.
QByteArray CutGbk(const QByteArray& bytes, int maxBytes);

}  // namespace platform
