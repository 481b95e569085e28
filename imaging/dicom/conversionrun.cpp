/*
 * Converts the selected pictures into DICOM files below the configured output folder and, when
 * autoSend is 1, sends each one as soon as it is written. Go asks for confirmation, checks the
 * fields and then hands over to Convert, which reads settings and counters, fixes the study and
 * series ids, prepares the folders and works through the slots in order. The study joined by a
 * later run is remembered in the caller's DicomStudyState, so that object has to live on between
 * runs. Refusals show their own message and return an end value, while number errors are thrown as
 * AppError and reported in Go.
 */
#include "imaging/dicom/conversionrun.h"

#include <QDateTime>
#include <cmath>
#include <limits>

#include "core/data/queryerror.h"
#include "core/data/apperror.h"
#include "core/data/inifile.h"
#include "core/tables/dcmconvertcs.h"
#include "imaging/dicom/dicomfile.h"
#include "imaging/dicom/dicomvalues.h"
#include "imaging/dicom/outputfolder.h"
#include "platform/messagebox.h"
#include "platform/programfolder.h"

namespace imaging {

namespace {

using platform::MsgAnswer;
using platform::MsgButtons;
using platform::MsgIcon;

using platform::kErrorTitle;
using platform::kNoticeTitle;
const QString kSection = QStringLiteral("output");

// The run-time errors the run reports as "number:description".
core::AppError TypeMismatch() { return core::AppError(13, QStringLiteral("类型不匹配")); }
core::AppError Overflow() { return core::AppError(6, QStringLiteral("溢出")); }

// A setting as a number, then the largest whole number not above it, in the
// range of the target type.
qint64 SettingWholeNumber(const QString& text, qint64 low, qint64 high) {
    // "7.9" gives 7 and "-1.5" gives -2. An empty text is no number and raises the type mismatch.
    bool ok = false;
    const double d = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(d)) throw TypeMismatch();
    const double f = std::floor(d);
    // Compared as doubles before the cast, because casting a double that does not fit the integer
    // type is undefined.
    if (f < static_cast<double>(low) || f > static_cast<double>(high)) throw Overflow();
    return static_cast<qint64>(f);
}

// Adding 1 to the largest qint32 would be undefined signed overflow, so it is raised as an error
// first.
qint32 NextId(qint32 value) {
    if (value == std::numeric_limits<qint32>::max()) throw Overflow();
    return value + 1;
}

bool IsNumber(const QString& text) {
    bool ok = false;
    const double d = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(d);
}

QString Setting(const QString& key) { return core::ReadIniValue(kSection, key, QString(), platform::OptionsFile()); }

// One conversion from question to result. It holds references only, so the caller's objects must
// outlive it; what has to last is written into state_.
class Run {
public:
    Run(const ConversionFields& fields, const QList<ConversionSlot>& selection, DicomStudyState& state,
        const ConversionHost& host)
        : fields_(fields), selection_(selection), state_(state), host_(host) {}

    ConversionEnd Go();

private:
    void Message(MsgIcon icon, const QString& title, const QString& text) const {
        platform::ShowMessage(icon, title, text, MsgButtons::Ok, host_.parent);
    }
    bool Ask(const QString& text) const {
        return platform::ShowMessage(MsgIcon::Information, kNoticeTitle, text, MsgButtons::YesNo, host_.parent) ==
               MsgAnswer::Yes;
    }
    // Gives false in every case, so a check can show its message, place the focus and leave in one
    // return statement.
    bool Refuse(const QString& text, const QString& field, bool selectAll = false) const {
        Message(MsgIcon::Error, kErrorTitle, text);
        if (host_.focusField) host_.focusField(field, selectAll);
        return false;
    }
    // Refuses a value that breaks its representation's rule; true when it conforms.
    bool RefuseUnless(VrProblem problem, const QString& caption, int limit, const QString& field) const {
        if (problem == VrProblem::None) return true;
        return Refuse(VrProblemText(caption, problem, limit) + QStringLiteral("，请重新输入"), field, true);
    }
    // Used both by the field check and by the conversion, so the name that was checked is the name
    // that is written, the default included.
    QString Institution() const {
        const QString hospital = fields_.hospitalName.trimmed();
        return hospital.isEmpty() ? kDefaultInstitution : hospital;
    }
    bool CheckFields() const;
    bool CheckStudyIds(qint32 study) const;
    bool ReadCounter(const QString& name, qint32* value) const;
    ConversionEnd Convert();

    const ConversionFields& fields_;
    const QList<ConversionSlot>& selection_;
    DicomStudyState& state_;
    const ConversionHost& host_;
};

// Stops at the first value that fails, so the user sees one message at a time. It runs before
// Convert, when no counter has moved and no folder has been made.
bool Run::CheckFields() const {
    const QString exam = fields_.Text1.trimmed();
    if (exam.isEmpty())
        return Refuse(QStringLiteral("DICOM数字图像象需要提供相关基本信息，超声检查号不能为空"), "Text1");
    // The exam number names a folder below the output root; one that would
    // lead out of it is refused before anything is counted or written.
    if (!ExamNumberIsFolderName(exam))
        return Refuse(QStringLiteral("超声检查号不能作为文件夹名称（不能含有“/”、“\\”、“..”或控制字符），请重新输入"), "Text1",
                      true);
    if (!RefuseUnless(LongStringProblem(exam), QStringLiteral("超声检查号"), kLongStringLimit, "Text1")) return false;
    const QString name = fields_.Text2.trimmed();
    if (name.isEmpty()) return Refuse(QStringLiteral("DICOM数字图像需要提供相关基本信息，姓名不能为空"), "Text2");
    if (!RefuseUnless(PersonNameProblem(name), QStringLiteral("姓名"), kPersonNameLimit, "Text2")) return false;
    if (fields_.Text3.isEmpty())
        return Refuse(QStringLiteral("DICOM数字图像需要提供相关基本信息，姓别不能为空"), "Text3");
    if (fields_.Text4.isEmpty())
        return Refuse(QStringLiteral("DICOM数字图像需要提供相关基本信息，年龄不能为空"), "Text4");
    if (!IsNumber(fields_.Text4)) return Refuse(QStringLiteral("年龄应该为数字，请重新输入"), "Text4", true);
    // The hospital's name is a setting of ours, mended in 系统设置.
    if (const VrProblem p = LongStringProblem(Institution()); p != VrProblem::None) {
        // Message and not Refuse: the value comes from the settings, so there is no field to place
        // the focus in.
        Message(MsgIcon::Error, kErrorTitle,
                VrProblemText(QStringLiteral("医院名称"), p, kLongStringLimit) + QStringLiteral("，请在系统设置中修改"));
        return false;
    }
    return true;
}

// The study id the run will write, joined or new, as SH.
bool Run::CheckStudyIds(qint32 study) const {
    // Both ids are tested because the question whether to join the last study comes later. The sum
    // is made in qint64, so a counter at 2147483647 gives 2147483648 here without overflowing;
    // NextId raises the error if a new study is then wanted.
    for (const QString& id : {state_.LastStudyId, QString::number(qint64(study) + 1)}) {
        if (VrProblem p = ShortStringProblem(id); p != VrProblem::None) {
            if (p == VrProblem::TooLong) p = VrProblem::TooManyCharacters;  // digits: a byte a character
            Message(MsgIcon::Error, kErrorTitle,
                    VrProblemText(QStringLiteral("检查序号“%1”").arg(id), p, kShortStringLimit) +
                        QStringLiteral("，请在“DICOM图像转换参数”中修改"));
            return false;
        }
    }
    return true;
}

// Sets *value only when it returns true. A missing row, a failed query and a stored text that is
// no number are told here and give false; Null and a number beyond 32 bits are thrown and told by
// Go.
bool Run::ReadCounter(const QString& name, qint32* value) const {
    const auto r = core::ReadDcmCounterValue(name);
    // Tested before ok(), so that a missing counter gets its own message.
    if (r.noRows()) {
        Message(MsgIcon::Error, kErrorTitle, QStringLiteral("参数表数据错误！"));
        return false;
    }
    if (!r.ok()) {
        core::ShowQueryError(r, host_.parent, kErrorTitle);
        return false;
    }
    switch (r.value.state) {
        case core::DcmCounterState::Number: *value = r.value.value; return true;
        case core::DcmCounterState::Null: throw core::AppError(94, QStringLiteral("无效使用 Null"));
        case core::DcmCounterState::Beyond32Bits: throw Overflow();
        case core::DcmCounterState::NotANumber: break;
    }
    Message(MsgIcon::Error, kErrorTitle, DcmCounterNotANumberText(name, r.value.storedText));
    return false;
}

ConversionEnd Run::Go() {
    if (!Ask(QStringLiteral("请确认是否将选中的图像转换为相应的DICOM数字图像？"))) return ConversionEnd::Declined;
    if (!CheckFields()) return ConversionEnd::FieldRefused;
    // Catches what the settings, the counters and the numbering throw in Convert. An overflow, for
    // one, is shown as "6:溢出". Counters already advanced and files already written stay as they
    // are.
    try {
        return Convert();
    } catch (const core::AppError& e) {
        Message(MsgIcon::Error, kErrorTitle, QStringLiteral("%1:%2").arg(e.number()).arg(e.description()));
        return ConversionEnd::Failed;
    }
}

ConversionEnd Run::Convert() {
    // Trimmed in the same way as in CheckFields, so the exam number and name used below are the
    // ones that passed.
    const QString exam = fields_.Text1.trimmed();
    const QString name = fields_.Text2.trimmed();
    const QString age = fields_.Text4.trimmed();
    const QString sex = fields_.Text3.trimmed();

    const QString svrIp = Setting(QStringLiteral("svrIp"));
    const QString svrTitle = Setting(QStringLiteral("svrTitle"));
    // Port and autoSend are converted on every run, so an empty or non-numeric entry ends the run
    // even when nothing is to be sent.
    const qint32 svrPort = static_cast<qint32>(SettingWholeNumber(
        Setting(QStringLiteral("svrPort")), std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()));
    const qint16 autoSend = static_cast<qint16>(SettingWholeNumber(
        Setting(QStringLiteral("autoSend")), std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max()));
    const QString dcmDir = Setting(QStringLiteral("dcmDir"));
    // The receiver's title goes out as both AE titles.
    if (const VrProblem p = AeTitleProblem(svrTitle); autoSend == 1 && p != VrProblem::None) {
        Message(MsgIcon::Error, kErrorTitle,
                VrProblemText(QStringLiteral("服务器Title"), p, kAeTitleLimit) +
                    QStringLiteral("，请在“DICOM图像发送参数”中重新设置"));
        return ConversionEnd::Failed;
    }

    qint32 study = 0, series = 0;
    // Both counters are read and the possible study ids checked before either counter is advanced,
    // so bad counter data uses up no number.
    if (!ReadCounter(core::kStudyCounter, &study)) return ConversionEnd::Failed;
    if (!ReadCounter(core::kSeriesCounter, &series)) return ConversionEnd::Failed;
    if (!CheckStudyIds(study)) return ConversionEnd::Failed;

    // Every run is a new series.
    const qint32 seriesId = NextId(series);
    core::QueryResult r = core::AdvanceDcmCounter(core::kSeriesCounter);
    if (!r.ok()) {
        core::ShowQueryError(r, host_.parent, platform::kSystemErrorTitle);
        return ConversionEnd::Failed;
    }
    // Set once the counter has moved. If the run fails later, the number stays used.
    state_.LastSeriesId = QString::number(seriesId);

    // With no earlier study there is nothing to join, and the question is skipped.
    bool newStudy = state_.LastStudyId.isEmpty();
    if (!newStudy && !Ask(QStringLiteral("是否加入上次转换的图像序列？和上次转换如果是同一病人请选是，否则请选否")))
        newStudy = true;
    if (newStudy) {
        // The same order as for the series: the overflow test first, then the stored counter, then
        // the state.
        const qint32 studyId = NextId(study);
        r = core::AdvanceDcmCounter(core::kStudyCounter);
        if (!r.ok()) {
            core::ShowQueryError(r, host_.parent, platform::kSystemErrorTitle);
            return ConversionEnd::Failed;
        }
        state_.LastStudyId = QString::number(studyId);
        // Series are numbered from 1 within a study. Clearing the UID makes the step below create
        // a new one together with a new study time.
        state_.SeriesNumber = 1;
        state_.studyUid.clear();
    } else {
        // A joined run is the next series of the study: after series 1 it becomes 2, while
        // LastStudyId stays.
        state_.SeriesNumber = NextId(state_.SeriesNumber);
        // Joined to the latest study, but another patient: the ids are as
        // answered, yet two patients never share one Study Instance UID.
        if (exam != state_.lastExamNumber || name != state_.lastPatientName) state_.studyUid.clear();
    }
    // A study's date and time are those of its first run; a joined run keeps
    // them, and every run is one series of one moment.
    const QDateTime runStart = QDateTime::currentDateTime();
    // UID and time are renewed together, so a study's time always belongs to the run that made its
    // UID.
    if (state_.studyUid.isEmpty() || !state_.studyTime.isValid()) {
        state_.studyUid = NewDicomUid();
        state_.studyTime = runStart;
    }
    // Kept for the comparison in the next joined run, so it must come after the comparison above.
    state_.lastExamNumber = exam;
    state_.lastPatientName = name;
    // The second UID is the series' own and is made once, outside the loop, so all pictures of
    // this run share it.
    const DicomStudySeries seriesInfo{state_.studyUid, state_.studyTime, NewDicomUid(), runStart};

    if (!OutputRootUsable(dcmDir)) {
        Message(MsgIcon::Error, kErrorTitle, QStringLiteral("存储目录不正确，请重新设置"));
        return ConversionEnd::Failed;
    }
    const QString root = OutputRootWithoutSlash(dcmDir);
    const QString examFolder = root + QLatin1Char('/') + exam;
    if (!CreatePaths(root, host_.parent)) return ConversionEnd::Failed;
    if (!CreatePaths(examFolder, host_.parent)) return ConversionEnd::Failed;

    // The file number must fit 16 bits: 32767 is still accepted and 32768 ends the run with an
    // overflow. NextId is not used here, as its limit is that of 32 bits.
    const auto nextFree = [&examFolder](int from) {
        const int n = NextFreeFileNumber(examFolder, from);
        if (n > std::numeric_limits<qint16>::max()) throw Overflow();
        return n;
    };
    int n = nextFree(1);
    const QString institution = Institution();
    for (const ConversionSlot& slot : selection_) {
        const QString output = DicomFilePath(examFolder, n);
        // Taken anew for each picture, so the args carry the moment of that picture while
        // seriesInfo carries the start of the run.
        const QDateTime now = QDateTime::currentDateTime();
        const DicomImageArgs args{output,
                                  slot.bmpPath,
                                  exam,
                                  name,
                                  age,
                                  institution,
                                  sex,
                                  state_.LastStudyId,
                                  state_.LastSeriesId,
                                  QString::number(state_.SeriesNumber),
                                  QStringLiteral("US"),
                                  now.toString(QStringLiteral("yyyy-MM-dd")),
                                  now.toString(QStringLiteral("HH:mm:ss")),
                                  QString::number(n)};
        // The first failure ends the run. Slots before this one keep their files and have already
        // been reported through slotDone.
        if (!Coverttodcm(args, seriesInfo)) {
            // Said aloud, lest the slot's file pass for written.
            Message(MsgIcon::Error, kErrorTitle,
                    QStringLiteral("第%1号预存图像转换为DICOM文件失败，操作取消").arg(slot.slot));
            return ConversionEnd::Failed;
        }
        // Sending follows each file directly, so when it fails the current file is already
        // written, but its slot is not reported as done.
        if (autoSend == 1 && !dcmfileSend(svrIp, svrPort, svrTitle, svrTitle, output)) {
            Message(MsgIcon::Error, kErrorTitle, QStringLiteral("图像发送失败，请检查网络和发送参数是否正确，操作取消"));
            return ConversionEnd::Failed;
        }
        // Reached only when the slot's file is written and, with autoSend 1, also sent.
        if (host_.slotDone) host_.slotDone(slot.slot);
        // The search goes on from the number after the one just used. It also runs after the last
        // slot, so an overflow there still ends the run as Failed.
        n = nextFree(n + 1);
    }

    // Left out on every failure path, so the buttons are disabled only after a complete run.
    if (host_.disableButtons) host_.disableButtons();
    // Any autoSend value other than 1 or 0 converts without sending and ends without a message,
    // yet still counts as Completed.
    if (autoSend == 1)
        Message(MsgIcon::Information, kNoticeTitle, QStringLiteral("转换完成并发送成功！"));
    else if (autoSend == 0)
        Message(MsgIcon::Information, kNoticeTitle, QStringLiteral("转换完成！"));
    return ConversionEnd::Completed;
}

}  // namespace

// All three texts go into one arg call, which fills the places in a single pass: a stored value
// that itself contains "%1" is shown as it is. Any counter but the study counter is captioned as
// the series counter.
QString DcmCounterNotANumberText(const QString& counter, const QString& stored) {
    const QString caption = counter == core::kStudyCounter ? QStringLiteral("检查序号") : QStringLiteral("序列序号");
    return QStringLiteral("参数表数据错误：计数器%1（%2）的值“%3”不是数字").arg(counter, caption, stored);
}

// The Run is a temporary that lasts for this one call, which is why it can hold its arguments by
// reference.
ConversionEnd RunConversion(const ConversionFields& fields, const QList<ConversionSlot>& selection,
                            DicomStudyState& state, const ConversionHost& host) {
    return Run(fields, selection, state, host).Go();
}

}  // namespace imaging
