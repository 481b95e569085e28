#pragma once
#include <QSize>

class QWidget;

// Placing the report editor's controls from its layout rules.
namespace editor {

struct EditorControls;
struct EditorLayout;
class HelperPanes;

// Places the controls of an opening, all children of body, in a window of
// that size: the panes in twips, inside the findings and video pages and
// the pre-store strip in pixels; the helper panes too once the load has
// built them (panes null before).
void PlaceControls(const EditorControls& ui, const EditorLayout& layout, QWidget& body, QSize window,
                   HelperPanes* panes);

}  // namespace editor
