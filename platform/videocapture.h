#pragma once
#include <QList>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

namespace platform {

// The capture control's choices, kept between runs in capture.ini in the
// program folder (the three dialogs edit them).
struct CaptureSettings {
    static constexpr const char* kTestSource = "test";  // GStreamer's test picture
    QString source;  // a V4L2 device, kTestSource, or empty: the first device that opens
    int width = 640, height = 480, frameRate = 25;
    QString codec = QStringLiteral("mjpeg");            // "mjpeg" (Motion-JPEG) or "raw" (uncompressed I420)
    int quality = 85;                                   // Motion-JPEG quality, 1..100

    static CaptureSettings Load();
    void Save() const;
};

// A video capture device: its node, which is what capture.ini keeps, and
// the name it is shown by.
struct VideoDevice {
    QString id;
    QString name;
};
// The video capture devices present, in the order GStreamer's device
// monitor lists them (V4L2 devices: their nodes).
QList<VideoDevice> VideoDevices();
using VideoDeviceList = std::function<QList<VideoDevice>()>;
void SetVideoDeviceList(VideoDeviceList list);  // empty list function: the device monitor

// The GStreamer description of the source element for a source: v4l2src
// (its device set as a property, never in the text) or videotestsrc. Tests
// put in sources of their own (one that fails or stops after some frames).
using SourceDescription = std::function<QString(const QString& source)>;
void SetSourceDescription(SourceDescription description);  // empty: the two above

// The video capture control QvVFW1: a live picture from a V4L2 device (or the
// test source), still frames as 24-bit BMP files and AVI recordings, on
// GStreamer. A recording runs in a pipeline of its own fed from the live
// one, so that its failure (a full disk) ends the recording alone. Destroying
// the control ends a running recording (its file complete) and releases the
// device.
class VideoCapture : public QWidget {
    Q_OBJECT
public:
    explicit VideoCapture(QWidget* parent = nullptr);
    ~VideoCapture() override;

    QString AviFileName;    // the file the next StartRecording records into
    QString StillFileName;  // the BMP file the next GrabStill writes

    // Connects the chosen source and shows its live picture; false (nothing
    // shown) when the device is busy or fails. Without a chosen source, or
    // when the chosen device is gone, the first listed device that opens.
    bool ConnectPreview();
    // Starts recording the live picture into AviFileName (Motion-JPEG or the
    // chosen codec); returns at once. False when not connected or the file
    // cannot be written.
    bool StartRecording();
    // Ends the recording; its file is complete. The live picture goes on.
    void StopRecording();
    // Stops the live picture, ends a running recording and releases the device.
    void Disconnect();
    // Writes the current frame to StillFileName as a 24-bit BMP, replacing
    // an existing file; false when the source has failed or stopped, when no
    // frame has come for a few frame intervals, or the file cannot be
    // written. A frame kept from before is never written.
    bool GrabStill();
    // The source, format and compression dialogs; their choices are saved,
    // and a changed source or format reconnects a live picture that is not
    // being recorded.
    void ShowSourceDialog();
    void ShowFormatDialog();
    void ShowCompressionDialog();

    // The source the live picture comes from while connected.
    QString Source() const { return source_; }
    // No frame for this long and the source counts as stopped.
    static constexpr int kStalledMs = 3000;

signals:
    // The source failed or stopped sending while connected (once a
    // connection); the control stays connected until Disconnect.
    void SourceLost();
    // A recording could not be written and has ended; the live picture goes
    // on. diskFull: the disk has no space left.
    void RecordingFailed(const QString& file, bool diskFull);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Pipeline;
    struct Recorder;
    std::unique_ptr<Pipeline> pipeline_;
    std::unique_ptr<Recorder> recorder_;
    QString source_;
    bool lost_ = false;
    QTimer watch_;  // looks at both pipelines' buses and the frames' age
    bool Start(const QString& source);
    // Ends the recording, its file complete; reports a failure when asked.
    void FinishRecording(bool report);
    void Watch();
    void ApplyChangedChoices();
};

}  // namespace platform
