/*
 * Finds earlier reports that match what was typed in the exam number or patient name, and lets the
 * user take one into the editor. Enter in a field reaches LookUpEarlierReports through an event
 * filter; it counts the matches and, if there are some, opens the modal list, otherwise it moves
 * the focus on. The window's LookUp must be set before ShowModal, which fills the grid and then
 * waits. A button click reads the report's key from a column of width 0 and hands it to the host's
 * take function. The grid's highlight mode also serves as the sign that the list holds reports.
 */
#include "editor/frmcfsj.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScreen>

#include "core/data/database.h"
#include "core/data/queryerror.h"
#include "core/skin/skinpalette.h"
#include "core/tables/reports.h"
#include "platform/combobox.h"
#include "platform/flexgrid.h"
#include "platform/listgrid.h"
#include "platform/messagebox.h"
#include "platform/qvbotton.h"
#include "platform/textbox.h"
#include "platform/twips.h"

namespace editor {

namespace {

using platform::TwipsToPixels;

constexpr int kColumnCount = 8;
// Index of the last column. Its width in kColumns is 0, so the key is stored in the grid without
// being seen; TakeSelected reads it from there.
constexpr int kKeyColumn = 7;
constexpr int kCentre = platform::MSHFlexGrid::AlignCenterCenter;
constexpr platform::ListGridColumn kColumns[kColumnCount] = {
    {"检查号", 920, kCentre},    {"病人姓名", 1100, kCentre}, {"性别", 790, kCentre},     {"年龄", 790, kCentre},
    {"检查部位", 1400, kCentre}, {"检查日期", 1200, kCentre}, {"报告医师", 1100, kCentre}, {"序号", 0, kCentre},
};

constexpr platform::WinColorValue kWhite = 0xFFFFFF;

constexpr core::WindowDesc kDesc{"Frmcfsj", "相关报告记录", 7605, 3885};

// The column the field compares.
core::ReportColumn MatchedColumn(EarlierReportField field) {
    return field == EarlierReportField::PatientName ? core::kBrname : core::kObligate5;
}

// The order must follow kColumns, with the key at kKeyColumn, since LoadGrid copies the cells by
// index.
QStringList RowTexts(const core::EarlierReportRow& r) {
    return {r.examNumber, r.patientName, r.sex, r.age, r.part, r.examDate, r.reportPhysician, r.key};
}

QRect TwipsRect(int left, int top, int width, int height) {
    return QRect(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height));
}

// Enter in the exam number or the patient name starts the look-up; the key
// itself goes on to the field.
class EnterFilter : public QObject {
public:
    // The filter keeps its own copy of the host, so the caller's may go away. The window in it is
    // a QPointer and turns null when the editor is destroyed.
    EnterFilter(EarlierReportsHost host, EarlierReportField field, QObject* parent)
        : QObject(parent), host_(std::move(host)), field_(field) {}

protected:
    // The look-up runs inside this call: the modal list opens and closes again before the field
    // itself receives the Enter key.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && host_.window) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) LookUpEarlierReports(host_, field_);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    EarlierReportsHost host_;
    EarlierReportField field_;
};

}  // namespace

// Uses the same column choice as LoadGrid, so the count and the list compare the same field.
bool CountEarlierReports(const EarlierReportLookUp& lookUp, int* count) {
    return core::CountReportsWhere(MatchedColumn(lookUp.field), lookUp.value, count);
}

// The base class is initialised before host_, so host.window is read before the host is moved
// from.
Frmcfsj::Frmcfsj(EarlierReportsHost host, QWidget* parent)
    : core::DescribedWindow(kDesc, parent ? parent : host.window.data()), host_(std::move(host)) {
    grid_ = new platform::MSHFlexGrid(this);
    grid_->setObjectName(QStringLiteral("MSHFlexGrid1"));
    grid_->setGeometry(TwipsRect(120, 120, 7335, 2985));

    // Each row names the member that receives the button and the method its click runs. ApplySkin
    // uses these members, so they must be set before Load.
    AddButtons<Frmcfsj>(this, this,
                        {
                            {&Frmcfsj::copy_, "ButtnCopy", "复制报告", 2760, 3240, 1335, 450, 0, "复制报告",
                             &Frmcfsj::ButtnCopy_Click},
                            {&Frmcfsj::viewer_, "ButtnViewer", "查看报告", 4440, 3240, 1335, 450, 0, "查看报告",
                             &Frmcfsj::ButtnViewer_Click},
                            {&Frmcfsj::close_, "ButtnClose", "关 闭", 6120, 3240, 1335, 450, 0, "关 闭",
                             &Frmcfsj::ButtnClose_Click},
                        });
}

void Frmcfsj::Load() {
    ApplySkin();
    LoadGrid();
}

void Frmcfsj::ApplySkin() {
    const core::SkinPalette& s = core::Skin();
    core::SetBackColor(this, s.PanelBackColor);
    grid_->SetBackColorFixed(s.PanelBackColor);
    for (platform::Qvbotton* b : {copy_, viewer_, close_}) core::DialogButtonStyle(b);
}

void Frmcfsj::LoadGrid() {
    // 1. and 2. The empty list with its headings and the empty look.
    platform::ResetListGrid(*grid_, kColumns, kColumnCount, core::Skin().BandHeight);
    grid_->SetRowSel(1);
    // 3.
    const core::Result<std::vector<core::EarlierReportRow>> reports =
        core::ReadEarlierReports(MatchedColumn(LookUp.field), LookUp.value);
    // 4.
    if (!reports.ok()) {
        // Any result that is not ok ends here, before the highlight is switched on. Only a failed
        // read shows a message.
        grid_->SetCol(0);
        grid_->SetColSel(0);
        if (reports.failed()) core::ShowQueryError(reports, this);
        return;
    }
    // 5.
    grid_->SetHighLight(platform::MSHFlexGrid::HighLightAlways);
    grid_->SetGridColor(platform::kSysButtonShadow);
    // One row more than the reports, for the headings in row 0: three reports give four rows and
    // fill rows 1 to 3.
    grid_->SetRows(int(reports.value.size()) + 1);
    int row = 1;
    for (const core::EarlierReportRow& report : reports.value) {
        const QStringList cells = RowTexts(report);
        for (int c = 0; c < kColumnCount; ++c) grid_->SetTextMatrix(row, c, cells[c]);
        ++row;
    }
    // The first report is selected from the start, so the buttons work without a click in the
    // list.
    grid_->SetRow(1);
    grid_->SetRowSel(1);
    grid_->SetCol(kKeyColumn);
    grid_->SetColSel(kKeyColumn);
}

int Frmcfsj::ShowModal() {
    Load();
    // Centres on the screen that shows the editor, or on the primary screen when the editor is
    // gone or has none. Without a screen the position stays as it is.
    if (QScreen* screen = host_.window && host_.window->screen() ? host_.window->screen() : QGuiApplication::primaryScreen()) {
        QRect frame = geometry();
        frame.moveCenter(screen->geometry().center());
        move(frame.topLeft());
    }
    return exec();
}

// Serves both the copy and the view button. LoadGrid sets HighLightAlways only after a successful
// read, so another mode means there is no report to take.
void Frmcfsj::TakeSelected(bool copy) {
    // The open report keeps its pictures until another report has been read
    // in its place.
    if (grid_->HighLight() != platform::MSHFlexGrid::HighLightAlways) {
        platform::ShowMessage(platform::MsgIcon::Error, platform::kErrorTitle,
                              QStringLiteral("当前数据记录为空，不能进行查看操作"), platform::MsgButtons::Ok, this);
        return;
    }
    // The editor may have been destroyed while the list was open, and calling an empty
    // std::function would throw.
    if (!host_.window || !host_.take) return;
    const QString key = grid_->TextMatrix(grid_->RowSel(), kKeyColumn);
    // The list closes only when the report was taken; after a failure it stays open for another
    // choice.
    if (host_.take(key, copy)) accept();
}

void Frmcfsj::ButtnCopy_Click() { TakeSelected(true); }
void Frmcfsj::ButtnViewer_Click() { TakeSelected(false); }
void Frmcfsj::ButtnClose_Click() { reject(); }

void LookUpEarlierReports(const EarlierReportsHost& host, EarlierReportField field) {
    QLineEdit* box = field == EarlierReportField::PatientName ? host.patientName : host.examNumber;
    // The text is read once, so the count and the list use the same value even if the field
    // changes in between. A missing box gives an empty value.
    EarlierReportLookUp lookUp{field, box ? box->text() : QString()};
    int count = 0;
    // After a failed count neither the list opens nor the focus moves.
    if (!CountEarlierReports(lookUp, &count)) return;
    if (count > 0) {
        // A fresh window at each showing.
        Frmcfsj window(host);
        window.LookUp = lookUp;
        window.ShowModal();
        return;
    }
    // No earlier reports: on to the next control, as the Tab key moves.
    if (box) {
        // The Tab press goes straight to the field. It passes through EnterFilter as well, which
        // reacts only to Return and Enter, so the look-up does not start again.
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QApplication::sendEvent(box, &tab);
    }
}

// Each filter is a child of its field and is deleted with it. Call this once per built editor: a
// second call would add a second filter, and one Enter would look up twice.
void InstallEarlierReportsLookUp(const EarlierReportsHost& host) {
    if (host.examNumber)
        host.examNumber->installEventFilter(new EnterFilter(host, EarlierReportField::ExamNumber, host.examNumber));
    if (host.patientName)
        host.patientName->installEventFilter(new EnterFilter(host, EarlierReportField::PatientName, host.patientName));
}

}  // namespace editor
