#pragma once
#include <QString>

// Private-profile settings file (options.ini): [section] and key=value lines,
// GBK bytes on disk, sections and keys compared without regard to case.
namespace core {

constexpr int kIniValueLimit = 143;  // bytes a value reads back as, at most

// The stored value, cut to 143 GBK bytes on a character boundary; the default
// when the file, section or key is missing or the value is empty.
QString ReadIniValue(const QString& section, const QString& key, const QString& defaultValue,
                     const QString& file);

// Writes key=value into the section, creating what is missing. CR, LF and NUL
// never reach the file. Returns false when the file cannot be written.
bool WriteIniValue(const QString& section, const QString& key, const QString& value, const QString& file);

}  // namespace core
