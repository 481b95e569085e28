/*
 * Runs the report editing window from loading through display to closing. Load builds the
 * controls, fills lists and defaults and sets loaded_, which the resize, show and key handlers
 * wait for; the opening functions then fill in a stored report or set the state for a new one, and
 * ShowModal blocks until the window closes. Positions are kept as numbers in layout_: rules change
 * those numbers and ApplyGeometry then places the controls, so a layout change shows only after
 * that call. The page shown follows opening_.ViewSytle and the helper tab follows paneState_,
 * which the helper panes share by pointer. Storing, checking and deleting go to saver_, which
 * reaches back into the window through the functions handed to it in the constructor.
 */
#include "editor/datarecord.h"
#include "editor/helperpanes/descriptionpane.h"
#include "editor/helperpanes/helperpanes.h"
#include "editor/helperpanes/quickbuttonpane.h"
#include "editor/helperpanes/suggestionpane.h"

#include <QApplication>
#include <climits>
#include <cmath>
#include <QCloseEvent>
#include <QDate>
#include <QImage>
#include <QKeyEvent>
#include <QResizeEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScreen>
#include <QWindow>

#include "core/data/database.h"
#include "core/data/inifile.h"
#include "core/data/queryerror.h"
#include "core/tables/bgxm.h"
#include "core/tables/bodypart.h"
#include "core/tables/checkjs.h"
#include "core/tables/doctor.h"
#include "core/tables/section.h"
#include "core/tables/user.h"
#include "core/tables/zymc.h"
#include "core/session.h"
#include "core/window/windowdesc.h"
#include "editor/editorfields.h"
#include "editor/editorplacement.h"
#include "editor/fieldentry.h"
#include "editor/helperpanes/suggestionpane.h"
#include "imaging/dicom/outputfolder.h"
#include "editor/frmcfsj.h"
#include "editor/loadreport.h"
#include "platform/combobox.h"
#include "platform/messagebox.h"
#include "platform/mscomm.h"
#include "platform/picturebox.h"
#include "platform/programfolder.h"
#include "platform/qvbotton.h"
#include "platform/textbox.h"
#include "platform/twips.h"

namespace editor {

namespace {

const QString kSystem = QStringLiteral("system");
using platform::kErrorTitle;

QString SystemSetting(const QString& key) {
    return core::ReadIniValue(kSystem, key, QString(), platform::OptionsFile());
}

// A setting read as a whole number (blanks allowed, decimals rounded); false
// when it is empty, not a number or out of the range.
bool SettingNumber(const QString& text, qlonglong low, qlonglong high, qlonglong* value) {
    // The output is written only on success, so a caller that ignores a refused setting keeps the
    // value it had before.
    bool ok = false;
    const double d = text.trimmed().toDouble(&ok);
    if (!ok) return false;
    // Halves go to the even neighbour in the default rounding mode: 2.5 becomes 2 and 3.5 becomes
    // 4.
    const double r = std::nearbyint(d);
    // The range is tested on the rounded value and before the cast, because casting a double that
    // does not fit is undefined. With a low limit of 1, "0.6" rounds to 1 and passes, while "0.5"
    // rounds to 0 and is refused.
    if (r < static_cast<double>(low) || r > static_cast<double>(high)) return false;
    *value = static_cast<qlonglong>(r);
    return true;
}

// Slot n (from 1) of a slot array, or null out of range.
template <class T, std::size_t N>
T* SlotOf(const std::array<T*, N>& array, int slot) {
    // Slot 1 reads array[0] and slot N reads array[N - 1]; zero and negative slots fail the first
    // test, so nothing outside the array is indexed.
    return slot >= 1 && slot <= static_cast<int>(N) ? array[slot - 1] : nullptr;
}

}  // namespace


// Sizable, 1024 x 768 pixels until it is shown maximised.
DataRecord::DataRecord(QWidget* parent)
    : Described<QDialog>({"DataRecord", "报告信息", 1024 * platform::kTwipsPerPixel, 768 * platform::kTwipsPerPixel,
                          true},
                         parent),
      footSwitch_(new FootSwitchPort(
          [this] {
              // A press captures on the video page while its capture may run.
              if (opening_.ViewSytle == 1 && body_ && ui_.BVidCapture->isEnabled()) BVidCapture_Click();
          },
          [this] { return loaded_ ? ui_.MSComm1 : nullptr; }, this)),
      saver_({.window = this,
              .ui = ui_,
              .opening = opening_,
              .machineName = MachineName,
              .listener = storedListener_,
              .applyState = [this](EditorState state) { ApplyState(state); },
              .writeDefaults = [this] { WriteFieldDefaults(); },
              .clearPicture = [this](int slot) { ClearReportPicture(slot); },
              .emptyWordSuggestions =
                  [this] {
                      // The helper panes are built during a load, so both the panes and the word
                      // pane are tested for null before use. The labels are emptied and the pane
                      // is shrunk to no height, which leaves nothing of it to see.
                      if (SuggestionPane* words = panes_ ? panes_->WordPane() : nullptr) {
                          for (int i = 0; i < words->LabelCount(); ++i) words->Label(i)->clear();
                          words->resize(words->width(), 0);
                      }
                  }}) {
    paneState_.HelperPane = kWordPane;  // until a load selects the pre-store tab
    // The filter sits on the application because a key press goes to the focused child control
    // first, where a filter on the window alone would not see it.
    qApp->installEventFilter(this);
}

DataRecord::~DataRecord() {
    // qApp is null once the application object is gone, and then there is no filter left to
    // remove.
    if (qApp) qApp->removeEventFilter(this);
}

// ---------------------------------------------------------------------------
// Load
// ---------------------------------------------------------------------------

void DataRecord::Load(const EditorOpening& opening) {
    // The opening is stored before anything else because the page rules and the foot switch
    // callback read it later. Step order matters below: controls come before geometry, painting
    // and lists, and a return in step 8 or 10 skips the defaults and the foot switch.
    opening_ = opening;
    images_.EndVideo();
    BuildControls();
    images_.Build(ui_, body_);
    loaded_ = true;
    // Enter in the exam number and the patient name: the earlier reports.
    InstallEarlierReportsLookUp(EarlierReports());

    ConnectFieldEntry(ui_, this);  // Enter flow, department and body-part boxes

    // 1. Screens taller than 768 pixels move the lower panes down.
    QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    // With no screen to ask, the height counts as 768, the design height.
    const float screenHeight = screen ? static_cast<float>(screen->geometry().height()) : 768.0f;
    // This changes only the numbers in layout_; the ApplyGeometry call after it moves the
    // controls.
    ApplyTallScreen(layout_, TallScreenExtra(screenHeight));
    ApplyGeometry();

    // 2. Painting.
    skin_.Apply(*this);
    // 3.
    VideoOn = false;
    // 4. Fixed lists.
    platform::ComboBox* age = ui_.ageUnit;
    for (const char* unit : {"岁", "月", "天"}) age->AddItem(QString::fromUtf8(unit));
    platform::ComboBox* sex = ui_.sex;
    sex->AddItem(QStringLiteral("男"));
    sex->AddItem(QStringLiteral("女"));
    sex->SetText(QStringLiteral("男"));
    // 5. The helper panes with their 50 word-suggestion labels.
    BuildHelperPanes();
    // 6. Rights.
    if (!core::HasRight(core::UserRight::TemplatesAndWords)) ui_.ButtnSwmb->setEnabled(false);
    // ApplyState does not touch this button, so a missing right holds through state changes.
    // ButtnSwmb is set again there, which is why its right is tested in both places.
    if (!core::HasRight(core::UserRight::LiveVideo)) ui_.BVidOn->setEnabled(false);
    // 7.
    LoadItemCaptions();
    // 8. Catalogue lists; a failing query ends the load.
    if (!LoadLists()) return;
    // 9.
    qlonglong kz = 0;
    // The limits are those of short, so the cast loses nothing; an empty or refused setting leaves
    // FitWindow as it was.
    if (SettingNumber(SystemSetting("kz"), SHRT_MIN, SHRT_MAX, &kz)) FitWindow = static_cast<short>(kz);
    // 10. Quick buttons; an error other than no rows ends the load silently.
    const core::Result<QStringList> quick = core::ReadQuickButtonCaptions();
    // A result can be neither failed nor ok, namely when there are no rows; the load then goes on
    // without laying out quick buttons.
    if (quick.failed()) return;
    if (quick.ok() && panes_) panes_->LayoutQuickButtons(quick.value, FitWindow, ScreenPixels());
    // 11. Defaults and the helper state.
    LoadDefaults();
    // 12. Foot switch.
    OpenFootSwitch();
}

// The look-up receives the two controls and a callback, so it needs no knowledge of how the editor
// loads. With copy set, the chosen report is loaded as a new one; otherwise it is loaded for
// viewing.
EarlierReportsHost DataRecord::EarlierReports() {
    return {this, ui_.examNumber, ui_.patientName, [this](const QString& key, bool copy) {
                return copy ? LoadReportIntoEditor(*this, key, EditorLoadMode::CopyAsNew, true)
                            : LoadReportIntoEditor(*this, key, EditorLoadMode::View, false);
            }};
}

// Stops at the first query that fails, after telling the user, and its false ends Load. Only
// failed() is tested, so a table without rows just leaves its box empty.
bool DataRecord::LoadLists() {
    // The departments keep their number as item data.
    const core::Result<std::vector<core::SectionChoice>> sections = core::ReadSectionChoices();
    if (sections.failed()) {
        core::ShowQueryError(sections, this, kErrorTitle);
        return false;
    }
    for (const core::SectionChoice& section : sections.value) ui_.department->AddItem(section.name, section.number);
    // Each row pairs one query with the boxes it fills, named by member pointers into ui_. The
    // user names are thus read once and go into two boxes, and a further list needs only another
    // row.
    struct List { core::Result<std::vector<QString>> (*read)(); std::initializer_list<platform::ComboBox* EditorControls::*> boxes; };
    const List lists[] = {
        {core::ReadUserNames, {&EditorControls::reviewPhysician, &EditorControls::reportPhysician}},
        {core::ReadDoctorNames, {&EditorControls::requestingPhysician}},
        {core::ReadCheckjsPhrases, {&EditorControls::clinicalDiagnosis}},
        {core::ReadBodyPartNames, {&EditorControls::bodyPart}},
    };
    for (const List& list : lists) {
        const core::Result<std::vector<QString>> names = list.read();
        if (names.failed()) {
            core::ShowQueryError(names, this, kErrorTitle);
            return false;
        }
        // The member pointer is resolved against ui_ here, so the table itself holds no control
        // addresses.
        for (platform::ComboBox* EditorControls::*member : list.boxes)
            for (const QString& name : names.value) (ui_.*member)->AddItem(name);
    }
    return true;
}

void DataRecord::LoadDefaults() {
    // Only fields marked setAtLoad are written; the default may depend on today's date or on the
    // current user's name.
    for (const EditorFieldRow& f : kEditorFields)
        if (f.more.setAtLoad)
            SetFieldText(FieldOf(ui_, f),
                         DefaultFieldText(f.more.byDefault, QDate::currentDate(), core::Mmain().CurrentUserName));
    platform::ComboBox* result = ui_.testResult;
    result->AddItem(QStringLiteral("阴性"));
    result->AddItem(QStringLiteral("阳性"));
    LoadMachineName();
    // The window object is reused, so the ids of the study and series before are dropped on each
    // load.
    LastStudyId.clear();
    LastSeriesId.clear();
    // The panes work on this same paneState_, so the category is read before the phrase grid is
    // laid out and filled at the end.
    ReadDescriptionCategory(paneState_);
    QStringList captions;
    // Reads the keys ms1 to ms8. Each key adds one entry even when its text is empty, so a
    // caption's position in the list still matches its number.
    for (int i = 1; i <= 8; ++i) captions << SystemSetting(QStringLiteral("ms%1").arg(i));
    if (panes_) panes_->SetCategoryCaptions(captions);
    SelectHelperTab(kPrestorePane);
    if (panes_) panes_->LayoutAndFillPhraseGrid(FitWindow, ScreenPixels());
}

void DataRecord::OpenFootSwitch() {
    qlonglong port = 0;
    // A missing, non-numeric, zero or negative port number means no foot switch, and the serial
    // control is left alone.
    if (!SettingNumber(SystemSetting("comport"), 1, SHRT_MAX, &port)) return;
    // A port that does not open leaves the editor without the foot switch.
    ui_.MSComm1->SetCommPort(static_cast<short>(port));
    // The port number has to be set before this, because opening uses the number held at that
    // moment.
    ui_.MSComm1->SetPortOpen(true);
}

// Unlike LoadLists, a failure here does not end the load: the user gets a message and the labels
// keep the captions they had.
void DataRecord::LoadItemCaptions() {
    const core::Result<QStringList> items = core::ReadReportItemNames();
    if (items.failed()) {
        core::ShowQueryError(items, this, kErrorTitle);
        return;
    }
    if (!items.ok()) return;
    // A table of more rows than items is told too.
    const QStringList& names = items.value;
    // Captions are matched to labels purely by position, row i to kCaptionLabels[i]. One row too
    // few or too many could shift them, so a wrong count changes no label at all.
    if (names.size() != core::kReportItemCount) {
        platform::ShowMessage(platform::MsgIcon::Error, kErrorTitle, QStringLiteral("打印项目设置错误"),
                              platform::MsgButtons::Ok, this);
        return;
    }
    for (std::size_t i = 0; i < kCaptionLabels.size(); ++i)
        if (QLabel* l = FieldLabel(QString::fromLatin1(kCaptionLabels[i]))) l->setText(names[int(i)]);
}

void DataRecord::LoadMachineName() { MachineName = SystemSetting("machine"); }

// ---------------------------------------------------------------------------
// States
// ---------------------------------------------------------------------------

void DataRecord::ApplyState(EditorState state) {
    // This is the one place that ties the enabled fields and buttons to the state, together with
    // the insert or update mark. It needs the controls, so a call before the first load does
    // nothing.
    if (!body_) return;
    const bool editing = state != EditorState::View;
    // reportPhysician stays disabled in every state, even while the other fields can be edited.
    for (int i = 0; i < kEditorFieldCount; ++i)
        ui_.fields[i]->setEnabled(editing && ui_.fields[i] != ui_.reportPhysician);
    if (editing) {
        // These four are only switched off here. Going to View leaves them as they are, so code
        // that needs them on has to enable them itself.
        for (QWidget* b : {ui_.ButtnNew, ui_.ButtnEnable, ui_.ButtnDel, ui_.ButtnPrint}) b->setEnabled(false);
    }
    for (QWidget* b : {ui_.ButtnSave, ui_.Buttnmbzr, ui_.ButtnClear}) b->setEnabled(editing);
    ui_.ButtnSwmb->setEnabled(editing && core::HasRight(core::UserRight::TemplatesAndWords));
    // Only New stores by insert; View gets "update" just as the remaining state does.
    opening_.Savebj = state == EditorState::New ? QStringLiteral("insert") : QStringLiteral("update");
    // A new report has no stored row yet, so the id left from an earlier one must not stay behind.
    if (state == EditorState::New) opening_.UpdateId.clear();
}

bool DataRecord::IsEditing() const {
    // No separate flag is kept: the enabled exam number stands for the editing state. Qt also
    // reports a control as disabled when one of its parents is.
    const QWidget* t = ui_.examNumber;
    return t && t->isEnabled();
}

// ---------------------------------------------------------------------------
// Pages and helper tabs
// ---------------------------------------------------------------------------

void DataRecord::ShowPage() {
    // Page 0 shows Picdata2 and page 1 shows Picpic; with another value the window stays as it is.
    if (!body_ || (opening_.ViewSytle != 0 && opening_.ViewSytle != 1)) return;
    QWidget* strip = ui_.Picyc;
    if (opening_.ViewSytle == 0) {
        // On page 0 the strip belongs to the pre-store tab, so it is hidden while another helper
        // tab is selected. Page 1 shows it whatever the tab.
        if (paneState_.HelperPane != kPrestorePane) strip->hide();
    } else {
        strip->show();
    }
    skin_.ColourPageTabs(opening_.ViewSytle);
    ui_.Picdata2->setVisible(opening_.ViewSytle == 0);
    ui_.Picpic->setVisible(opening_.ViewSytle == 1);
    PlaceForPage(layout_, opening_.ViewSytle, FitWindow);
    ApplyGeometry();
    // The strip is raised last, after the pages have been switched and placed, so that it lies
    // above its sibling controls.
    strip->raise();
}

// Tabs 0, 1 and 2 show the word, quick button and phrase panes, and 3 shows the picture strip. The
// number is recorded in paneState_, where ShowPage and the panes find it.
void DataRecord::SelectHelperTab(int pane) {
    if (!body_) return;
    if ((pane == 0 || pane == 1) && panes_) panes_->CancelDescriptionEdit();
    // Tab 3 leaves the visibility of the three panes unchanged; the strip is raised over them
    // instead.
    if (pane != 3 && panes_) {
        panes_->WordPane()->setVisible(pane == 0);
        panes_->QuickPane()->setVisible(pane == 1);
        panes_->PhrasePane()->setVisible(pane == 2);
    }
    paneState_.HelperPane = pane;
    ui_.Picyc->setVisible(pane == 3);
    if (pane == 3) ui_.Picyc->raise();
    // The order must match the tab numbers. The index is used as it comes, so callers keep pane
    // within 0 to 3.
    platform::Qvbotton* const tabs[4] = {ui_.btnCK, ui_.btnFH, ui_.btnMS, ui_.btnYC};
    ColourHelperTabs(tabs[pane]);
}

void DataRecord::ColourHelperTabs(platform::Qvbotton* selected) { skin_.ColourHelperTabs(selected); }

// ---------------------------------------------------------------------------
// The helper panes in the body Picmc, over the editor's own controls and state
// ---------------------------------------------------------------------------

HelperPanes* DataRecord::HelperArea() const { return panes_; }

QSize DataRecord::ScreenPixels() const {
    QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    return s ? s->geometry().size() : QSize(1024, 768);
}

void DataRecord::BuildHelperPanes() {
    QWidget* body = ui_.Picmc;
    if (!body) return;
    // Every load builds the panes afresh, so the former set goes first; deleting null on the first
    // load does nothing.
    delete panes_;

    HelperPaneHost host;
    host.tabRow = ui_.PicmcRect;
    host.body = body;
    host.btnYC = ui_.btnYC;
    host.btnCK = ui_.btnCK;
    host.btnFH = ui_.btnFH;
    host.btnMS = ui_.btnMS;
    host.butnCKup = ui_.butnCKup;
    host.butnCKdown = ui_.butnCKdown;
    host.prestore = ui_.Picyc;
    host.text15 = ui_.findings;
    host.text16 = ui_.conclusion;
    host.text14 = ui_.clinicalDiagnosis;
    host.handleTabClicks = false;  // the window runs its own tab switch

    // The panes keep a pointer to paneState_, so the window and the panes see each other's changes
    // to the selected tab and category.
    panes_ = new HelperPanes(host, &paneState_, body);
    panes_->setObjectName(QStringLiteral("HelperPanes"));
    panes_->ResetSuggestions();
    panes_->ApplySkinColours();
}

// ---------------------------------------------------------------------------
// Placing
// ---------------------------------------------------------------------------

void DataRecord::ApplyGeometry() {
    // Uses the present client size and layout_ as it stands, so it can be repeated at will without
    // adding up offsets of its own.
    if (body_) PlaceControls(ui_, layout_, *body_, size(), panes_);
}

void DataRecord::RunWindowRules() {
    if (!body_) return;
    const float t = kLayoutTwipsPerPixel;
    const QRect frame = frameGeometry();
    // The outer size with the frame comes first, then the client size, both turned from pixels
    // into twips, the unit the layout rules work in.
    WindowSize size{frame.width() * t, frame.height() * t, width() * t, height() * t};
    ApplyWindowRules(layout_, size, FitWindow, opening_.ViewSytle);
    ApplyGeometry();
    // The Resize handlers of the panes.
    skin_.PaintAfterResize();
}

void DataRecord::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // Qt may deliver a resize before the first load or after a close, when there is no loaded
    // layout to adjust.
    if (loaded_) RunWindowRules();
}

// ---------------------------------------------------------------------------
// Showing and closing
// ---------------------------------------------------------------------------

int DataRecord::ShowModal(QWidget* opener) {
    // Closing clears loaded_, so showing the window again without an explicit Load starts from a
    // default opening.
    if (!loaded_) Load();
    QScreen* screen = opener && opener->screen() ? opener->screen() : QGuiApplication::primaryScreen();
    // The window is put on the opener's screen before it is maximised, so that it fills that
    // screen and not another one.
    if (screen) setGeometry(screen->availableGeometry());
    setWindowState(windowState() | Qt::WindowMaximized);
    // Kept above its opener by the window system.
    if (opener && opener->window()->windowHandle()) {
        // Asking for winId makes Qt create the native window; before the first showing
        // windowHandle() would otherwise be null and no transient parent could be set.
        winId();
        if (QWindow* handle = windowHandle()) handle->setTransientParent(opener->window()->windowHandle());
    }
    return exec();
}

void DataRecord::changeEvent(QEvent* event) {
    // ActivationChange also arrives when the window loses activation, hence the isActiveWindow
    // test.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && isVisible()) ShowPage();
    QDialog::changeEvent(event);
}

// Activation shows the page; the first showing counts as one even where the
// window system activates the window later or not at all.
void DataRecord::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!loaded_) return;
    // The size rules run before the page is shown, because ShowPage places the controls from the
    // layout they leave behind.
    RunWindowRules();
    ShowPage();
    // A report being written starts at its exam number.
    if (QWidget* first = ui_.examNumber; first && first->isEnabled() && first->isVisible()) first->setFocus();
}

// Turns a dialog rejection into an ordinary close, so the question about unsaved work in
// closeEvent is asked on this path too.
void DataRecord::reject() { close(); }

void DataRecord::closeEvent(QCloseEvent* event) {
    bool cancelled = false;
    // ApplyState enables the save button only while editing, so the button serves as the sign that
    // a report is open for writing.
    if (body_ && ui_.ButtnSave->isEnabled()) {
        const platform::MsgAnswer answer =
            platform::ShowMessage(platform::MsgIcon::Information, platform::kNoticeTitle,
                                  QStringLiteral("报告未保存，是否保存？"), platform::MsgButtons::YesNo, this);
        if (answer == platform::MsgAnswer::Yes) {
            // Yes runs the save command and keeps the window open; No carries on with closing.
            cancelled = true;
            ButtnSave_Click();
        }
    }
    // The pane settings are written in both cases, also when the close is cancelled.
    WritePaneSettings(paneState_);
    if (cancelled) {
        event->ignore();
        return;
    }
    event->accept();
    images_.EndVideo();
    if (ui_.MSComm1) ui_.MSComm1->SetPortOpen(false);
    loaded_ = false;
    // This ends the exec loop in ShowModal. The base closeEvent is not called: it would call
    // reject, which here calls close again.
    if (isModal() && isVisible()) QDialog::done(QDialog::Rejected);
}

// ---------------------------------------------------------------------------
// Function keys: the window sees them before the focused control.
// ---------------------------------------------------------------------------

bool DataRecord::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && loaded_ && isVisible()) {
        auto* w = qobject_cast<QWidget*>(watched);
        // The first delivery of a key goes to the focused control (or to the
        // window itself when nothing in it has the focus).
        QWidget* focus = focusWidget();
        // A key that a control does not accept travels up through its parents, and the filter sees
        // each delivery. For F5 in a text box, the box is the focus and the command runs; at its
        // parents w differs from focus, and at the window the focus lies inside it, so the command
        // does not run again.
        const bool first = w && ((w == focus && isAncestorOf(w)) || (w == this && (!focus || !isAncestorOf(focus))));
        if (first) HandleKey(static_cast<QKeyEvent*>(event)->key());
    }
    return QDialog::eventFilter(watched, event);
}

void DataRecord::HandleKey(int key) {
    // A command runs only while its button is enabled.
    auto enabled = [this](const QWidget* button) { return body_ && button && button->isEnabled(); };
    // Four independent tests, in this order.
    if (key == Qt::Key_F9 && enabled(ui_.BVidCapture)) BVidCapture_Click();
    if (key == Qt::Key_F5 && enabled(ui_.ButtnSave)) ButtnSave_Click();
    if (key == Qt::Key_F8 && enabled(ui_.Buttnmbzr)) Buttnmbzr_Click();
    if (key == Qt::Key_F2 && enabled(ui_.ButtnNew)) ButtnNew_Click();
}

void DataRecord::keyPressEvent(QKeyEvent* event) {
    // The window has no cancel or default button: Escape and Enter do nothing here.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Accepting ends the key's journey here; the base class would answer Escape with reject
        // and so close the window.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// ---------------------------------------------------------------------------
// Commands. Those marked below are completed by the tasks that own them.
// ---------------------------------------------------------------------------

// ButtnNew, ButtnEnable, ButtnPrint, Buttnmbzr, ButtnClear, ButtnSwmb:
// datarecord_commands.cpp; ButtnDel and SaveReport: datarecord_save.cpp.

void DataRecord::ButtnSave_Click() {
    // Directly connected slots run before the save begins. F5 and the question on closing come
    // through here as well, while a direct call of SaveReport sends no signal.
    emit saveCommandRun();
    SaveReport();
}

void DataRecord::SaveReport() { saver_.Save(); }

bool DataRecord::ValidateReport() { return saver_.Validate(); }

void DataRecord::ButtnDel_Click() { saver_.Delete(); }


// ---------------------------------------------------------------------------
// Fields and picture slots
// ---------------------------------------------------------------------------

QWidget* DataRecord::Field(const QString& control) const {
    // An unknown name gives a negative index and therefore null, as does a call before the
    // controls exist.
    const int i = FieldIndex(control);
    return body_ && i >= 0 ? ui_.fields[i] : nullptr;
}

QLabel* DataRecord::FieldLabel(const QString& label) const {
    const int i = LabelIndex(label);
    return body_ && i >= 0 ? ui_.labels[i] : nullptr;
}

QString DataRecord::FieldText(const QString& control) const { return FieldText(Field(control)); }

QString DataRecord::FieldText(const QWidget* control) { return editor::FieldText(control); }

// The name is resolved through Field, so an unknown name passes a null control on.
void DataRecord::SetFieldText(const QString& control, const QString& text) { SetFieldText(Field(control), text); }

void DataRecord::SetFieldText(QWidget* control, const QString& text) { editor::SetFieldText(control, text); }

core::ReportFieldTexts DataRecord::FieldTexts() const { return FieldTextsOf(ui_); }

// These four take slots counted from 1 and give null for a slot out of range or before the
// controls are built.
platform::PictureBox* DataRecord::Picload(int slot) const { return body_ ? SlotOf(ui_.Picload, slot) : nullptr; }
platform::ShapeFrame* DataRecord::ShapeSelR(int slot) const { return body_ ? SlotOf(ui_.ShapeSelR, slot) : nullptr; }
platform::PictureBox* DataRecord::Pictmp(int slot) const { return body_ ? SlotOf(ui_.Pictmp, slot) : nullptr; }
platform::ShapeFrame* DataRecord::ShapeSel(int slot) const { return body_ ? SlotOf(ui_.ShapeSel, slot) : nullptr; }

QString DataRecord::SlotTag(int slot) const {
    platform::PictureBox* box = Picload(slot);
    return box ? box->Tag : QString();
}

bool DataRecord::SetReportPicture(int slot, const QString& file) { return images_.SetReportPicture(slot, file); }

void DataRecord::ClearReportPicture(int slot) { images_.ClearReportPicture(slot); }

bool DataRecord::CreatePaths(const QString& strPath) { return imaging::CreatePaths(strPath, this); }

// ---------------------------------------------------------------------------

DataRecord& DataRecordWindow() {
    // One window serves all openings. QPointer turns null when the window is destroyed, so the
    // next call makes a new one instead of returning a dangling reference.
    static QPointer<DataRecord> window;
    if (!window) window = new DataRecord();
    return *window;
}

bool OpenReportInEditor(const QString& key, EditorLoadMode mode, bool updateTable, QWidget* opener,
                        StoredReportListener listener) {
    // The report is read before the editor is touched, so a failed read leaves its listener and
    // contents unchanged.
    const std::optional<core::ReportRow> report = ReadStoredReport(key, opener);
    if (!report) return false;
    DataRecord& editor = DataRecordWindow();
    editor.SetStoredReportListener(std::move(listener));
    // The editor's own load runs in full first.
    editor.Load(ReportOpening(*report, mode, updateTable));
    // Filling comes after Load because Load resets fields to their defaults. If it fails, the
    // window is not shown.
    if (!FillEditorFromReport(editor, *report, mode, updateTable, false)) return false;
    editor.ShowModal(opener);
    // ShowModal has returned by now, so true is reported only after the user has closed the
    // editor.
    return true;
}

void OpenNewReport(QWidget* opener, StoredReportListener listener) {
    DataRecord& editor = DataRecordWindow();
    editor.SetStoredReportListener(std::move(listener));
    editor.Load({.Savebj = QStringLiteral("insert"), .UpdateId = QString(), .UpdateTable = true, .ViewSytle = 1});
    // Has to follow Load, since ApplyState does nothing without the controls; it opens the fields
    // and the save button for writing.
    editor.ApplyState(EditorState::New);
    editor.ShowModal(opener);
}

}  // namespace editor
