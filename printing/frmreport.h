#pragma once
#include <QString>

#include "core/window/windowdesc.h"
#include "printing/reportsheet.h"

class QLabel;
namespace platform {
class ComboBox;
class LineControl;
class PictureBox;
class ShapeFrame;
class ucQvScrollbar;
}  // namespace platform

namespace printing {

// The print preview "打印预览": one stored report as its report sheet, page
// by page and at a chosen zoom, its print, and the print settings. It reads
// the report row, writes the report's pictures to working files of its own
// in img/, and renders through the report sheet.
class Frmreport : public core::DescribedWindow {
    Q_OBJECT
public:
    explicit Frmreport(QWidget* parent = nullptr);
    ~Frmreport() override;

    // Which report the opener asked for: "frmmain" (the day list's selected
    // row) or "datarecord" (the report shown in the editor).
    QString OpenStatus;

    // The opening steps for the report of that key (a ctid as text): the
    // report, its pictures, the item names, the layout, the counting render
    // and page 1. False when a step failed: its message has been shown and
    // the window is not to be shown.
    bool Load(const QString& key);

    // The commands.
    void CmdPrint_Click();
    void CmdPrintSet_Click();
    void Combosf_Click();
    void Cmdup_Click();
    void Cmddown_Click();
    void Cpagedown_MouseDown(int button);
    void Cpageup_MouseDown(int button);
    // A wheel turn of delta (120 a notch, positive away from the user).
    void OnMouseWheel(int delta);
    // Places the scroll bars and the sheet in the preview area.
    void LayoutScrollBars();

    // The full path of picture working file j (1 to 4), in img/.
    static QString PreviewImageFile(int j);

    ReportSheet& Sheet() { return sheet_; }

    // ---- Controls ----
    platform::PictureBox* Pictool = nullptr;
    platform::Qvbotton* CmdPrintSet = nullptr;
    platform::Qvbotton* CmdPrint = nullptr;
    platform::ShapeFrame* Shape1 = nullptr;
    QLabel* Labelpagedq = nullptr;
    platform::LineControl* Line1 = nullptr;
    QLabel* Labelpagecount = nullptr;
    platform::Qvbotton* Cpageup = nullptr;
    platform::Qvbotton* Cpagedown = nullptr;
    platform::ShapeFrame* Shape2 = nullptr;
    platform::ComboBox* Combosf = nullptr;
    platform::Qvbotton* Cmdup = nullptr;
    platform::Qvbotton* Cmddown = nullptr;
    platform::Qvbotton* ButtnQuit = nullptr;
    platform::PictureBox* Picprview = nullptr;
    platform::ucQvScrollbar* HScroll1 = nullptr;
    platform::ucQvScrollbar* VScroll1 = nullptr;
    platform::PictureBox* ShapeJ = nullptr;
    platform::PictureBox* PicpaperFrame = nullptr;
    platform::PictureBox* Picpaper = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ApplySkin();
    void DrawToolbarLine();
    void PictoolResized();
    bool ClearPrintImageFiles();
    void HookWheel();
    void UnhookWheel();
    void ShowPageLabels();
    void ShowZoomText();
    // Renders page 1 after a count (opening and new settings).
    void RenderFirstPage();
    // Zoom to v percent (the buttons).
    void ZoomTo(int percent);
    // The number before the last character of Combosf's text.
    bool ZoomPercent(double* percent) const;

    ReportSheet sheet_;
    bool hooked_ = false;
};

// Where the print preview takes its report from (its OpenStatus): the main
// window's day list ("frmmain") or the open report editor ("datarecord").
enum class PreviewSource { MainWindow, Editor };

// Shows the print preview of a stored report modally and maximised over the
// opener: the key is the ctid text of the day list's selected row
// (MainWindow) or the editor's UpdateIdout() (Editor). When the opening
// fails the window does not show.
void OpenReportPreview(QWidget* opener, PreviewSource source, const QString& key);

}  // namespace printing
