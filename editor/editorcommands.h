#pragma once
#include <QString>

// The editor's commands that other windows take part in.
namespace editor {

class DataRecord;

// A template handed over: the part is appended to 检查部位 after ",", the
// description to 超声描述 after CR LF CR LF, the conclusion to 诊断意见
// after CR LF; an empty field takes the template's text alone.
void TakeTemplate(DataRecord& editor, const QString& part, const QString& description, const QString& conclusion);

}  // namespace editor
