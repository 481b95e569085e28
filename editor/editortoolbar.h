#pragma once
#include <array>

#include "core/window/windowdesc.h"
#include "editor/datarecord.h"
#include "editor/editorcontrols.h"

// The report editor's tool bar Pictool as designed, in the window base's
// button rows: each button with the member that receives it and the command
// a click runs.
namespace editor {

// A button of the tool bar: received by its member of the controls of the
// opening, its click runs the editor's command.
using EditorButtonRow = core::ButtonRow<DataRecord, EditorControls>;

// The tool bar Pictool, left to right (twips); a separator line stands
// before the template buttons and before the exit.
inline constexpr std::array<EditorButtonRow, kEditorButtonCount> kEditorButtons{{
    {&EditorControls::ButtnNew, "ButtnNew", "新建报告", 120, 60, 870, 870, 0, "新建报告(F2)", &DataRecord::ButtnNew_Click},
    {&EditorControls::ButtnEnable, "ButtnEnable", "修改报告", 1050, 60, 870, 870, 'E', "修改报告(E)",
     &DataRecord::ButtnEnable_Click},
    {&EditorControls::ButtnDel, "ButtnDel", "删除报告", 1980, 60, 870, 870, 'D', "删除报告(D)", &DataRecord::ButtnDel_Click},
    {&EditorControls::ButtnPrint, "ButtnPrint", "打印报告", 2910, 60, 870, 870, 'P', "打印报告(P)",
     &DataRecord::ButtnPrint_Click},
    {&EditorControls::ButtnClear, "ButtnClear", "清空数据", 3840, 60, 870, 870, 'R', "清空数据(R)",
     &DataRecord::ButtnClear_Click},
    {&EditorControls::ButtnSave, "ButtnSave", "保存报告", 4770, 60, 870, 870, 0, "保存报告(F5)", &DataRecord::ButtnSave_Click},
    {&EditorControls::Buttnmbzr, "Buttnmbzr", "载入模板", 5820, 60, 870, 870, 0, "载入模板(F8)",
     &DataRecord::Buttnmbzr_Click},
    {&EditorControls::ButtnSwmb, "ButtnSwmb", "设为模板", 6750, 60, 870, 870, 'L', "设为模板(L)",
     &DataRecord::ButtnSwmb_Click},
    {&EditorControls::ButtnBack, "ButtnBack", "退 出", 7800, 60, 870, 870, 'Q', "退 出(Q)", &DataRecord::ButtnBack_Click},
}};

}  // namespace editor
