/*
 * Runs the video page: button clicks go to the capture device, and the captions and enabled
 * buttons follow whether video and recording are on. The video state is a reference to the owner's
 * flag, which must outlive the pane, while the recording state is the pane's own. Signals from the
 * device lead back to the same state, so a lost source or failed recording also resets the buttons
 * or captions.
 */
#include "imaging/videopane.h"

#include "core/filedialog.h"
#include "platform/messagebox.h"
#include "platform/qvbotton.h"
#include "platform/videocapture.h"

namespace imaging {

namespace {

// A function-local static outlives the pane, so the name survives when the editor and its controls
// are built again.
QString& lastName() {
    static QString name;
    return name;
}

}  // namespace

QString LastRecordingName() { return lastName(); }

VideoPane::VideoPane(const VideoControls& controls, bool& videoOn, QObject* parent)
    : QObject(parent), c_(controls), videoOn_(videoOn) {
    connect(c_.BVidOn, &QAbstractButton::clicked, this, &VideoPane::BVidOn_Click);
    connect(c_.BVidavi, &QAbstractButton::clicked, this, &VideoPane::BVidavi_Click);
    connect(c_.BVidForm, &QAbstractButton::clicked, c_.capture, &platform::VideoCapture::ShowFormatDialog);
    connect(c_.BVidSet, &QAbstractButton::clicked, c_.capture, &platform::VideoCapture::ShowSourceDialog);
    connect(c_.Bcodec, &QAbstractButton::clicked, c_.capture, &platform::VideoCapture::ShowCompressionDialog);
    connect(c_.capture, &platform::VideoCapture::SourceLost, this, &VideoPane::SourceLost);
    connect(c_.capture, &platform::VideoCapture::RecordingFailed, this, &VideoPane::RecordingFailed);
    SetVideoButtons(false);
}

void VideoPane::SetVideoButtons(bool on) {
    // BVidOn is left out on purpose of this list: it must stay usable to switch the video on
    // again.
    for (platform::Qvbotton* b : {c_.BVidForm, c_.BVidSet, c_.BVidCapture, c_.BVidavi, c_.Bcodec})
        if (b) b->setEnabled(on);
}

void VideoPane::VideoOff() {
    c_.capture->Disconnect();  // also ends a running recording
    videoOn_ = false;
    c_.BVidOn->SetCaption(QStringLiteral("开启视频"));
    SetVideoButtons(false);
    c_.BVidavi->SetCaption(QStringLiteral("开始录像"));
    recording_ = false;
}

void VideoPane::SourceLost() {
    // A signal that arrives after the video is already off gives no message.
    if (!videoOn_) return;
    VideoOff();
    platform::ShowMessage(platform::MsgIcon::Error, platform::kErrorTitle,
                          QStringLiteral("视频信号中断，视频已关闭"), platform::MsgButtons::Ok, c_.window);
}

void VideoPane::RecordingFailed(const QString& file, bool diskFull) {
    // The video flag and the buttons stay as they are, so a new recording can be started at once.
    recording_ = false;
    c_.BVidavi->SetCaption(QStringLiteral("开始录像"));
    QString text = QStringLiteral("录像已停止：%1 无法写入").arg(file);
    if (diskFull) text += QStringLiteral("，磁盘已满");
    platform::ShowMessage(platform::MsgIcon::Error, platform::kErrorTitle, text, platform::MsgButtons::Ok, c_.window);
}

void VideoPane::BVidOn_Click() {
    if (videoOn_) {
        VideoOff();
        return;
    }
    // If the device does not connect, flag, caption and buttons remain in the off state.
    if (!c_.capture->ConnectPreview()) return;
    videoOn_ = true;
    c_.BVidOn->SetCaption(QStringLiteral("关闭视频"));
    SetVideoButtons(true);
}

void VideoPane::BVidavi_Click() {
    if (recording_) {
        c_.capture->StopRecording();
        c_.BVidavi->SetCaption(QStringLiteral("开始录像"));
        recording_ = false;
        return;
    }
    core::FileDialogRequest request;
    request.kind = core::FileDialogRequest::Save;
    request.filter = QStringLiteral("视频文件(*.AVI)|*.AVI");
    request.fileName = lastName();
    // Offering the last name and replacing it unasked would lose a recording.
    request.confirmOverwrite = true;
    const QString name = core::ChooseFile(c_.window, request);
    if (name.isEmpty()) return;  // Cancel or no name
    // Remembered before the recording starts, so a name whose start fails is offered again; a
    // cancelled dialog keeps the earlier one.
    lastName() = name;
    c_.capture->AviFileName = name;
    if (!c_.capture->StartRecording()) return;
    c_.BVidavi->SetCaption(QStringLiteral("停止录像"));
    recording_ = true;
}

void VideoPane::Shutdown() {
    // Disconnects even when both flags are off; the captions and buttons are touched only if
    // something was on, so a repeated call changes no control.
    if (c_.capture) c_.capture->Disconnect();
    if (!videoOn_ && !recording_) return;
    videoOn_ = false;
    recording_ = false;
    c_.BVidOn->SetCaption(QStringLiteral("开启视频"));
    c_.BVidavi->SetCaption(QStringLiteral("开始录像"));
    SetVideoButtons(false);
}

}  // namespace imaging
