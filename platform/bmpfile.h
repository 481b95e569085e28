#pragma once
#include <QImage>
#include <QString>

namespace platform {

// Writes the picture as a 24-bit bottom-up BMP (rows padded to four bytes),
// whole or not at all: the file appears only complete, replacing an
// existing one. False when the picture is empty or the file cannot be written.
bool WriteBmp24(const QImage& picture, const QString& file);

}  // namespace platform
