#pragma once

class QWidget;
namespace platform { class Qvbotton; }

// The report editor's colours and drawings from the skin palette, over the
// controls of one opening.
namespace editor {

struct EditorControls;

class EditorSkin {
public:
    // Paints the controls that ui holds when each step runs (they are built
    // afresh at every opening).
    explicit EditorSkin(const EditorControls& ui) : ui_(ui) {}

    // The load's painting: back colours of the window and its panes, the
    // separators, headers and bars, the buttons' and tabs' styles.
    void Apply(QWidget& window) const;
    // What the panes repaint after the window's size has changed.
    void PaintAfterResize() const;
    // The page tabs: the shown page's (ViewSytle 1 video, else findings) and the other.
    void ColourPageTabs(int viewStyle) const;
    // The selected helper tab's two fill colours and the other three tabs'.
    void ColourHelperTabs(platform::Qvbotton* selected) const;

private:
    void drawToolbarLine() const;
    void drawPatientPaneHeader() const;
    void drawReportPicturePaneHeader() const;
    void drawBottomBar() const;
    void paintFindingsPage() const;
    void paintVideoPage() const;
    void paintHelperBand() const;
    void paintPrestoreBand() const;
    void paintSidePaneEdges() const;

    const EditorControls& ui_;
};

}  // namespace editor
