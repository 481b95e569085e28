#pragma once
#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>

class QWidget;

// The conversion run of the editor's ButtonConvert: the selected pre-store
// frames become DICOM files in the exam's folder, and are sent when sending
// is on. The run takes the editor's values and reports back through a host,
// so it runs the same inside the editor and in tests.
namespace imaging {

// The particulars as the editor's fields hold them, untrimmed.
struct ConversionFields {
    QString Text1;     // exam number
    QString Text2;     // patient name
    QString Text3;     // sex, as typed or chosen
    QString Text4;     // age, the number
    QString ComboAge;  // the age's unit; not passed on
    QString hospitalName;  // the institution written; "QI VARN HOSPITAL" when empty
};

// A selected pre-store slot (1 to 18) and its frame's BMP file.
struct ConversionSlot {
    int slot;
    QString bmpPath;
};

// The editor's DICOM state, kept as long as the editor window is open.
struct DicomStudyState {
    QString LastStudyId;   // study id of the latest run; "" before the first and after 新建报告
    QString LastSeriesId;  // series id of the latest run
    qint32 SeriesNumber = 0;  // the latest series' number within its study
    QString studyUid;      // Study Instance UID of LastStudyId
    QDateTime studyTime;   // the study's date and time, fixed with studyUid
    QString lastExamNumber, lastPatientName;  // particulars of the latest study's run
};

// What the run does to the window.
struct ConversionHost {
    QWidget* parent = nullptr;  // owner of the message boxes
    // Focus into a field ("Text1" .. "Text4"), its whole text selected when asked.
    std::function<void(const QString& field, bool selectAll)> focusField;
    // The slot's file is written (and sent): hide its selection frame.
    std::function<void(int slot)> slotDone;
    // The run completed: ButtonAddPic, ButtonDelPic, Bpicview1 and ButtonConvert disabled.
    std::function<void()> disableButtons;
};

// Where a run ended.
enum class ConversionEnd {
    Declined,        // No to the question
    FieldRefused,    // a particular missing or wrong
    Failed,          // settings, counters, folders, converter or sender
    Completed,       // every selected slot done
};

// One run over the selected selection, given in slot order. Reads [output] of
// options.ini and the DCMConvertCS counters.
ConversionEnd RunConversion(const ConversionFields& fields, const QList<ConversionSlot>& selection,
                            DicomStudyState& state, const ConversionHost& host);

// The refusal of a counter that holds something other than a number (a
// hand-edited table), naming the counter and what it holds.
QString DcmCounterNotANumberText(const QString& counter, const QString& stored);

// The institution written into the files.
inline const QString kDefaultInstitution = QStringLiteral("QI VARN HOSPITAL");

}  // namespace imaging
