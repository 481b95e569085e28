/*
 * Asks the user for a file path, through Qt's dialog or a replacement function, and can ask again
 * before an existing file is chosen for saving. The replacement takes the place of the dialog
 * alone, so the overwrite question still follows its answer. An empty path stands for a cancel
 * throughout.
 */
#include "core/filedialog.h"

#include <QFileDialog>
#include <QFileInfo>

#include "platform/messagebox.h"

namespace core {
namespace {
// Being local to the function, the object is created on first use, whatever the order in which
// other statics are set up.
FileDialogFunction& dialogFunction() {
    static FileDialogFunction f;
    return f;
}
}  // namespace

QString QtFilterText(const QString& filter) {
    const QStringList parts = filter.split('|');
    QStringList entries;
    // Captions and patterns alternate, and a last caption without a pattern is dropped.
    // "a|*.x;*.y" becomes "a (*.x *.y)", since Qt separates patterns by spaces.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString caption = parts[i];
        // Qt reads the patterns from the brackets of the caption.
        if (!caption.contains('(')) caption += " (" + QString(parts[i + 1]).replace(';', ' ') + ")";
        entries << caption;
    }
    return entries.join(";;");
}

namespace {

QString ShowFileDialog(QWidget* parent, const FileDialogRequest& request) {
    if (dialogFunction()) return dialogFunction()(parent, request);
    QFileDialog dialog(parent, request.title, request.folder, QtFilterText(request.filter));
    dialog.setObjectName("CommonDialog1");
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setOption(QFileDialog::ReadOnly, false);
    if (request.kind == FileDialogRequest::Save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        // Turns off Qt's own overwrite question, as ChooseFile asks it when the request wants it;
        // otherwise the user could be asked twice.
        dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
        dialog.setFileMode(QFileDialog::AnyFile);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        // A typed name of a missing file is handed back; the caller reports it.
        dialog.setFileMode(QFileDialog::AnyFile);
    }
    if (!request.fileName.isEmpty()) dialog.selectFile(request.fileName);
    if (dialog.exec() != QDialog::Accepted) return {};
    const QStringList files = dialog.selectedFiles();
    return files.isEmpty() ? QString() : files.first();
}

}  // namespace

QString ChooseFile(QWidget* parent, const FileDialogRequest& request) {
    const QString file = ShowFileDialog(parent, request);
    if (file.isEmpty() || !request.confirmOverwrite || request.kind != FileDialogRequest::Save) return file;
    if (!QFileInfo::exists(file)) return file;
    const platform::MsgAnswer answer = platform::ShowMessage(
        platform::MsgIcon::Warning, QStringLiteral("确认另存为"),
        QFileInfo(file).fileName() + QStringLiteral(" 已存在。\n要替换它吗？"), platform::MsgButtons::YesNo, parent);
    // Any answer but Yes gives the empty path, which callers already treat as a cancel.
    return answer == platform::MsgAnswer::Yes ? file : QString();
}

void SetFileDialogFunction(FileDialogFunction function) { dialogFunction() = std::move(function); }

}  // namespace core
