#pragma once
#include <QString>

#include "core/data/apperror.h"

namespace imaging {

class cDIBSection;

// The JPEG writer's failure: number 26001, the description, and the source
// "<executable name>.mIntelJPEGLibrary".
class JpegWriterError : public core::AppError {
public:
    JpegWriterError(const QString& description, const QString& source)
        : core::AppError(kNumber, description), source_(source) {}
    static constexpr int kNumber = 26001;
    const QString& source() const { return source_; }

private:
    QString source_;
};

// Codes of the writer's own failures (the encoder's own are positive).
constexpr int kJpegNoPixels = -1;       // the section has no pixel memory
constexpr int kJpegCannotCreate = -2;   // the file cannot be created
constexpr int kJpegCannotFinish = -3;   // the file cannot be completed or put in place

// Writes the section as a baseline JFIF file of three components at the
// quality (1..100), reading the section's rows in place. The file is written
// beside the target under a temporary name and renamed over it, so a failure
// leaves an earlier file intact; a replaced file's access and modification
// times and its mode are kept. Returns true; every failure throws
// JpegWriterError ("Failed to initialise the IJL library: <code>" or
// "Failed to save to JPG <code>").
bool SaveDibAsJpeg(const cDIBSection& section, const QString& fileName, int quality);

// The failures' source: the executable's name without extension + ".mIntelJPEGLibrary".
QString JpegWriterSource();

// Test hook: the next encoder initialisation fails with this code (0: none).
void FailNextJpegInitialisation(int code);

}  // namespace imaging
