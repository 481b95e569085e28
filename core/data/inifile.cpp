/*
 * Reads and rewrites a settings file of sections and key=value lines, working on its GBK bytes
 * line by line. A read scans the lines and takes the first match. A write collects its changes in
 * an IniEdit, and Commit applies them in order to the lines in memory, then replaces the file as a
 * whole. Lines that no change touches keep their text, comments included, but every line ends in
 * CR LF afterwards.
 */
#include "core/data/inifile.h"

#include <QFile>
#include <QSaveFile>

#include <utility>

#include "platform/filesync.h"
#include "platform/gbk.h"

namespace core {
namespace {

// A line break left in a value would start a new line in the file, which could then read as
// another key or section.
QString clean(QString text) {
    text.remove('\r');
    text.remove('\n');
    text.remove(QChar(0));
    return text;
}

// Lines of the file as GBK bytes, without their line ends.
QList<QByteArray> readLines(const QString& file, bool* exists = nullptr) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) {
        if (exists) *exists = false;
        return {};
    }
    if (exists) *exists = true;
    QByteArray all = f.readAll();
    QList<QByteArray> lines = all.split('\n');
    for (QByteArray& l : lines)
        if (l.endsWith('\r')) l.chop(1);
    // The split leaves an empty piece after the final line end: "a=1\r\nb=2\r\n" gives three
    // pieces. Kept, it would make Commit add a blank line at each save.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

bool isSectionLine(const QByteArray& trimmed) { return trimmed.startsWith('['); }

QString sectionName(const QByteArray& trimmed) {
    int end = trimmed.indexOf(']');
    // For "[Main]" end is 5, so four bytes from position 1 are taken. Without a closing bracket
    // the length is -1, which means the rest of the line.
    return platform::FromGbk(trimmed.mid(1, end < 0 ? -1 : end - 1)).trimmed();
}

// Key of a key=value line, or "" when the line holds none.
QString keyOf(const QByteArray& line) {
    // Searching raw bytes works because the second byte of a GBK pair is 0x40 or above, while '='
    // is 0x3D. A line that starts with '=' has no key.
    int eq = line.indexOf('=');
    if (eq <= 0) return {};
    return platform::FromGbk(line.left(eq)).trimmed();
}

}  // namespace

QString ReadIniValue(const QString& section, const QString& key, const QString& defaultValue,
                     const QString& file) {
    bool inSection = false;
    for (const QByteArray& line : readLines(file)) {
        const QByteArray t = line.trimmed();
        if (isSectionLine(t)) {
            inSection = sectionName(t).compare(section, Qt::CaseInsensitive) == 0;
            continue;
        }
        if (!inSection || t.startsWith(';')) continue;
        if (keyOf(t).compare(key, Qt::CaseInsensitive) != 0) continue;
        QByteArray value = t.mid(t.indexOf('=') + 1).trimmed();
        // Cut before decoding, since the limit counts bytes: of 72 two-byte characters (144 bytes)
        // 71 come back.
        value = platform::CutGbk(value, kIniValueLimit);
        if (value.isEmpty()) return defaultValue;
        return platform::FromGbk(value);
    }
    return defaultValue;
}

bool WriteIniValue(const QString& section, const QString& key, const QString& value, const QString& file) {
    IniEdit edit(file);
    edit.Set(section, key, value);
    return edit.Commit();
}

namespace {

// Puts key=value into the lines; false for an empty section or key.
bool setInLines(QList<QByteArray>& lines, const QString& section, const QString& key, const QString& value) {
    // Trimmed as the names read from the file are, or the comparisons below would miss an existing
    // entry and add a second one.
    const QString sec = clean(section).trimmed();
    const QString k = clean(key).trimmed();
    if (sec.isEmpty() || k.isEmpty()) return false;
    const QByteArray newLine = platform::ToGbk(k) + '=' + platform::ToGbk(clean(value));

    int sectionAt = -1, keyAt = -1, lastInSection = -1;
    for (int i = 0; i < lines.size(); ++i) {
        const QByteArray t = lines[i].trimmed();
        if (isSectionLine(t)) {
            if (sectionAt >= 0) break;
            if (sectionName(t).compare(sec, Qt::CaseInsensitive) == 0) sectionAt = lastInSection = i;
            continue;
        }
        if (sectionAt < 0) continue;
        // Blank lines do not count, so a new key goes straight after the section's last text and
        // the gap before the next section stays. With "[A]", "x=1", "" and "[B]" it is inserted at
        // index 2.
        if (!t.isEmpty()) lastInSection = i;
        if (!t.startsWith(';') && keyOf(t).compare(k, Qt::CaseInsensitive) == 0) {
            keyAt = i;
            break;
        }
    }
    if (keyAt >= 0) {
        lines[keyAt] = newLine;
    } else if (sectionAt >= 0) {
        lines.insert(lastInSection + 1, newLine);
    } else {
        lines << '[' + platform::ToGbk(sec) + ']' << newLine;
    }
    return true;
}

}  // namespace

namespace {
IniCommitHook& commitHook() {
    static IniCommitHook hook;
    return hook;
}
bool stepAllowed(IniCommitStep step) { return !commitHook() || commitHook()(step); }
}  // namespace

void SetIniCommitHook(IniCommitHook hook) { commitHook() = std::move(hook); }

IniEdit::IniEdit(QString file) : file_(std::move(file)) {}

void IniEdit::Set(const QString& section, const QString& key, const QString& value) {
    // Changes keep their order, so the later of two values for one key wins.
    changes_.append({section, key, value});
}

bool IniEdit::Commit() {
    // Read here and not in the constructor, so that what others wrote to the file before this
    // point is kept.
    QList<QByteArray> lines = readLines(file_);
    for (const Change& ch : changes_)
        if (!setInLines(lines, ch.section, ch.key, ch.value)) return false;
    QByteArray bytes;
    for (const QByteArray& l : lines) bytes += l + "\r\n";
    // Written unbuffered, so that a full disk fails the write itself, and
    // flushed to the disk before it replaces the old file: on any failure the
    // old file stays as it was.
    QSaveFile out(file_);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return false;
    if (!stepAllowed(IniCommitStep::Write) || out.write(bytes) != bytes.size() || !out.flush() ||
        !platform::SyncFile(out) || !stepAllowed(IniCommitStep::Replace)) {
        out.cancelWriting();
        return false;
    }
    if (!out.commit()) return false;
    // The outcome is not checked: the new file has already taken the old one's place.
    platform::SyncFolderOf(file_);
    return true;
}

}  // namespace core
