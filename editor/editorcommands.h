#pragma once
#include <QString>
#include <functional>

// Where the windows that the editor's commands open plug in: the template
// manager and the print preview. An empty hook opens nothing.
namespace editor {

class DataRecord;

struct EditorCommandHooks {
    // 载入模板: the template manager prepared for handing a template over
    // (OpenStatus "load", its buttons set by the user's rights) and shown
    // modally; its hand-over calls TakeTemplate.
    std::function<void(DataRecord&)> loadTemplate;
    // 设为模板: the manager prepared with the editor's description and
    // conclusion for a new template (Savebj "insert") and shown modally.
    std::function<void(DataRecord&)> storeTemplate;
    // 打印报告 on a stored report: the print preview with OpenStatus
    // "datarecord", shown modally; it reads UpdateIdout.
    std::function<void(DataRecord&)> printPreview;
};
EditorCommandHooks& CommandHooks();

// A template handed over: the part is appended to 检查部位 after ",", the
// description to 超声描述 after CR LF CR LF, the conclusion to 诊断意见
// after CR LF; an empty field takes the template's text alone.
void TakeTemplate(DataRecord& editor, const QString& part, const QString& description, const QString& conclusion);

}  // namespace editor
