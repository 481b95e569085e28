#pragma once

class QWidget;

// How the report editor's fields behave while they are filled in.
namespace editor {

struct EditorControls;

// Hooks the fields of a freshly built opening: Enter moves on to the next
// control of the tab order in the fields that take no Enter of their own
// (the exam number and the patient name look up earlier reports, the
// clinical diagnosis has none, the findings boxes take it as a new line);
// the department narrows the requesting physicians (a failed read shows its
// message over messageParent); the body-part box collects several parts
// joined by ",".
void ConnectFieldEntry(const EditorControls& ui, QWidget* messageParent);

}  // namespace editor
