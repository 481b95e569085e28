/*
 * Shows a live camera picture through GStreamer and takes stills and AVI recordings from it.
 * ConnectPreview tries sources until Start gets a first frame. The pipeline then splits: one
 * branch keeps the newest frame for painting and stills, the other feeds a separate recorder
 * pipeline while one is attached. Streaming threads and the widget's thread meet under
 * Pipeline::lock, and a recorder has to be detached with Feed(nullptr) before it is destroyed. A
 * timer polls both buses and reports failures by signal.
 */
#include "platform/videocapture.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSaveFile>
#include <QSettings>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

#include <gst/app/gstappsink.h>
#include <gst/app/gstappsrc.h>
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

// Missing entries keep the member defaults, and numbers out of range move to the nearest limit: a
// Width of 5 loads as 16, a Quality of 300 as 100. Text that is no number reads as 0 and so ends
// at the lower limit.
CaptureSettings CaptureSettings::Load() {
    CaptureSettings s;
    QSettings ini(SettingsFile(), QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("capture"));
    s.source = ini.value(QStringLiteral("Source"), s.source).toString();
    s.width = qBound(16, ini.value(QStringLiteral("Width"), s.width).toInt(), kMaxSide);
    s.height = qBound(16, ini.value(QStringLiteral("Height"), s.height).toInt(), kMaxSide);
    // The lower limit of 1 matters beyond the pipeline text, because Start divides by the frame
    // rate.
    s.frameRate = qBound(1, ini.value(QStringLiteral("FrameRate"), s.frameRate).toInt(), 120);
    // Whatever is not "raw" becomes "mjpeg", so later code has two cases to handle.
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

namespace {

// Holds the replacement set by SetVideoDeviceList; while it is unset, VideoDevices asks
// GStreamer's monitor.
VideoDeviceList& deviceList() {
    static VideoDeviceList list;
    return list;
}

// While set, this supplies the source part of the pipeline for every source, the test source
// included.
SourceDescription& sourceDescription() {
    static SourceDescription description;
    return description;
}

void EnsureGStreamer() {
    // The static's initializer runs once, even when several threads get here together, so later
    // calls cost nothing.
    static const bool ready = [] {
        gst_init(nullptr, nullptr);
        return true;
    }();
    Q_UNUSED(ready);
}

// The devices GStreamer's device monitor lists as video sources.
QList<VideoDevice> MonitoredDevices() {
    EnsureGStreamer();
    QList<VideoDevice> devices;
    GstDeviceMonitor* monitor = gst_device_monitor_new();
    gst_device_monitor_add_filter(monitor, "Video/Source", nullptr);
    GList* list = gst_device_monitor_get_devices(monitor);
    for (GList* item = list; item; item = item->next) {
        auto* device = GST_DEVICE(item->data);
        GstStructure* properties = gst_device_get_properties(device);
        QString node;
        // The first property found wins, so api.v4l2.path is preferred to device.path.
        for (const char* key : {"api.v4l2.path", "device.path"}) {
            // The string belongs to the properties structure; decodeName copies it before the
            // structure is freed below.
            if (const char* value = properties ? gst_structure_get_string(properties, key) : nullptr) {
                node = QFile::decodeName(value);
                break;
            }
        }
        if (properties) gst_structure_free(properties);
        gchar* display = gst_device_get_display_name(device);
        const QString name = QString::fromUtf8(display);
        g_free(display);
        const bool listed = std::any_of(devices.cbegin(), devices.cend(), [&](const VideoDevice& d) { return d.id == node; });
        // Devices without a /dev/ path are left out, among them those with neither property, and a
        // node that is listed twice is kept once, under its first name.
        if (node.startsWith(QLatin1String("/dev/")) && !listed)
            devices.append({node, name.isEmpty() ? node : QStringLiteral("%1 (%2)").arg(name, node)});
    }
    // The list holds a reference to each device, so the items are released along with the list.
    g_list_free_full(list, gst_object_unref);
    gst_object_unref(monitor);
    return devices;
}

// The name src is how Start finds the element to set its device on. The decodebin lets cameras
// that deliver compressed frames, such as JPEG, work as well as raw ones.
QString SourceText(const QString& source) {
    if (sourceDescription()) return sourceDescription()(source);
    return source == QLatin1String(CaptureSettings::kTestSource) ? QStringLiteral("videotestsrc is-live=true")
                                                                 : QStringLiteral("v4l2src name=src ! decodebin");
}

// The sources ConnectPreview tries, in turn: the chosen one while it is
// there, else every listed device.
QStringList SourcesToTry(const QString& chosen) {
    // The test source is no device, so it is accepted without asking for the device list.
    if (chosen == QLatin1String(CaptureSettings::kTestSource)) return {chosen};
    const QList<VideoDevice> devices = VideoDevices();
    const bool listed =
        std::any_of(devices.cbegin(), devices.cend(), [&](const VideoDevice& d) { return d.id == chosen; });
    // A path that exists is tried alone even when the monitor does not list it. A chosen camera
    // that is unplugged, neither listed nor present, falls through to the listed devices in their
    // order.
    if (listed || (!chosen.isEmpty() && QFileInfo::exists(chosen))) return {chosen};
    QStringList sources;
    for (const VideoDevice& d : devices) sources << d.id;
    return sources;
}

}  // namespace

QList<VideoDevice> VideoDevices() { return deviceList() ? deviceList()() : MonitoredDevices(); }

void SetVideoDeviceList(VideoDeviceList list) { deviceList() = std::move(list); }

void SetSourceDescription(SourceDescription description) { sourceDescription() = std::move(description); }

// ---------------------------------------------------------------------------
// The pipelines
// ---------------------------------------------------------------------------

namespace {

using Clock = std::chrono::steady_clock;

// Frames a recording may fall behind the disk by before frames are dropped
// from it (the live picture never waits for the disk).
constexpr guint64 kRecorderBacklogBytes = 64u * 1024 * 1024;

// The first error or end of stream on a bus, popped; nullptr when none.
GstMessage* PopTrouble(GstElement* bin) {
    GstBus* bus = gst_element_get_bus(bin);
    // Messages of other types ahead of the match are discarded, which also keeps the bus from
    // filling up.
    GstMessage* msg =
        gst_bus_pop_filtered(bus, static_cast<GstMessageType>(GST_MESSAGE_ERROR | GST_MESSAGE_EOS));
    gst_object_unref(bus);
    return msg;
}

// Accepts nullptr, as after a timeout, and leaves the message to the caller to release.
bool IsNoSpace(GstMessage* msg) {
    if (!msg || GST_MESSAGE_TYPE(msg) != GST_MESSAGE_ERROR) return false;
    GError* error = nullptr;
    gst_message_parse_error(msg, &error, nullptr);
    const bool full = error && g_error_matches(error, GST_RESOURCE_ERROR, GST_RESOURCE_ERROR_NO_SPACE_LEFT);
    if (error) g_error_free(error);
    return full;
}

}  // namespace

// A recording: appsrc, fed with the live picture's frames, into the encoder,
// avimux and the file. Its failures stay inside it.
struct VideoCapture::Recorder {
    GstElement* bin = nullptr;
    GstElement* input = nullptr;  // the appsrc
    QString file;
    bool capsSet = false;
    // Time stamp of the first frame taken, from which the later ones are counted.
    GstClockTime firstPts = GST_CLOCK_TIME_NONE;

    ~Recorder() {
        // The lookup by name gave this reference in addition to the bin's own, so it is released
        // separately.
        if (input) gst_object_unref(input);
        if (bin) {
            // An element has to be in the NULL state before its last reference goes; this also
            // stops the writing thread and closes the file.
            gst_element_set_state(bin, GST_STATE_NULL);
            gst_object_unref(bin);
        }
    }

    // One frame of the live picture, from its streaming thread. A recording
    // that has fallen too far behind drops frames; one that failed takes none.
    void Push(GstSample* sample) {
        // By default an appsrc does not block and goes on queuing past its own limit, so this
        // check is what bounds the memory. 64 MiB is about 48 frames of 1280 x 720 in I420, at
        // 1,382,400 bytes a frame.
        if (gst_app_src_get_current_level_bytes(GST_APP_SRC(input)) > kRecorderBacklogBytes) return;
        GstBuffer* buffer = gst_sample_get_buffer(sample);
        if (!buffer) return;
        // The appsrc starts without a format; it takes the caps of the first sample, before the
        // first buffer goes in.
        if (!capsSet) {
            if (GstCaps* caps = gst_sample_get_caps(sample)) gst_app_src_set_caps(GST_APP_SRC(input), caps);
            capsSet = true;
        }
        GstBuffer* copy = gst_buffer_copy(buffer);  // the memory is shared, the times are ours
        const GstClockTime pts = GST_BUFFER_PTS(buffer);
        if (GST_CLOCK_TIME_IS_VALID(pts)) {
            if (!GST_CLOCK_TIME_IS_VALID(firstPts)) firstPts = pts;
            // Shifts the times so that the file begins at zero: with a first frame at 7.20 s, one
            // at 7.24 s is stamped 0.04 s. A frame stamped before the first gets 0 instead of
            // wrapping round, as the type is unsigned.
            GST_BUFFER_PTS(copy) = pts >= firstPts ? pts - firstPts : 0;
        }
        // A copied decoding time would still count from the preview's start and not match the
        // shifted one.
        GST_BUFFER_DTS(copy) = GST_CLOCK_TIME_NONE;
        // The push takes over the copy's reference, so there is nothing to release here.
        gst_app_src_push_buffer(GST_APP_SRC(input), copy);
    }
};

struct VideoCapture::Pipeline {
    GstElement* bin = nullptr;
    // Target of the repaint requests; not owned, it is the widget that owns this pipeline.
    QWidget* view = nullptr;
    std::chrono::milliseconds freshness{400};  // a frame older than this is not the current one
    // Guards last, lastArrival and recorder, which streaming threads and the widget's thread
    // share.
    std::mutex lock;
    std::condition_variable frameArrived;
    GstSample* last = nullptr;  // the newest frame (BGR), owned
    Clock::time_point lastArrival;
    Recorder* recorder = nullptr;  // fed while set (under lock)
    // True from the posting of a repaint until paintEvent clears it.
    std::atomic<bool> repaintPosted{false};
    // Remembered because PopTrouble takes the message off the bus, so a second look would find
    // nothing.
    bool troubled = false;  // an error or end of stream was seen on the bus

    ~Pipeline() {
        if (bin) {
            // Stopping comes first: it ends the streaming threads, so no callback can touch the
            // members while they are being destroyed.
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
            // The pulled reference moves into last; it is released when the next frame replaces it
            // or in the destructor.
            self->last = sample;
            self->lastArrival = Clock::now();
        }
        self->frameArrived.notify_all();
        // The exchange returns the old value, so a burst of frames posts one repaint until the
        // widget has painted, and the event queue cannot fill up with requests.
        if (!self->repaintPosted.exchange(true)) {
            QWidget* view = self->view;
            // Widgets may be touched only from the GUI thread, hence the queued call. It captures
            // the widget and not the pipeline, which may be gone by the time the call runs.
            QMetaObject::invokeMethod(view, [view] { view->update(); }, Qt::QueuedConnection);
        }
        return GST_FLOW_OK;
    }

    // The frames of the recording branch: handed to the recorder, if any.
    static GstFlowReturn OnRecordSample(GstAppSink* sink, gpointer data) {
        auto* self = static_cast<Pipeline*>(data);
        GstSample* sample = gst_app_sink_pull_sample(sink);
        if (!sample) return GST_FLOW_OK;
        {
            std::lock_guard<std::mutex> guard(self->lock);
            if (self->recorder) self->recorder->Push(sample);
        }
        gst_sample_unref(sample);
        return GST_FLOW_OK;  // whatever became of the recording
    }

    // The newest frame, waiting up to timeoutMs for a first one.
    GstSample* TakeFrame(int timeoutMs) {
        std::unique_lock<std::mutex> guard(lock);
        // With a frame already there the wait ends at once, so a timeout of 0 just looks.
        frameArrived.wait_for(guard, std::chrono::milliseconds(timeoutMs), [this] { return last != nullptr; });
        // The caller gets a reference of its own and must release it; the streaming thread may
        // replace last meanwhile.
        return last ? gst_sample_ref(last) : nullptr;
    }

    // A frame that came no longer than the freshness ago, waiting up to that
    // long for one; nullptr when the frames have stopped.
    GstSample* TakeFreshFrame() {
        const Clock::time_point asked = Clock::now();
        std::unique_lock<std::mutex> guard(lock);
        // The limit is fixed at the moment of asking. With a freshness of 400 ms a frame 300 ms
        // old is returned at once, while one 500 ms old leads to a wait of up to 400 ms for a
        // newer one.
        auto fresh = [&] { return last && lastArrival >= asked - freshness; };
        frameArrived.wait_until(guard, asked + freshness, fresh);
        return fresh() ? gst_sample_ref(last) : nullptr;
    }

    // How long ago the newest frame came.
    Clock::duration Age() {
        // Meaningful only once a frame has come, since lastArrival is not set before; Start lets
        // the watch timer run only after the first frame.
        std::lock_guard<std::mutex> guard(lock);
        return Clock::now() - lastArrival;
    }

    // True once the bus has held an error or an end of stream.
    bool Troubled() {
        if (!troubled) {
            if (GstMessage* msg = PopTrouble(bin)) {
                gst_message_unref(msg);
                troubled = true;
            }
        }
        return troubled;
    }

    // OnRecordSample pushes under this same lock, so when Feed(nullptr) returns, no push is
    // running and none can start. That is what allows the caller to destroy the recorder next.
    void Feed(Recorder* r) {
        std::lock_guard<std::mutex> guard(lock);
        recorder = r;
    }
};

namespace {

// A frame of a sample as a BGR image over the sample's memory (valid while mapped).
struct MappedFrame {
    GstSample* sample = nullptr;
    GstBuffer* buffer = nullptr;
    GstMapInfo map{};
    QImage image;
    // Takes over the caller's reference, nullptr included. When a step fails, image stays null.
    explicit MappedFrame(GstSample* s) : sample(s) {
        if (!sample) return;
        GstVideoInfo info;
        GstCaps* caps = gst_sample_get_caps(sample);
        buffer = gst_sample_get_buffer(sample);
        // Mapping is the last step tested, so a null buffer tells the destructor that nothing is
        // mapped.
        if (!caps || !buffer || !gst_video_info_from_caps(&info, caps) || !gst_buffer_map(buffer, &map, GST_MAP_READ)) {
            buffer = nullptr;
            return;
        }
        // The row stride is passed along because GStreamer pads BGR rows to a multiple of 4 bytes:
        // a width of 322 needs 966 bytes but takes 968. The image uses the mapped memory without
        // copying it.
        image = QImage(map.data, GST_VIDEO_INFO_WIDTH(&info), GST_VIDEO_INFO_HEIGHT(&info),
                       GST_VIDEO_INFO_PLANE_STRIDE(&info, 0), QImage::Format_BGR888);
    }
    ~MappedFrame() {
        // Undone in reverse order: the image points into the mapping, and the sample keeps the
        // mapped buffer alive.
        image = QImage();
        if (buffer) gst_buffer_unmap(buffer, &map);
        if (sample) gst_sample_unref(sample);
    }
};

// The live picture: the source scaled to the chosen size and rate, into a
// tee with two branches that never wait: the frames for the screen and the
// stills, and the frames a recording takes.
QString PreviewText(const CaptureSettings& s, const QString& source) {
    // A full leaky queue throws out its oldest frames, so a slow consumer does not hold up the
    // tee. The frames sink keeps one frame and drops older ones. The recording queue is limited to
    // 4 buffers alone: its byte and time limits are switched off, so large raw frames do not reach
    // them early. Start looks the sinks up by the names frames and record.
    return SourceText(source) +
           QStringLiteral(" ! videoconvert ! videoscale ! videorate ! video/x-raw,width=%1,height=%2,framerate=%3/1"
                          " ! tee name=t"
                          " t. ! queue leaky=downstream max-size-buffers=2 ! videoconvert ! video/x-raw,format=BGR"
                          " ! appsink name=frames max-buffers=1 drop=true sync=false"
                          " t. ! queue leaky=downstream max-size-buffers=4 max-size-bytes=0 max-size-time=0"
                          " ! appsink name=record sync=false")
               .arg(s.width)
               .arg(s.height)
               .arg(s.frameRate);
}

// The input works in time format to match the stamps that Push sets.
QString RecorderText(const CaptureSettings& s) {
    QString text = QStringLiteral("appsrc name=input format=time ! videoconvert ! ");
    text += s.codec == QLatin1String("raw") ? QStringLiteral("video/x-raw,format=I420")
                                            : QStringLiteral("jpegenc quality=%1").arg(s.quality);
    // Without sync the file sink writes frames as they come instead of pacing them by their time
    // stamps.
    return text + QStringLiteral(" ! avimux ! filesink name=file sync=false");
}

GstElement* Launch(const QString& text) {
    GError* error = nullptr;
    GstElement* bin = gst_parse_launch(text.toUtf8().constData(), &error);
    // The parser can report an error and still return a partly built pipeline; that counts as a
    // failure and is released.
    if (error) {
        g_error_free(error);
        if (bin) gst_object_unref(bin);
        return nullptr;
    }
    return bin;
}

// The name must occur in the text given to Launch, as the lookup result is used unchecked. The
// callback runs on a streaming thread, and data has to outlive the sink's activity.
void SetCallback(GstElement* bin, const char* name, GstFlowReturn (*callback)(GstAppSink*, gpointer), gpointer data) {
    GstElement* sink = gst_bin_get_by_name(GST_BIN(bin), name);
    GstAppSinkCallbacks callbacks{};
    callbacks.new_sample = callback;
    gst_app_sink_set_callbacks(GST_APP_SINK(sink), &callbacks, data, nullptr);
    gst_object_unref(sink);
}

}  // namespace

VideoCapture::VideoCapture(QWidget* parent) : QWidget(parent) {
    // paintEvent covers the whole rectangle, so Qt can skip erasing the background, which would
    // flicker between frames.
    setAttribute(Qt::WA_OpaquePaintEvent);
    EnsureGStreamer();
    watch_.setInterval(200);
    connect(&watch_, &QTimer::timeout, this, &VideoCapture::Watch);
}

VideoCapture::~VideoCapture() {
    watch_.stop();
    // Still waits for the AVI to be completed, but sends no signal out of a widget being
    // destroyed.
    FinishRecording(false);
    pipeline_.reset();
}

// Builds everything in a local Pipeline and stores it once a frame has arrived. The early returns
// after its creation destroy it, which stops the bin and frees the device for another attempt.
bool VideoCapture::Start(const QString& source) {
    const CaptureSettings s = CaptureSettings::Load();
    GstElement* bin = Launch(PreviewText(s, source));
    if (!bin) return false;
    auto p = std::make_unique<Pipeline>();
    p->bin = bin;
    p->view = this;
    // Four frame intervals, but no less than 400 ms: 25 frames a second give 160 and so 400, while
    // 2 a second give 2000.
    p->freshness = std::chrono::milliseconds(qMax(400, 4 * 1000 / s.frameRate));
    // Outside names go in as properties, never into the pipeline's text.
    if (GstElement* src = gst_bin_get_by_name(GST_BIN(bin), "src")) {
        // A source text set from outside may name another kind of element src, one without a
        // device property.
        if (g_object_class_find_property(G_OBJECT_GET_CLASS(src), "device"))
            g_object_set(src, "device", QFile::encodeName(source).constData(), nullptr);
        gst_object_unref(src);
    }
    // Set before the pipeline plays, so that the first frame is not missed. The raw pointer stays
    // valid when ownership moves to pipeline_ below, because the object itself does not move.
    SetCallback(bin, "frames", &Pipeline::OnSample, p.get());
    SetCallback(bin, "record", &Pipeline::OnRecordSample, p.get());

    if (gst_element_set_state(bin, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE) return false;
    GstState state = GST_STATE_NULL;
    // The state change can go on in the background, so its result is awaited for up to 5 seconds.
    // Running out of time is no failure here; the wait for a frame decides.
    if (gst_element_get_state(bin, &state, nullptr, 5 * GST_SECOND) == GST_STATE_CHANGE_FAILURE || p->Troubled())
        return false;
    // A live source that gives no frame is not connected.
    GstSample* first = p->TakeFrame(5000);
    // Checked again, as an error may have been posted while the frame was awaited.
    if (!first || p->Troubled()) {
        if (first) gst_sample_unref(first);
        return false;
    }
    gst_sample_unref(first);
    pipeline_ = std::move(p);
    source_ = source;
    lost_ = false;
    watch_.start();
    return true;
}

bool VideoCapture::ConnectPreview() {
    if (pipeline_) return true;
    bool ok = false;
    // A silent source can take about ten seconds, 5 for the state and 5 for the frame, before the
    // next one is tried.
    for (const QString& source : SourcesToTry(CaptureSettings::Load().source))
        if ((ok = Start(source))) break;
    update();
    return ok;
}

bool VideoCapture::StartRecording() {
    // Needs a connected source that is not lost, no recording in progress and a file name.
    if (!pipeline_ || recorder_ || lost_ || AviFileName.isEmpty()) return false;
    // The settings are read at this point, so a changed codec or quality applies from the next
    // recording on.
    GstElement* bin = Launch(RecorderText(CaptureSettings::Load()));
    if (!bin) return false;
    auto r = std::make_unique<Recorder>();
    r->bin = bin;
    r->file = AviFileName;
    // The recorder keeps this reference and releases it in its destructor.
    r->input = gst_bin_get_by_name(GST_BIN(bin), "input");
    GstElement* file = gst_bin_get_by_name(GST_BIN(bin), "file");
    g_object_set(file, "location", QFile::encodeName(AviFileName).constData(), nullptr);
    gst_object_unref(file);
    // The file is opened here: a path that cannot be written fails at once.
    if (gst_element_set_state(bin, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE) return false;
    // Catches an error that reached the bus although the state change did not report failure.
    if (GstMessage* msg = PopTrouble(bin)) {
        gst_message_unref(msg);
        return false;
    }
    recorder_ = std::move(r);
    // Feeding starts last, when the recorder's pipeline is already running and recorder_ owns it.
    pipeline_->Feed(recorder_.get());
    return true;
}

// Blocks the calling thread until the file is complete, for at most 10 seconds. Does nothing
// without a recording, so the other members may call it freely.
void VideoCapture::FinishRecording(bool report) {
    if (!recorder_) return;
    // Detached before the end of stream, so that no frame is pushed after it.
    if (pipeline_) pipeline_->Feed(nullptr);
    // Moving it out clears recorder_, so a receiver of RecordingFailed finds no recording in
    // progress and may start a new one.
    std::unique_ptr<Recorder> r = std::move(recorder_);
    // End of stream and a wait for it: the AVI's index and header are written.
    gst_app_src_end_of_stream(GST_APP_SRC(r->input));
    GstBus* bus = gst_element_get_bus(r->bin);
    // A timeout returns nullptr and counts as a failure, since the index may not have been
    // written.
    GstMessage* msg = gst_bus_timed_pop_filtered(bus, 10 * GST_SECOND,
                                                 static_cast<GstMessageType>(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
    gst_object_unref(bus);
    const bool failed = !msg || GST_MESSAGE_TYPE(msg) == GST_MESSAGE_ERROR;
    const bool full = IsNoSpace(msg);
    if (msg) gst_message_unref(msg);
    // Copied out, because the name goes away with the recorder while the signal has to wait until
    // the file is closed.
    const QString file = r->file;
    r.reset();  // the file is closed
    if (failed && report) emit RecordingFailed(file, full);
}

void VideoCapture::StopRecording() { FinishRecording(true); }

// Also the way back after a lost source: ConnectPreview does nothing while a pipeline exists, and
// a loss noticed by Watch leaves it in place.
void VideoCapture::Disconnect() {
    watch_.stop();
    FinishRecording(true);
    pipeline_.reset();
    source_.clear();
    lost_ = false;
    update();
}

bool VideoCapture::GrabStill() {
    if (!pipeline_ || lost_ || pipeline_->Troubled()) return false;
    // May block for up to the freshness time. The last picture from before a stall is not used as
    // a still.
    MappedFrame frame(pipeline_->TakeFreshFrame());
    return WriteBmp24(frame.image, StillFileName);
}

// Runs every 200 ms and looks at the recording first; its failure ends the recording alone, and
// the live picture goes on.
void VideoCapture::Watch() {
    if (!pipeline_) return;
    if (recorder_) {
        if (GstMessage* msg = PopTrouble(recorder_->bin)) {
            const bool full = IsNoSpace(msg);
            gst_message_unref(msg);
            // Detached before the reset below, or a streaming thread could push into a destroyed
            // recorder.
            pipeline_->Feed(nullptr);
            const QString file = recorder_->file;
            recorder_.reset();
            // Sent after the reset, so the file is closed and a receiver may start another
            // recording.
            emit RecordingFailed(file, full);
            if (!pipeline_) return;  // a receiver disconnected meanwhile
        }
    }
    // Keeps a loss from being reported again at every tick.
    if (lost_) return;
    // Two signs of a loss: a message on the bus, or frames that stop without one, as when a driver
    // hangs.
    if (pipeline_->Troubled() || pipeline_->Age() > std::chrono::milliseconds(kStalledMs)) {
        // Set before the signal, so a receiver already sees the lost state. The pipeline stays,
        // and paintEvent goes on showing the last frame.
        lost_ = true;
        emit SourceLost();
    }
}

void VideoCapture::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!pipeline_) {
        painter.fillRect(rect(), Qt::black);
        return;
    }
    // Cleared before the frame is taken: a frame arriving from here on posts a new repaint.
    // Cleared afterwards, that request could be swallowed and the newer frame would not be shown
    // until the next one.
    pipeline_->repaintPosted = false;
    // No waiting here, since that would hold up the GUI thread.
    MappedFrame frame(pipeline_->TakeFrame(0));
    // A frame is otherwise stretched over the whole widget, whatever its proportions.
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
        // The form goes into the column before the buttons, so rows added later still appear above
        // them.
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
    // T needs a constructor that takes a parent widget; the dialog then owns the field, and
    // callers read it after exec() while the dialog is still alive.
    template <class T>
    T* Add(const char* name, const QString& caption) {
        auto* field = new T(this);
        field->setObjectName(QString::fromLatin1(name));
        auto* label = new QLabel(caption, this);
        // The buddy makes the letter after & in the caption a shortcut that moves the focus to the
        // field.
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
    list->addItem(QStringLiteral("自动(第一个可用的设备)"), QString());
    for (const VideoDevice& device : VideoDevices()) list->addItem(device.name, device.id);
    // A saved device that is unplugged now is still offered, so pressing OK without a change does
    // not replace it. The test source is excepted because it is added below anyway.
    if (list->findData(s.source) < 0 && s.source != QLatin1String(CaptureSettings::kTestSource))
        list->addItem(s.source, s.source);
    list->addItem(QStringLiteral("测试图像"), QString::fromLatin1(CaptureSettings::kTestSource));
    list->setCurrentIndex(qMax(0, list->findData(s.source)));
    // Cancel leaves both the settings file and the running picture alone.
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
    // A size from the settings file that is not in the table, such as 400 x 300, gets an entry of
    // its own, so the lookup below finds a match.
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

// Rebuilds the live picture from the saved choices. During a recording it is left running, because
// the recorder takes its caps once, from the first frame, and a new frame size would not fit them.
void VideoCapture::ApplyChangedChoices() {
    if (!pipeline_ || recorder_) return;  // taken at the next connection
    watch_.stop();
    // The old pipeline has to go first: ConnectPreview returns at once while one exists, and the
    // device would still be in use.
    pipeline_.reset();
    source_.clear();
    if (ConnectPreview()) return;
    // The new choice gives no picture: the live picture is gone.
    lost_ = true;
    emit SourceLost();
}

}  // namespace platform
