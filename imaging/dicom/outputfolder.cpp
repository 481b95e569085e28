/*
 * Decides whether an output root and an exam number can form a folder path, creates such a folder
 * with its parents and finds unused image names in it. The tests of root and number only answer
 * yes or no, while the creation shows its own failures. Nothing is cached, so an answer holds only
 * for the moment of the call.
 */
#include "imaging/dicom/outputfolder.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <sys/stat.h>

#include "platform/messagebox.h"

namespace imaging {

namespace {

void ShowFolderError(int number, const QString& description, QWidget* parent) {
    platform::ShowMessage(platform::MsgIcon::Error, platform::kErrorTitle,
                          QStringLiteral("%1:%2").arg(number).arg(description), platform::MsgButtons::Ok, parent);
}

// A name held by a dangling link makes CreatePaths fail with 75 and NextFreeFileNumber move on.
bool Exists(const QString& path) {
    // A dangling link also occupies the name.
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

}  // namespace

bool OutputRootUsable(const QString& root) {
    if (root.size() <= 1 || !root.startsWith(QLatin1Char('/'))) return false;
    // Skipping empty sections makes "//data/x" yield "data"; a root of slashes alone yields
    // nothing and is refused.
    const QString first = root.section(QLatin1Char('/'), 0, 0, QString::SectionSkipEmpty);
    if (first.isEmpty()) return false;
    return QFileInfo(QLatin1Char('/') + first).isDir();
}

QString OutputRootWithoutSlash(const QString& root) {
    return root.endsWith(QLatin1Char('/')) ? root.chopped(1) : root;
}

bool ExamNumberIsFolderName(const QString& examNumber) {
    if (examNumber.isEmpty() || examNumber == QStringLiteral(".")) return false;
    if (examNumber.contains(QLatin1Char('/')) || examNumber.contains(QStringLiteral(".."))) return false;
    // A backslash separates values in DICOM: the patient id would become two.
    if (examNumber.contains(QLatin1Char('\\'))) return false;
    for (const QChar c : examNumber)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || c.category() == QChar::Other_Control) return false;
    return true;
}

bool CreatePaths(const QString& path, QWidget* parent) {
    if (Exists(path)) {
        if (QFileInfo(path).isDir()) return true;
        ShowFolderError(75, QStringLiteral("路径/文件访问错误：%1 是文件，不是文件夹").arg(path), parent);
        return false;
    }
    const int cut = path.lastIndexOf(QLatin1Char('/'));
    // For "/data/a/b" this handles "/data/a" first; the recursion ends at an existing path or at
    // the leading slash.
    if (cut > 0) CreatePaths(path.left(cut), parent);
    if (::mkdir(QFile::encodeName(path).constData(), 0777) != 0) {
        // Copied at once, since building the message may overwrite errno.
        const int e = errno;
        if (e == ENOENT || e == ENOTDIR)
            ShowFolderError(76, QStringLiteral("路径未找到：%1").arg(path), parent);
        else
            ShowFolderError(75, QStringLiteral("路径/文件访问错误：%1（%2）").arg(path, QString::fromLocal8Bit(strerror(e))),
                            parent);
        return false;
    }
    return true;
}

QString DicomFilePath(const QString& folder, int n) { return folder + QStringLiteral("/image%1.dcm").arg(n); }

// With image1.dcm and image2.dcm present, n = 1 gives 3. The number is not reserved until the
// caller creates the file.
int NextFreeFileNumber(const QString& folder, int n) {
    while (Exists(DicomFilePath(folder, n))) ++n;
    return n;
}

}  // namespace imaging
