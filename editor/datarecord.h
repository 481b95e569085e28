#pragma once
#include <QDialog>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <span>

#include "core/tables/reports.h"
#include "core/window/windowdesc.h"
#include "editor/editorcontrols.h"
#include "editor/editorfields.h"
#include "editor/editorimages.h"
#include "editor/editorlayout.h"
#include "editor/editoropening.h"
#include "editor/editorskin.h"
#include "editor/editortoolbar.h"
#include "editor/footswitchport.h"
#include "editor/helperpanes/helperpanestate.h"
#include "editor/loadreport.h"
#include "editor/reportsaver.h"

class QLabel;
class QLineEdit;
namespace platform {
class ComboBox;
class LineControl;
class MSComm;
class MSHFlexGrid;
class PictureBox;
class Qvbotton;
class ShapeFrame;
class TextBox;
}  // namespace platform

namespace editor {

class HelperPanes;
struct EarlierReportsHost;

// The report editor window "报告信息". One instance per run (DataRecordWindow);
// its members keep their values from one opening to the next, while Load()
// builds its controls afresh from the design at every opening.
class DataRecord : public core::Described<QDialog>, public ReportFillTarget {
    Q_OBJECT
public:
    explicit DataRecord(QWidget* parent = nullptr);
    ~DataRecord() override;

    // ---- The opening (given to Load, changed by the commands) ----
    const EditorOpening& Opening() const { return opening_; }
    QString UpdateIdout() const { return opening_.UpdateId; }
    // Another report shown in the open editor without a new load (the
    // earlier-reports list): its opening takes the place of the current one.
    void ReplaceOpening(const EditorOpening& opening) override { opening_ = opening; }

    // ---- Window state (kept between openings; the load sets what it names) ----
    bool VideoOn = false;
    QString LastStudyId, LastSeriesId;
    qint32 SeriesNumber = 0;  // the latest DICOM series' number within its study
    short FitWindow = 0;          // [system] kz
    QString MachineName;          // [system] machine
    // The helper panes' state, the one store of it: the pane shown
    // (HelperPane, [system] fzindex at close), the phrase category
    // (DescriptionCategory, [system] mrms), the findings box focused last and
    // the word state. The panes write it; it lasts from one opening to the next.
    const HelperPaneState& PaneState() const { return paneState_; }

    // Runs the load procedure in full for an opening: builds the controls
    // from the design, then the load steps. Every opener calls it first.
    void Load(const EditorOpening& opening = {});
    bool IsLoaded() const { return loaded_; }

    // Enables the field controls and buttons of a state and sets Savebj
    // (and UpdateId "" for New). In View the buttons ButtnNew, ButtnEnable,
    // ButtnDel and ButtnPrint are left as they are: whoever enters View sets them.
    void ApplyState(EditorState state);
    // Editing = Text1 enabled.
    bool IsEditing() const;

    // Shows the page of ViewSytle (also run at every activation).
    void ShowPage();
    void LoadItemCaptions();
    void LoadMachineName();

    // The helper tabs: 0 btnCK words, 1 btnFH quick buttons, 2 btnMS common
    // descriptions, 3 btnYC pre-store strip (the tab's Click).
    void SelectHelperTab(int pane);
    // The selected tab's two fill colours and the other three tabs'.
    void ColourHelperTabs(platform::Qvbotton* selected);

    // Shows the window maximised and modal; returns when it has closed.
    int ShowModal(QWidget* opener = nullptr);

    // ---- Commands (buttons and function keys) ----
    void ButtnNew_Click();      // completed with the editor commands
    void ButtnEnable_Click();   // completed with the editor commands
    void ButtnPrint_Click();    // completed with the editor commands
    void Buttnmbzr_Click();     // completed with the editor commands
    void ButtnClear_Click();    // completed with the editor commands
    void ButtnSwmb_Click();     // completed with the editor commands
    void ButtnDel_Click();      // the delete (ReportSaver)
    void ButtnSave_Click();     // runs SaveReport
    void ButtnBack_Click() { close(); }
    // The image commands (EditorImages): the capture, the view buttons of
    // the pre-store (Bpicview1) and report (Bpicview2) slots, the conversion
    // of the selected pre-store frames to DICOM files.
    void BVidCapture_Click() { images_.Capture(); }
    void Bpicview1_Click() { images_.ViewPrestorePicture(); }
    void Bpicview2_Click() { images_.ViewReportPicture(); }
    void ButtonConvert_Click() { images_.ConvertSelected(); }
    // Makes the folder with its missing parents; false after a failure whose
    // message has been shown.
    bool CreatePaths(const QString& strPath);
    // The save of the shown report (ReportSaver).
    void SaveReport();
    // The checks before a save: the first failing one shows its message,
    // places the focus and gives false.
    bool ValidateReport();
    // Every field set to its default, in the order of a new report
    // (datarecord_commands.cpp).
    void WriteFieldDefaults();
    // Told of each stored change when UpdateTable is set, after the commit:
    // the list the editor was opened from keeps in step with it.
    void SetStoredReportListener(StoredReportListener listener) { storedListener_ = std::move(listener); }

    // ---- Fields ----
    QWidget* Field(const QString& control) const;
    QString FieldText(const QString& control) const;
    void SetFieldText(const QString& control, const QString& text);
    // The same for a field control itself (a member of Controls(); null gives "").
    static QString FieldText(const QWidget* control);
    static void SetFieldText(QWidget* control, const QString& text);
    QLabel* FieldLabel(const QString& label) const;
    // The texts of all fields by report position, as a save writes them.
    core::ReportFieldTexts FieldTexts() const;

    // ---- Report picture slots 1 to 4 ----
    platform::PictureBox* Picload(int slot) const override;
    platform::ShapeFrame* ShapeSelR(int slot) const;
    QString SlotTag(int slot) const;
    // Draws the JPEG file over slot j and sets its Tag to the file's path.
    bool SetReportPicture(int slot, const QString& file) override;
    // Erases slot j, empties its Tag and hides its frame; deletes no file.
    void ClearReportPicture(int slot) override;

    // ---- Pre-store slots 1 to 18 ----
    platform::PictureBox* Pictmp(int slot) const;
    platform::ShapeFrame* ShapeSel(int slot) const;

    // ---- Image acquisition (imaging/): the slots of both panes and the
    // video page of the current opening; null before the first load ----
    imaging::PictureSlots* Slots() const { return images_.Slots(); }
    imaging::VideoPane* Video() const { return images_.Video(); }

    // The serial port of the foot switch (open or closed).
    platform::MSComm* MSComm1() const { return ui_.MSComm1; }
    // The foot switch's pair counters (FootSwitchPort).
    const imaging::FootSwitchState& FootSwitch() const { return footSwitch_->State(); }

    const EditorLayout& Layout() const { return layout_; }
    // The controls of the current opening, each by its member (all null
    // before the first load).
    const EditorControls& Controls() const override { return ui_; }

    // The helper area under the findings boxes (word suggestions, quick
    // buttons, common descriptions), built afresh at each load over
    // PaneState(); null before the first load.
    HelperPanes* HelperArea() const;

    // The earlier-reports list over this editor, as Enter in the exam
    // number or the patient name opens it: a chosen report is copied in as
    // a new one or shown read-only.
    EarlierReportsHost EarlierReports();

signals:
    // ButtnSave_Click ran (from its button, F5 or the closing question).
    void saveCommandRun();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;

private:
    QWidget* FillMessageParent() override { return this; }

    // Building the controls (datarecord_build.cpp): the rows of the tables
    // through the window base, then what the editor adds to them.
    void AddPaneButtons(QWidget* parent, std::span<const EditorButtonRow> rows);
    void AddFieldRows(QWidget* parent, std::span<const EditorFieldRow> rows);
    void BuildControls();
    void BuildToolbar();
    void BuildPatientPane();
    void BuildTitleAndPages();
    void BuildHelperArea();
    void BuildVideoPage();
    void BuildPicturePane();
    void BuildPrestoreStrip();
    void SetTabOrder();

    // Load steps (datarecord.cpp).
    bool LoadLists();
    void LoadDefaults();
    void OpenFootSwitch();
    void HandleKey(int key);

    // Layout: the controls placed from layout_ (PlaceControls), the window's
    // rules on a resize.
    void ApplyGeometry();
    void RunWindowRules();

    // Editor commands (datarecord_commands.cpp).
    bool BlockedByModal() const;

    // Load step 5: the helper panes in the body Picmc.
    void BuildHelperPanes();
    QSize ScreenPixels() const;

    bool loaded_ = false;
    EditorOpening opening_;
    QPointer<HelperPanes> panes_;
    HelperPaneState paneState_;
    StoredReportListener storedListener_;
    EditorLayout layout_;
    FootSwitchPort* footSwitch_;  // child of the window
    QPointer<QWidget> body_;  // every control of one opening
    EditorControls ui_;       // the same, each by its member (children of body_)
    EditorSkin skin_{ui_};    // paints them
    EditorImages images_{this, {VideoOn, LastStudyId, LastSeriesId, SeriesNumber}, [this] { return IsEditing(); }};
    ReportSaver saver_;  // the save and the delete
};

// The one editor window of the run.
DataRecord& DataRecordWindow();

// Opens the editor on the report with that key and shows it modally over the
// opener (main window, query window). A failed read shows its message and
// opens no editor; returns false then, true after the editor has closed.
// The query window opens its reports with View and updateTable false; the
// listener hears of the editor's stored changes (the main window's day list).
bool OpenReportInEditor(const QString& key, EditorLoadMode mode, bool updateTable, QWidget* opener,
                        StoredReportListener listener = {});

// The main window's "新建报告": the editor loaded, the New state's fields
// enabled (Text12 excepted), ButtnNew, ButtnEnable, ButtnDel and ButtnPrint
// disabled, ViewSytle "1", UpdateTable True, Savebj "insert", UpdateId "",
// then shown modally over the opener.
void OpenNewReport(QWidget* opener, StoredReportListener listener = {});

}  // namespace editor
