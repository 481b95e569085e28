#include "platform/videocapture.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSaveFile>
#include <QSettings>
#include <QSpinBox>
#include <QVBoxLayout>

#include <atomic>
#include <condition_variable>
#include <mutex>

#include <gst/app/gstappsink.h>
#include <gst/gst.h>
#include <gst/video/video.h>

#include "platform/bmpfile.h"
#include "platform/programfolder.h"

namespace platform {

// ---------------------------------------------------------------------------
// Choices
// ---------------------------------------------------------------------------

namespace {

QString SettingsFile() { return ProgramPath(QStringLiteral("capture.ini")); }

constexpr int kMaxSide = 8192;

}  // namespace

CaptureSettings CaptureSettings::Load() {
    CaptureSettings s;
    QSettings ini(SettingsFile(), QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("capture"));
    s.source = ini.value(QStringLiteral("Source"), s.source).toString();
    s.width = qBound(16, ini.value(QStringLiteral("Width"), s.width).toInt(), kMaxSide);
    s.height = qBound(16, ini.value(QStringLiteral("Height"), s.height).toInt(), kMaxSide);
    s.frameRate = qBound(1, ini.value(QStringLiteral("FrameRate"), s.frameRate).toInt(), 120);
    s.codec = ini.value(QStringLiteral("Codec"), s.codec).toString() == QLatin1String("raw") ? QStringLiteral("raw")
                                                                                            : QStringLiteral("mjpeg");
    s.quality = qBound(1, ini.value(QStringLiteral("Quality"), s.quality).toInt(), 100);
    return s;
}

void CaptureSettings::Save() const {
    QSettings ini(SettingsFile(), QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("capture"));
    ini.setValue(QStringLiteral("Source"), source);
    ini.setValue(QStringLiteral("Width"), width);
    ini.setValue(QStringLiteral("Height"), height);
    ini.setValue(QStringLiteral("FrameRate"), frameRate);
    ini.setValue(QStringLiteral("Codec"), codec);
    ini.setValue(QStringLiteral("Quality"), quality);
    ini.endGroup();
    ini.sync();
}

QStringList VideoDevices() {
    QStringList devices;
    for (const QString& name : QDir(QStringLiteral("/dev")).entryList({QStringLiteral("video*")}, QDir::System))
        devices << QStringLiteral("/dev/") + name;
    devices.sort();
    return devices;
}

// ---------------------------------------------------------------------------
// The pipeline
// ---------------------------------------------------------------------------

struct VideoCapture::Pipeline {
    GstElement* bin = nullptr;
    QWidget* view = nullptr;
    std::mutex lock;
    std::condition_variable frameArrived;
    GstSample* last = nullptr;  // the newest frame (BGR), owned
    std::atomic<bool> repaintPosted{false};

    ~Pipeline() {
        if (bin) {
            gst_element_set_state(bin, GST_STATE_NULL);
            gst_object_unref(bin);
        }
        if (last) gst_sample_unref(last);
    }

    static GstFlowReturn OnSample(GstAppSink* sink, gpointer data) {
        auto* self = static_cast<Pipeline*>(data);
        GstSample* sample = gst_app_sink_pull_sample(sink);
        if (!sample) return GST_FLOW_OK;
        {
            std::lock_guard<std::mutex> guard(self->lock);
            if (self->last) gst_sample_unref(self->last);
            self->last = sample;
        }
        self->frameArrived.notify_all();
        if (!self->repaintPosted.exchange(true)) {
            QWidget* view = self->view;
            QMetaObject::invokeMethod(view, [view] { view->update(); }, Qt::QueuedConnection);
        }
        return GST_FLOW_OK;
    }

    // The newest frame, waiting up to timeoutMs for a first one.
    GstSample* TakeFrame(int timeoutMs) {
        std::unique_lock<std::mutex> guard(lock);
        frameArrived.wait_for(guard, std::chrono::milliseconds(timeoutMs), [this] { return last != nullptr; });
        return last ? gst_sample_ref(last) : nullptr;
    }

    // True when the bus holds an error.
    bool HasError() {
        GstBus* bus = gst_element_get_bus(bin);
        GstMessage* msg = gst_bus_pop_filtered(bus, GST_MESSAGE_ERROR);
        gst_object_unref(bus);
        if (!msg) return false;
        gst_message_unref(msg);
        return true;
    }

    // Sends end-of-stream and waits until every sink has it (the AVI's index
    // and header then are written).
    void Finish() {
        gst_element_send_event(bin, gst_event_new_eos());
        GstBus* bus = gst_element_get_bus(bin);
        GstMessage* msg = gst_bus_timed_pop_filtered(bus, 10 * GST_SECOND,
                                                     static_cast<GstMessageType>(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
        if (msg) gst_message_unref(msg);
        gst_object_unref(bus);
    }
};

namespace {

void EnsureGStreamer() {
    static const bool ready = [] {
        gst_init(nullptr, nullptr);
        return true;
    }();
    Q_UNUSED(ready);
}

// A frame of a sample as a BGR image over the sample's memory (valid while mapped).
struct MappedFrame {
    GstSample* sample = nullptr;
    GstBuffer* buffer = nullptr;
    GstMapInfo map{};
    QImage image;
    explicit MappedFrame(GstSample* s) : sample(s) {
        if (!sample) return;
        GstVideoInfo info;
        GstCaps* caps = gst_sample_get_caps(sample);
        buffer = gst_sample_get_buffer(sample);
        if (!caps || !buffer || !gst_video_info_from_caps(&info, caps) || !gst_buffer_map(buffer, &map, GST_MAP_READ)) {
            buffer = nullptr;
            return;
        }
        image = QImage(map.data, GST_VIDEO_INFO_WIDTH(&info), GST_VIDEO_INFO_HEIGHT(&info),
                       GST_VIDEO_INFO_PLANE_STRIDE(&info, 0), QImage::Format_BGR888);
    }
    ~MappedFrame() {
        image = QImage();
        if (buffer) gst_buffer_unmap(buffer, &map);
        if (sample) gst_sample_unref(sample);
    }
};

QString PipelineText(const CaptureSettings& s, bool record) {
    QString text = s.source == QLatin1String(CaptureSettings::kTestSource)
                       ? QStringLiteral("videotestsrc name=src is-live=true")
                       : QStringLiteral("v4l2src name=src ! decodebin");
    text += QStringLiteral(" ! videoconvert ! videoscale ! videorate ! video/x-raw,width=%1,height=%2,framerate=%3/1"
                           " ! tee name=t"
                           " t. ! queue leaky=downstream max-size-buffers=2 ! videoconvert ! video/x-raw,format=BGR"
                           " ! appsink name=frames max-buffers=1 drop=true sync=false")
                .arg(s.width)
                .arg(s.height)
                .arg(s.frameRate);
    if (record) {
        text += QStringLiteral(" t. ! queue max-size-buffers=0 max-size-bytes=0 max-size-time=0 ! videoconvert ! ");
        text += s.codec == QLatin1String("raw") ? QStringLiteral("video/x-raw,format=I420")
                                                : QStringLiteral("jpegenc quality=%1").arg(s.quality);
        text += QStringLiteral(" ! avimux ! filesink name=file sync=false");
    }
    return text;
}

}  // namespace

VideoCapture::VideoCapture(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    EnsureGStreamer();
}

VideoCapture::~VideoCapture() { Disconnect(); }

bool VideoCapture::Start(bool record) {
    Stop(false);
    const CaptureSettings s = CaptureSettings::Load();
    GError* error = nullptr;
    GstElement* bin = gst_parse_launch(PipelineText(s, record).toUtf8().constData(), &error);
    if (error) {
        g_error_free(error);
        if (bin) gst_object_unref(bin);
        return false;
    }
    auto p = std::make_unique<Pipeline>();
    p->bin = bin;
    p->view = this;
    // Outside names go in as properties, never into the pipeline's text.
    if (s.source != QLatin1String(CaptureSettings::kTestSource)) {
        GstElement* src = gst_bin_get_by_name(GST_BIN(bin), "src");
        g_object_set(src, "device", QFile::encodeName(s.source).constData(), nullptr);
        gst_object_unref(src);
    }
    if (record) {
        GstElement* file = gst_bin_get_by_name(GST_BIN(bin), "file");
        g_object_set(file, "location", QFile::encodeName(AviFileName).constData(), nullptr);
        gst_object_unref(file);
    }
    GstElement* sink = gst_bin_get_by_name(GST_BIN(bin), "frames");
    GstAppSinkCallbacks callbacks{};
    callbacks.new_sample = &Pipeline::OnSample;
    gst_app_sink_set_callbacks(GST_APP_SINK(sink), &callbacks, p.get(), nullptr);
    gst_object_unref(sink);

    if (gst_element_set_state(bin, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE) return false;
    GstState state = GST_STATE_NULL;
    if (gst_element_get_state(bin, &state, nullptr, 5 * GST_SECOND) == GST_STATE_CHANGE_FAILURE || p->HasError())
        return false;
    // A live source that gives no frame is not connected.
    GstSample* first = p->TakeFrame(5000);
    if (!first || p->HasError()) {
        if (first) gst_sample_unref(first);
        return false;
    }
    gst_sample_unref(first);
    pipeline_ = std::move(p);
    recording_ = record;
    return true;
}

void VideoCapture::Stop(bool finishRecording) {
    if (!pipeline_) return;
    if (recording_ && finishRecording) pipeline_->Finish();
    pipeline_.reset();
    recording_ = false;
}

bool VideoCapture::ConnectPreview() {
    if (pipeline_) return true;
    const bool ok = Start(false);
    update();
    return ok;
}

bool VideoCapture::StartRecording() {
    if (!pipeline_ || recording_ || AviFileName.isEmpty()) return false;
    if (Start(true)) return true;
    Start(false);  // the live picture goes on without a recording
    return false;
}

void VideoCapture::StopRecording() {
    if (!pipeline_ || !recording_) return;
    Stop(true);
    Start(false);
}

void VideoCapture::Disconnect() {
    Stop(true);
    update();
}

bool VideoCapture::GrabStill() {
    if (!pipeline_) return false;
    MappedFrame frame(pipeline_->TakeFrame(2000));
    return WriteBmp24(frame.image, StillFileName);
}

void VideoCapture::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!pipeline_) {
        painter.fillRect(rect(), Qt::black);
        return;
    }
    pipeline_->repaintPosted = false;
    MappedFrame frame(pipeline_->TakeFrame(0));
    if (frame.image.isNull()) painter.fillRect(rect(), Qt::black);
    else painter.drawImage(rect(), frame.image);
}

// ---------------------------------------------------------------------------
// The three dialogs
// ---------------------------------------------------------------------------

namespace {

// A small modal dialog: a form of fields over OK and Cancel.
class ChoiceDialog : public QDialog {
public:
    ChoiceDialog(QWidget* parent, const char* name, const QString& title) : QDialog(parent) {
        setObjectName(QString::fromLatin1(name));
        setWindowTitle(title);
        auto* column = new QVBoxLayout(this);
        form = new QFormLayout;
        column->addLayout(form);
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
        buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("ButtnOK"));
        buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("确定"));
        buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("ButtnCancel"));
        buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        column->addWidget(buttons);
    }
    template <class T>
    T* Add(const char* name, const QString& caption) {
        auto* field = new T(this);
        field->setObjectName(QString::fromLatin1(name));
        auto* label = new QLabel(caption, this);
        label->setBuddy(field);
        form->addRow(label, field);
        return field;
    }
    QFormLayout* form;
};

struct FrameSize { int width, height; };
constexpr FrameSize kFrameSizes[] = {{320, 240}, {640, 480}, {720, 576}, {800, 600},
                                     {1024, 768}, {1280, 720}, {1280, 1024}, {1920, 1080}};

}  // namespace

void VideoCapture::ShowSourceDialog() {
    CaptureSettings s = CaptureSettings::Load();
    ChoiceDialog dialog(this, "VideoSourceDialog", QStringLiteral("视频源"));
    auto* list = dialog.Add<QComboBox>("SourceList", QStringLiteral("视频设备(&D):"));
    for (const QString& device : VideoDevices()) list->addItem(device, device);
    if (list->findData(s.source) < 0 && s.source != QLatin1String(CaptureSettings::kTestSource))
        list->addItem(s.source, s.source);
    list->addItem(QStringLiteral("测试图像"), QString::fromLatin1(CaptureSettings::kTestSource));
    list->setCurrentIndex(qMax(0, list->findData(s.source)));
    if (dialog.exec() != QDialog::Accepted) return;
    s.source = list->currentData().toString();
    s.Save();
    ApplyChangedChoices();
}

void VideoCapture::ShowFormatDialog() {
    CaptureSettings s = CaptureSettings::Load();
    ChoiceDialog dialog(this, "VideoFormatDialog", QStringLiteral("视频格式"));
    auto* sizes = dialog.Add<QComboBox>("FrameSizeList", QStringLiteral("图像大小(&S):"));
    for (const FrameSize& f : kFrameSizes)
        sizes->addItem(QStringLiteral("%1 x %2").arg(f.width).arg(f.height), QSize(f.width, f.height));
    if (sizes->findData(QSize(s.width, s.height)) < 0)
        sizes->addItem(QStringLiteral("%1 x %2").arg(s.width).arg(s.height), QSize(s.width, s.height));
    sizes->setCurrentIndex(sizes->findData(QSize(s.width, s.height)));
    auto* rate = dialog.Add<QSpinBox>("FrameRate", QStringLiteral("帧率(&R):"));
    rate->setRange(1, 120);
    rate->setValue(s.frameRate);
    if (dialog.exec() != QDialog::Accepted) return;
    const QSize size = sizes->currentData().toSize();
    s.width = size.width();
    s.height = size.height();
    s.frameRate = rate->value();
    s.Save();
    ApplyChangedChoices();
}

void VideoCapture::ShowCompressionDialog() {
    CaptureSettings s = CaptureSettings::Load();
    ChoiceDialog dialog(this, "VideoCompressionDialog", QStringLiteral("视频压缩"));
    auto* codec = dialog.Add<QComboBox>("CodecList", QStringLiteral("压缩程序(&C):"));
    codec->addItem(QStringLiteral("Motion JPEG"), QStringLiteral("mjpeg"));
    codec->addItem(QStringLiteral("不压缩"), QStringLiteral("raw"));
    codec->setCurrentIndex(qMax(0, codec->findData(s.codec)));
    auto* quality = dialog.Add<QSpinBox>("Quality", QStringLiteral("压缩质量(&Q):"));
    quality->setRange(1, 100);
    quality->setValue(s.quality);
    if (dialog.exec() != QDialog::Accepted) return;
    s.codec = codec->currentData().toString();
    s.quality = quality->value();
    s.Save();  // the next recording uses it
}

void VideoCapture::ApplyChangedChoices() {
    if (!pipeline_ || recording_) return;  // taken at the next connection
    Start(false);
    update();
}

}  // namespace platform
