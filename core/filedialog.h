#pragma once
#include <QString>
#include <functional>

class QWidget;

namespace core {

// One request to the common file dialog of backup and restore.
struct FileDialogRequest {
    enum Kind { Save, Open };
    Kind kind = Open;
    QString title;
    QString filter;  // "caption(*.ext)|*.ext|..." pairs
    QString folder;  // initial folder
    QString fileName;  // name offered at the start (a full path sets the folder too)
    // Save: choosing an existing file asks "<name> 已存在。要替换它吗？" first;
    // No counts as a cancel.
    bool confirmOverwrite = false;
};

// Shows the dialog and returns the chosen file's path, "" when cancelled.
// Tests replace the dialog with SetFileDialogFunction (empty = the real one).
using FileDialogFunction = std::function<QString(QWidget* parent, const FileDialogRequest& request)>;
QString ChooseFile(QWidget* parent, const FileDialogRequest& request);
void SetFileDialogFunction(FileDialogFunction function);

// "a(*.x)|*.x|b|*.*" as the Qt filter list "a(*.x);;b".
QString QtFilterText(const QString& filter);

}  // namespace core
