#pragma once
#include <QString>
#include <QStringList>
#include <QWidget>
#include <memory>

namespace platform {

// The capture control's choices, kept between runs in capture.ini in the
// program folder (the three dialogs edit them).
struct CaptureSettings {
    static constexpr const char* kTestSource = "test";  // GStreamer's test picture
    QString source = QStringLiteral("/dev/video0");     // a V4L2 device, or kTestSource
    int width = 640, height = 480, frameRate = 25;
    QString codec = QStringLiteral("mjpeg");            // "mjpeg" (Motion-JPEG) or "raw" (uncompressed I420)
    int quality = 85;                                   // Motion-JPEG quality, 1..100

    static CaptureSettings Load();
    void Save() const;
};

// The V4L2 capture devices present (/dev/video*), sorted.
QStringList VideoDevices();

// The video capture control QvVFW1: a live picture from a V4L2 device (or the
// test source), still frames as 24-bit BMP files and AVI recordings, on
// GStreamer. Destroying it ends a running recording (its file complete) and
// releases the device.
class VideoCapture : public QWidget {
    Q_OBJECT
public:
    explicit VideoCapture(QWidget* parent = nullptr);
    ~VideoCapture() override;

    QString AviFileName;    // the file the next StartRecording records into
    QString StillFileName;  // the BMP file the next GrabStill writes

    // Connects the chosen source and shows its live picture; false (nothing
    // shown) when the device is missing, busy or fails.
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
    // an existing file; false when there is no frame or it cannot be written.
    bool GrabStill();
    // The source, format and compression dialogs; their choices are saved,
    // and a changed source or format reconnects a live picture that is not
    // being recorded.
    void ShowSourceDialog();
    void ShowFormatDialog();
    void ShowCompressionDialog();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Pipeline;
    std::unique_ptr<Pipeline> pipeline_;
    bool recording_ = false;
    bool Start(bool record);
    void Stop(bool finishRecording);
    void ApplyChangedChoices();
};

}  // namespace platform
