#pragma once
#include <QObject>
#include <QString>

class QWidget;
namespace platform {
class Qvbotton;
class VideoCapture;
}  // namespace platform

namespace imaging {

// The editor's controls of the video page.
struct VideoControls {
    QWidget* window = nullptr;  // parent of the file dialog
    platform::VideoCapture* capture = nullptr;  // QvVFW1
    platform::Qvbotton* BVidOn = nullptr;
    platform::Qvbotton* BVidForm = nullptr;
    platform::Qvbotton* BVidSet = nullptr;
    platform::Qvbotton* Bcodec = nullptr;
    platform::Qvbotton* BVidavi = nullptr;
    platform::Qvbotton* BVidCapture = nullptr;
};

// Live video and recording on the editor's video page: the five video
// buttons and the capture button they switch. videoOn is the editor's
// VideoOn; the pane keeps Recording.
class VideoPane : public QObject {
    Q_OBJECT
public:
    VideoPane(const VideoControls& controls, bool& videoOn, QObject* parent);

    bool Recording() const { return recording_; }

    void BVidOn_Click();   // video on or off
    void BVidavi_Click();  // start or stop a recording
    // Ends a recording and releases the device; the video page is off. Run
    // when the editor closes and before its controls are built again.
    void Shutdown();

private:
    void SetVideoButtons(bool on);
    // Disconnects and shows the video as off, as BVidOn does while on.
    void VideoOff();
    // The source failed or stopped sending: the video goes off, and says so.
    void SourceLost();
    // A recording could not be written: it has ended, the live picture goes on.
    void RecordingFailed(const QString& file, bool diskFull);

    VideoControls c_;
    bool& videoOn_;
    bool recording_ = false;
};

// The name the AVI dialog offers: the last one chosen in this run.
QString LastRecordingName();

}  // namespace imaging
