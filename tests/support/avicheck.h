/*
 * Runs a recorded file through GStreamer's discoverer and copies the findings into a plain struct,
 * so callers hold no GStreamer objects. The struct starts out unreadable and is filled only after
 * a successful discovery, so a failure on the way comes back as the defaults.
 */
#pragma once
#include <QFile>
#include <QSize>
#include <QString>
#include <QUrl>

#include <gst/pbutils/pbutils.h>

// What GStreamer's discoverer reads from a recorded file.
struct AviInfo {
    bool readable = false;
    QString container;
    QSize frameSize;
    quint64 durationNs = 0;
};

inline AviInfo DiscoverAvi(const QString& file) {
    // Repeated gst_init calls are harmless, so each call can make its own.
    gst_init(nullptr, nullptr);
    AviInfo out;
    GError* error = nullptr;
    GstDiscoverer* discoverer = gst_discoverer_new(10 * GST_SECOND, &error);
    if (!discoverer) {
        if (error) g_error_free(error);
        return out;
    }
    const QByteArray uri = QUrl::fromLocalFile(file).toEncoded();
    GstDiscovererInfo* info = gst_discoverer_discover_uri(discoverer, uri.constData(), &error);
    // A failed discovery may set the error and still return an info, so the result code decides
    // below.
    if (error) g_error_free(error);
    if (info && gst_discoverer_info_get_result(info) == GST_DISCOVERER_OK) {
        out.readable = true;
        out.durationNs = gst_discoverer_info_get_duration(info);
        if (GstDiscovererStreamInfo* top = gst_discoverer_info_get_stream_info(info)) {
            if (GstCaps* caps = gst_discoverer_stream_info_get_caps(top)) {
                out.container = QString::fromUtf8(gst_structure_get_name(gst_caps_get_structure(caps, 0)));
                gst_caps_unref(caps);
            }
            gst_discoverer_stream_info_unref(top);
        }
        GList* videos = gst_discoverer_info_get_video_streams(info);
        if (videos) {
            // The first video stream alone gives the size; without one, frameSize stays the
            // invalid QSize(-1, -1).
            auto* video = static_cast<GstDiscovererVideoInfo*>(videos->data);
            out.frameSize = QSize(int(gst_discoverer_video_info_get_width(video)),
                                  int(gst_discoverer_video_info_get_height(video)));
        }
        gst_discoverer_stream_info_list_free(videos);
    }
    if (info) gst_discoverer_info_unref(info);
    g_object_unref(discoverer);
    return out;
}
