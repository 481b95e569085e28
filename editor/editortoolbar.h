#pragma once
#include <array>

#include "core/window/windowdesc.h"
#include "editor/editorcontrols.h"

// The report editor's tool bar Pictool as designed, in the window base's
// button rows: each button with the member that receives it and the command
// a click runs.
namespace editor {

class DataRecord;

// A button of the tool bar: received by its member of the controls of the
// opening, its click runs the editor's command.
using EditorButtonRow = core::ButtonRow<DataRecord, EditorControls>;

// The tool bar Pictool, left to right (twips); a separator line stands
// before the template buttons and before the exit (datarecord_build.cpp).
extern const std::array<EditorButtonRow, kEditorButtonCount> kEditorButtons;

}  // namespace editor
