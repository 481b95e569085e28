#pragma once
#include <QList>
#include <QString>
#include <functional>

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

// Several keys of one file written as one change: the new file is built from
// the file as it stands and takes its place once, so a reader (or a crash)
// sees all old or all new values. Nothing reaches the file before Commit.
class IniEdit {
public:
    explicit IniEdit(QString file);
    // Sets key=value in the section, creating what is missing; the same rules
    // as WriteIniValue. An empty section or key fails the commit.
    void Set(const QString& section, const QString& key, const QString& value);
    // Writes the file; false (the file left byte for byte as it was) when
    // any write of the new file fails, as on a full disk.
    bool Commit();

private:
    QString file_;
    struct Change {
        QString section, key, value;
    };
    QList<Change> changes_;
};

// Test hook inside Commit: Write comes before the new file's bytes are
// written, Replace after they are on the disk and before the new file takes
// the old one's place. Returning false fails that step as a full disk would.
enum class IniCommitStep { Write, Replace };
using IniCommitHook = std::function<bool(IniCommitStep)>;
void SetIniCommitHook(IniCommitHook hook);

}  // namespace core
