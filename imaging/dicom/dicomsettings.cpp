/*
 * Two small settings windows: one edits the DICOM study and series counters and the folder for
 * converted files, the other the receiver's address and whether files are sent after conversion.
 * The counters live in a database table, everything else in one section of options.ini. Each
 * window is laid out by its constructor with the shared helpers, filled by its loader, and written
 * by its Save, which checks the entries first and closes the window only when the writing
 * succeeded. The conversion window writes to both stores and keeps them in step: if the counters
 * fail after the file was written, the old folder is put back.
 */
#include "imaging/dicom/dicomsettings.h"

#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <cmath>

#include "core/data/queryerror.h"
#include "core/data/inifile.h"
#include "core/skin/skinpalette.h"
#include "core/tables/dcmconvertcs.h"
#include "imaging/dicom/conversionrun.h"
#include "imaging/dicom/dicomvalues.h"
#include "imaging/dicom/outputfolder.h"
#include "platform/gbk.h"
#include "platform/messagebox.h"
#include "platform/programfolder.h"
#include "platform/qvbotton.h"
#include "platform/twips.h"
#include "platform/wincolor.h"

namespace imaging {

// A maker button that shows a picture (a folder) instead of a caption.
class PictureButton : public platform::Qvbotton {
public:
    using platform::Qvbotton::Qvbotton;

protected:
    // The base class draws the button first and the folder goes on top. On a button 24 pixels
    // square the picture is min(16, 24 - 4) = 16 pixels wide and starts at (24 - 16) / 2 = 4;
    // while pressed it moves one pixel right and down.
    void paintEvent(QPaintEvent* event) override {
        platform::Qvbotton::paintEvent(event);
        QPainter p(this);
        const int side = qMin(16, qMin(width(), height()) - 4);
        const QPixmap picture = style()->standardIcon(QStyle::SP_DirIcon).pixmap(side, side);
        const int shift = isDown() ? 1 : 0;
        p.drawPixmap((width() - side) / 2 + shift, (height() - side) / 2 + shift,
                     isEnabled() ? picture : style()->generatedIconPixmap(QIcon::Disabled, picture, nullptr));
    }
};

namespace {

using platform::MsgButtons;
using platform::MsgIcon;
using platform::TwipsToPixels;

// Both windows use this section, and the conversion run reads its settings from the same one, so
// the section and key names must agree with the run's.
const QString kSection = QStringLiteral("output");
using platform::kErrorTitle;

// Holds the replacement for the folder dialog. As a static inside the function it is made on first
// use, so it can be set at any point of the program's start.
FolderDialogFunction& FolderDialog() {
    static FolderDialogFunction function;
    return function;
}

// A replacement set through SetFolderDialogFunction goes first; otherwise Qt's own dialog opens.
// An empty result means that no folder was chosen.
QString ChooseFolder(QWidget* owner, const QString& title) {
    if (FolderDialog()) return FolderDialog()(owner, title);
    return QFileDialog::getExistingDirectory(owner, title, QString(), QFileDialog::ShowDirsOnly);
}

QRect Twips(int left, int top, int width, int height) {
    return QRect(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height));
}

// A transparent caption label and its text box (tool-tip back colour) inside
// the panel, places in twips; the label is the box's buddy.
QLineEdit* AddField(QWidget* panel, const char* labelName, const QString& caption, const QRect& labelRect,
                    const char* boxName, const QRect& boxRect) {
    auto* label = new QLabel(caption, panel);
    label->setObjectName(QString::fromLatin1(labelName));
    label->setGeometry(labelRect);
    label->setAttribute(Qt::WA_TranslucentBackground);
    auto* box = new QLineEdit(panel);
    box->setObjectName(QString::fromLatin1(boxName));
    box->setGeometry(boxRect);
    // A changed copy of the box's palette is set back, so the colours other than the background
    // stay as they were.
    QPalette pal = box->palette();
    pal.setColor(QPalette::Base, platform::WinColor(0x80000018));  // tool-tip back
    box->setPalette(pal);
    label->setBuddy(box);
    return box;
}

// The window's outer size and the panel and button places these two windows share.
void PlaceChrome(QDialog* window, QWidget* panel, QWidget* quit, QWidget* save, int width, int height) {
    // Only the outer size differs between the windows. In twips the panel ends at 120 + 2055 =
    // 2175, the buttons start at 2280 and end at 2805, so the heights 3000 and 2970 both leave a
    // margin below them.
    window->setFixedSize(TwipsToPixels(width), TwipsToPixels(height));
    panel->setGeometry(Twips(120, 120, 3615, 2055));
    quit->setGeometry(Twips(240, 2280, 1455, 525));
    save->setGeometry(Twips(2160, 2280, 1455, 525));
}

// A refused entry: the message, then the focus in the box with its text selected.
void RefuseField(QWidget* owner, QLineEdit* box, const QString& title, const QString& text,
                 MsgIcon icon = MsgIcon::Error) {
    platform::ShowMessage(icon, title, text, MsgButtons::Ok, owner);
    box->setFocus();
    box->selectAll();
}

// The failure of the settings file within a save of the counters.
constexpr int kSettingsFileUnwritable = -100;

}  // namespace

// An empty function brings back Qt's own dialog.
void SetFolderDialogFunction(FolderDialogFunction function) { FolderDialog() = std::move(function); }

// ---- FrmdcmConv ---------------------------------------------------------------

FrmdcmConv::FrmdcmConv(QWidget* parent)
    : SmallDialog(QStringLiteral("FrmdcmConv"), QStringLiteral("DICOM图像转换参数"), parent) {
    // The panel and both buttons exist before this body runs and are only placed here. The fields
    // that follow are children of the panel, so their places count from its corner, not the
    // window's.
    PlaceChrome(this, Picdata, ButtnQuit, ButtnSave, 3870, 3000);
    Text1 = AddField(Picdata, "Label1", QStringLiteral("检查序号(StudyUId)："), Twips(120, 300, 1935, 255), "Text1",
                     Twips(2040, 240, 1455, 360));
    Text2 = AddField(Picdata, "Label2", QStringLiteral("序列序号(SeriesUId)："), Twips(120, 780, 1935, 255), "Text2",
                     Twips(2040, 720, 1455, 360));
    Text3 = AddField(Picdata, "Label3", QStringLiteral("转换文件存储目录："), Twips(120, 1320, 1815, 255), "Text3",
                     Twips(120, 1560, 2985, 360));
    ButtnDir = new PictureButton(Picdata);
    ButtnDir->setObjectName(QStringLiteral("ButtnDir"));
    // The text box before it ends at 120 + 2985 = 3105 twips, so the button starts 45 twips to its
    // right, at the same top and height.
    ButtnDir->setGeometry(Twips(3150, 1560, 360, 360));
    connect(ButtnDir, &QAbstractButton::clicked, this, &FrmdcmConv::ButtnDir_Click);
    // Each call puts its second widget right after its first, so the pairs have to be given in
    // chain order. Save comes before Quit here although Quit stands on the left.
    setTabOrder(Text1, Text2);
    setTabOrder(Text2, Text3);
    setTabOrder(Text3, ButtnDir);
    setTabOrder(ButtnDir, ButtnSave);
    setTabOrder(ButtnSave, ButtnQuit);
    // Centres the window in the part of the screen that task bars leave free. It needs the final
    // size, so it comes after PlaceChrome; without a known screen the window is not moved.
    if (const QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
}

// Fills the boxes from the counters table, then from options.ini. A counter that cannot be read
// ends the loading at once, so the boxes after it, the folder's included, stay unfilled.
void FrmdcmConv::Load() {
    ApplySkin();
    core::DialogButtonStyle(ButtnDir);
    const std::pair<const QString*, QLineEdit*> counters[] = {{&core::kStudyCounter, Text1},
                                                              {&core::kSeriesCounter, Text2}};
    for (const auto& [name, box] : counters) {
        const auto r = core::ReadDcmCounterValue(*name);
        if (!r.ok()) {
            // A missing counter row is reported as faulty parameter data; any other failure is
            // shown with the query's own error.
            if (r.noRows())
                platform::ShowError(QStringLiteral("参数表数据错误！"), this);
            else
                core::ShowQueryError(r, this, kErrorTitle);
            return;
        }
        // A null counter leaves its box empty. One beyond 32 bits, such as 2147483648, is shown as
        // stored so that the user sees it, but Save will not take it until it is replaced by a
        // smaller number.
        switch (r.value.state) {
            case core::DcmCounterState::Number: box->setText(QString::number(r.value.value)); break;
            case core::DcmCounterState::Null: break;
            case core::DcmCounterState::Beyond32Bits: box->setText(r.value.storedText); break;
            case core::DcmCounterState::NotANumber:
                // Said at once, the box left empty for a number: the rest still loads.
                platform::ShowError(DcmCounterNotANumberText(*name, r.value.storedText), this);
                break;
        }
    }
    Text3->setText(core::ReadIniValue(kSection, QStringLiteral("dcmDir"), QString(), platform::OptionsFile()));
}

void FrmdcmConv::ButtnDir_Click() {
    QString folder = ChooseFolder(this, QStringLiteral("请选择文件夹"));
    // Cancelling keeps the folder already in the box.
    if (folder.isEmpty()) return;
    const int nul = folder.indexOf(QChar(0));
    if (nul >= 0) folder.truncate(nul);
    // Only the box changes; the folder reaches options.ini through Save, after its checks.
    Text3->setText(folder);
}

// Checks the folder, then both counters, and writes nothing until all have passed. Each refusal
// returns with the window still open and the entries untouched.
void FrmdcmConv::Save() {
    // Trimmed once, so the checks and the file see the same text. The length limit counts GBK
    // bytes, not characters: a Chinese character takes two, so ten of them count as 20.
    const QString folder = Text3->text().trimmed();
    // A folder longer than the settings file reads back would send the files
    // to a cut-off path.
    if (!OutputRootUsable(folder) || platform::ToGbk(folder).size() > core::kIniValueLimit) {
        platform::ShowError(QStringLiteral("存储目录不正确，请重新设置"), this);
        return;
    }
    // Characters that Windows does not allow in a file or folder name. Colon and backslash are not
    // among them, since a full path such as D:\dcm needs both.
    for (const QChar c : {u'?', u'*', u'<', u'>', u'|', u'"'}) {
        if (folder.contains(c)) {
            platform::ShowError(QStringLiteral("存储目录有特殊字符，请重新设置"), this);
            return;
        }
    }
    // The settings file is GBK: a folder it cannot hold would come back as
    // another folder.
    if (!platform::SurvivesGbk(folder)) {
        RefuseField(this, Text3, kErrorTitle, QStringLiteral("存储目录含有设置文件无法保存的字符，请重新设置"));
        return;
    }
    const struct {
        QLineEdit* box;
        QString message;
    } counters[] = {{Text1, QStringLiteral("检查序号必须为整数，请重新输入")},
                    {Text2, QStringLiteral("序列序号必须为整数，请重新输入")}};
    qint32 values[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
        bool ok = false;
        // Takes whole decimal numbers within 32 bits, a minus sign included. An empty box, "12.5"
        // and "2147483648" all fail; the first box that fails gets the focus and the second is
        // then not looked at.
        values[i] = counters[i].box->text().trimmed().toInt(&ok, 10);
        if (!ok) {
            RefuseField(this, counters[i].box, kErrorTitle, counters[i].message);
            return;
        }
    }
    // The counters and the folder are one change: the counters' transaction
    // commits only after the settings file has taken the folder.
    const QString file = platform::OptionsFile();
    // Read before anything is written, since it is the value to go back to if the counters fail.
    const QString folderBefore = core::ReadIniValue(kSection, QStringLiteral("dcmDir"), QString(), file);
    // Set by the callback and read after it. It stays false when the callback was not reached or
    // the file refused the folder; true together with a failed result means that the file already
    // holds the new folder and must be set back.
    bool fileWritten = false;
    const core::QueryResult r = core::SetDcmCounters(values[0], values[1], [&] {
        core::IniEdit edit(file);
        edit.Set(kSection, QStringLiteral("dcmDir"), folder);
        core::QueryResult written;
        fileWritten = edit.Commit();
        if (!fileWritten) {
            // The error number turns the result into a failure, which keeps the transaction from
            // committing. The same number is recognised below to tell this case from a database
            // error.
            written.errorNumber = kSettingsFileUnwritable;
            written.errorDescription = QStringLiteral("设置文件options.ini无法写入，设置未保存");
        }
        return written;
    });
    if (r.ok()) {
        accept();
        return;
    }
    // The counters stayed as they were: so does the folder.
    if (fileWritten) core::WriteIniValue(kSection, QStringLiteral("dcmDir"), folderBefore, file);
    // Three kinds of failure, told apart by message and title: a missing counter row, the settings
    // file (ordinary error title) and the database (system error title). None of them calls
    // accept(), so the user can correct and save again.
    if (r.noRows()) {
        // A counter row that is missing keeps no value: not a save.
        platform::ShowError(QStringLiteral("参数表数据错误！"), this);
    } else if (r.errorNumber == kSettingsFileUnwritable) {
        core::ShowQueryError(r, this, kErrorTitle);
    } else {
        core::ShowQueryError(r, this, platform::kSystemErrorTitle);
    }
}

// ---- FrmdcmSend ---------------------------------------------------------------

void SendCheckBox::SetValue(int value) {
    // Only the value 2 needs the third state; for the others it is switched off, which also clears
    // it after an earlier 2. Values other than 1 and 2 show as unchecked.
    setTristate(value == 2);
    setCheckState(value == 1 ? Qt::Checked : value == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
}

// The reverse of SetValue: 0, 1 and 2 come back as they were set, which lets a stored 2 survive a
// load and save without a click.
int SendCheckBox::Value() const {
    switch (checkState()) {
        case Qt::Checked: return 1;
        case Qt::PartiallyChecked: return 2;
        default: return 0;
    }
}

// Qt calls this on a click. A click on the grey state gives a checked box and turns the third
// state off, so from then on clicks switch between checked and unchecked and cannot bring grey
// back; only SetValue(2) does.
void SendCheckBox::nextCheckState() {
    if (checkState() == Qt::PartiallyChecked) {
        setTristate(false);
        setCheckState(Qt::Checked);
        return;
    }
    QCheckBox::nextCheckState();
}

FrmdcmSend::FrmdcmSend(QWidget* parent)
    : SmallDialog(QStringLiteral("FrmdcmSend"), QStringLiteral("DICOM图像发送参数"), parent) {
    PlaceChrome(this, Picdata, ButtnQuit, ButtnSave, 3840, 2970);
    Chksend = new SendCheckBox(QStringLiteral("图像转换后自动发送"), Picdata);
    Chksend->setObjectName(QStringLiteral("Chksend"));
    Chksend->setGeometry(Twips(120, 180, 2175, 255));
    Chksend->setAttribute(Qt::WA_TranslucentBackground);
    // The three rows are 480 twips apart (600, 1080, 1560), with each label 60 below the top of
    // its box. The last box ends at 1560 + 360 = 1920, inside the panel's height of 2055.
    TxtIp = AddField(Picdata, "Label1", QStringLiteral("服务器IP："), Twips(120, 660, 1215, 255), "TxtIp",
                     Twips(1320, 600, 1935, 360));
    TxtTitle = AddField(Picdata, "Label2", QStringLiteral("服务器Title："), Twips(120, 1140, 1215, 255), "TxtTitle",
                        Twips(1320, 1080, 1935, 360));
    TxtPort = AddField(Picdata, "Label3", QStringLiteral("服务器Port："), Twips(120, 1620, 1215, 255), "TxtPort",
                       Twips(1320, 1560, 1935, 360));
    setTabOrder(Chksend, TxtIp);
    setTabOrder(TxtIp, TxtTitle);
    setTabOrder(TxtTitle, TxtPort);
    setTabOrder(TxtPort, ButtnSave);
    setTabOrder(ButtnSave, ButtnQuit);
    if (const QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
}

// Reads options.ini alone, with no database involved. A missing key gives an empty box.
void FrmdcmSend::LoadSendSettings() {
    ApplySkin();
    const QString file = platform::OptionsFile();
    TxtIp->setText(core::ReadIniValue(kSection, QStringLiteral("svrIp"), QString(), file));
    TxtTitle->setText(core::ReadIniValue(kSection, QStringLiteral("svrTitle"), QString(), file));
    TxtPort->setText(core::ReadIniValue(kSection, QStringLiteral("svrPort"), QString(), file));
    bool ok = false;
    const double stored = core::ReadIniValue(kSection, QStringLiteral("autoSend"), QString(), file).trimmed().toDouble(&ok);
    // The stored text is read as a number and rounded down: "1" and "1.9" check the box, "2" gives
    // the grey state. Text that is no number becomes -1 and, like other values, leaves the box
    // unchecked. The finite test is needed because "inf" and "nan" also parse as doubles.
    const double value = ok && std::isfinite(stored) ? std::floor(stored) : -1;
    Chksend->SetValue(value == 1 ? 1 : value == 2 ? 2 : 0);
}

void FrmdcmSend::Save() {
    bool numeric = false;
    // An empty box does not parse and is refused here. The range is not checked at this point;
    // dcmfileSend refuses ports outside 1 to 65535 when a file is sent.
    const double port = TxtPort->text().trimmed().toDouble(&numeric);
    if (!numeric || !std::isfinite(port)) {
        platform::ShowMessage(MsgIcon::Information, platform::kNoticeTitle, QStringLiteral("服务器端口号必须为数字"),
                              MsgButtons::Ok, this);
        return;
    }
    const QString ip = TxtIp->text().trimmed(), title = TxtTitle->text().trimmed();
    const std::pair<QLineEdit*, QString> texts[] = {{TxtIp, QStringLiteral("服务器IP")},
                                                    {TxtTitle, QStringLiteral("服务器Title")}};
    for (const auto& [box, caption] : texts) {
        if (!platform::SurvivesGbk(box->text().trimmed())) {
            RefuseField(this, box, platform::kNoticeTitle,
                        caption + QStringLiteral("含有设置文件无法保存的字符，请重新输入"), MsgIcon::Information);
            return;
        }
    }
    // Counted in GBK bytes like the folder in the other window. The title needs no such test,
    // having the AE title's own limit below.
    if (platform::ToGbk(ip).size() > core::kIniValueLimit) {
        RefuseField(this, TxtIp, platform::kNoticeTitle, QStringLiteral("服务器IP过长，请重新输入"), MsgIcon::Information);
        return;
    }
    // The title goes out as the AE titles of the association; an empty one
    // may be saved (sending is then refused by the run).
    if (const VrProblem p = AeTitleProblem(title); !title.isEmpty() && p != VrProblem::None) {
        RefuseField(this, TxtTitle, platform::kNoticeTitle,
                    VrProblemText(QStringLiteral("服务器Title"), p, kAeTitleLimit) + QStringLiteral("，请重新输入"),
                    MsgIcon::Information);
        return;
    }
    // The four values are gathered in one edit and written by one Commit, so a single result
    // decides for all of them. autoSend is stored as 0, 1 or 2, the values LoadSendSettings turns
    // back into the box's state.
    core::IniEdit edit(platform::OptionsFile());
    edit.Set(kSection, QStringLiteral("svrIp"), ip);
    edit.Set(kSection, QStringLiteral("svrTitle"), title);
    edit.Set(kSection, QStringLiteral("svrPort"), TxtPort->text().trimmed());
    edit.Set(kSection, QStringLiteral("autoSend"), QString::number(Chksend->Value()));
    if (!edit.Commit()) {
        platform::ShowError(QStringLiteral("设置文件options.ini无法写入，设置未保存"), this);
        return;
    }
    accept();
}

// ---- Openers ------------------------------------------------------------------

void OpenFrmdcmConv(QWidget* opener) { core::RunModal<FrmdcmConv>(opener, &FrmdcmConv::Load); }

// The loader is handed over with the window's type because the constructor reads no settings
// itself: without the loader the boxes would stay empty, and a Save would then start from those.
void OpenFrmdcmSend(QWidget* opener) { core::RunModal<FrmdcmSend>(opener, &FrmdcmSend::LoadSendSettings); }

}  // namespace imaging
