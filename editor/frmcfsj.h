#pragma once
#include <QDialog>
#include <QPointer>
#include <QString>
#include <functional>

#include "core/window/windowdesc.h"

class QLineEdit;

namespace platform {
class MSHFlexGrid;
class Qvbotton;
}  // namespace platform

// The earlier reports of a patient: opened from the report editor by Enter
// in the exam number or the patient name when stored reports with the same
// value exist; one of them is copied into the editor as a new report or
// shown there read-only.
namespace editor {

// What the list works on: the window it opens over (the report editor),
// the two fields whose Enter starts the look-up, and how a chosen report is
// taken (copy: as a new report, else read-only); take gives false when the
// report could not be taken (its message shown).
struct EarlierReportsHost {
    QPointer<QWidget> window;
    QLineEdit* examNumber = nullptr;
    QLineEdit* patientName = nullptr;
    std::function<bool(const QString& key, bool copy)> take;
};

// Which field the look-up started in, and so which column it compares.
enum class EarlierReportField {
    ExamNumber,   // Text1, obligate5
    PatientName,  // Text2, brname
};

// What the window lists: the reports whose column of that field equals the
// value as typed (not trimmed).
struct EarlierReportLookUp {
    EarlierReportField field = EarlierReportField::ExamNumber;
    QString value;
};

// Number of stored reports the look-up finds; false when the count failed.
bool CountEarlierReports(const EarlierReportLookUp& lookUp, int* count);

class Frmcfsj : public core::DescribedWindow {
    Q_OBJECT
public:
    // Works on the open editor of the host.
    explicit Frmcfsj(EarlierReportsHost host, QWidget* parent = nullptr);

    // Set before the window is shown; read once by its load.
    EarlierReportLookUp LookUp;

    // The load: colours, then the list (LoadGrid).
    void Load();
    void LoadGrid();
    // Loads and shows the window modally; returns when it has closed.
    int ShowModal();

    void ButtnCopy_Click();    // 复制报告
    void ButtnViewer_Click();  // 查看报告
    void ButtnClose_Click();   // 关 闭

    platform::MSHFlexGrid* Grid() const { return grid_; }

private:
    void ApplySkin();
    void TakeSelected(bool copy);

    EarlierReportsHost host_;
    platform::MSHFlexGrid* grid_ = nullptr;
    platform::Qvbotton* copy_ = nullptr;
    platform::Qvbotton* viewer_ = nullptr;
    platform::Qvbotton* close_ = nullptr;
};

// Enter in Text1 (exam number) or Text2 (patient name) of the editor: with
// earlier reports of that value the window opens over the editor; without,
// the focus moves on as the Tab key would move it; a failing count does
// nothing.
void LookUpEarlierReports(const EarlierReportsHost& host, EarlierReportField field);

// Hooks the Enter key of Text1 and Text2 of a freshly built editor to the
// look-up (run by the editor's load after it has built its controls).
void InstallEarlierReportsLookUp(const EarlierReportsHost& host);

}  // namespace editor
