/*
 * Encodes a DIB section as a JPEG file through libjpeg and replaces the target only after
 * encoding, flushing and closing have succeeded. A fatal libjpeg error jumps back to the setjmp of
 * the running step, which returns a code, and SaveDibAsJpeg throws that code as a JpegWriterError.
 * The data go to a temporary file beside the target, which is then renamed over it. A caller gets
 * true or an exception, never false.
 */
#include "imaging/jpegwriter.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <csetjmp>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <jpeglib.h>

#include "imaging/dibsection.h"

namespace imaging {

namespace {

std::atomic<int> g_failInit{0};

// base must stay the first member: libjpeg keeps only a pointer to it, which OnJpegError casts
// back to the whole structure.
struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

// libjpeg requires that this handler does not return. The jump runs no destructors, so code
// between setjmp and the libjpeg calls must not hold objects that need them.
[[noreturn]] void OnJpegError(j_common_ptr cinfo) {
    auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
    std::longjmp(err->jump, 1);
}

void OnJpegMessage(j_common_ptr) {}  // warnings are not shown

// 0 when the initialisation worked, else its code; the context is then unusable.
int InitCompress(jpeg_compress_struct* cinfo, ErrorManager* err) {
    cinfo->err = jpeg_std_error(&err->base);
    err->base.error_exit = OnJpegError;
    err->base.output_message = OnJpegMessage;
    if (setjmp(err->jump)) return err->base.msg_code ? err->base.msg_code : 1;
    jpeg_create_compress(cinfo);
    return 0;
}

// Encodes into the open file; 0 or the encoder's code. The rows are handed
// to the encoder straight from the section, top picture row first.
int Encode(jpeg_compress_struct* cinfo, ErrorManager* err, const cDIBSection& section, std::FILE* out, int quality) {
    // The jump point of InitCompress became invalid when that function returned, so a new one is
    // set before the first libjpeg call here.
    if (setjmp(err->jump)) {
        const int code = err->base.msg_code ? err->base.msg_code : 1;
        jpeg_abort_compress(cinfo);
        return code;
    }
    jpeg_stdio_dest(cinfo, out);
    cinfo->image_width = static_cast<JDIMENSION>(section.Width());
    cinfo->image_height = static_cast<JDIMENSION>(section.Height());
    cinfo->input_components = 3;
    cinfo->in_color_space = JCS_EXT_BGR;
    // Needs in_color_space already set, because it derives the file's colour space from it.
    jpeg_set_defaults(cinfo);
    // Quality is brought into 1 to 100: 0 becomes 1 and 150 becomes 100.
    jpeg_set_quality(cinfo, quality < 1 ? 1 : (quality > 100 ? 100 : quality), TRUE);
    jpeg_start_compress(cinfo, TRUE);
    while (cinfo->next_scanline < cinfo->image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(section.PictureRow(static_cast<int>(cinfo->next_scanline)));
        jpeg_write_scanlines(cinfo, &row, 1);
    }
    jpeg_finish_compress(cinfo);
    return 0;
}

[[noreturn]] void RaiseSaveFailure(int code) {
    throw JpegWriterError(QStringLiteral("Failed to save to JPG %1").arg(code), JpegWriterSource());
}

}  // namespace

QString JpegWriterSource() {
    const QString exe = QCoreApplication::instance() ? QCoreApplication::applicationFilePath() : QStringLiteral("sonvara");
    return QFileInfo(exe).completeBaseName() + QStringLiteral(".mIntelJPEGLibrary");
}

void FailNextJpegInitialisation(int code) { g_failInit = code; }

bool SaveDibAsJpeg(const cDIBSection& section, const QString& fileName, int quality) {
    jpeg_compress_struct cinfo{};
    ErrorManager err{};
    // Takes the planted code and resets it in one step, so it fails a single call.
    int code = g_failInit.exchange(0);
    if (code == 0) code = InitCompress(&cinfo, &err);
    if (code != 0)
        throw JpegWriterError(QStringLiteral("Failed to initialise the IJL library: %1").arg(code), JpegWriterSource());

    struct Context {  // released on every way out
        jpeg_compress_struct* c;
        ~Context() { jpeg_destroy_compress(c); }
    } context{&cinfo};

    if (!section.DIBSectionBitsPtr()) RaiseSaveFailure(kJpegNoPixels);

    // The earlier file's times and mode, put back on the new one.
    const QByteArray target = QFile::encodeName(fileName);
    struct stat old {};
    const bool replacing = ::stat(target.constData(), &old) == 0 && S_ISREG(old.st_mode);

    static std::atomic<unsigned> counter{0};
    // Process id and counter keep simultaneous saves apart. Being in the target's folder keeps the
    // rename within one file system.
    const QByteArray temp = target + ".part" + QByteArray::number(::getpid()) + "-" + QByteArray::number(counter++);
    const int fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) RaiseSaveFailure(kJpegCannotCreate);
    std::FILE* out = ::fdopen(fd, "wb");
    if (!out) {
        ::close(fd);
        ::unlink(temp.constData());
        RaiseSaveFailure(kJpegCannotCreate);
    }
    code = Encode(&cinfo, &err, section, out, quality);
    // Buffered data may fail to reach the disk only now. Flush and close run even after an encoder
    // error, whose code is kept.
    if (std::fflush(out) != 0 && code == 0) code = kJpegCannotFinish;
    if (std::fclose(out) != 0 && code == 0) code = kJpegCannotFinish;
    if (code == 0 && ::rename(temp.constData(), target.constData()) != 0) code = kJpegCannotFinish;
    if (code != 0) {
        ::unlink(temp.constData());
        RaiseSaveFailure(code);
    }
    // Done last, since writing would change the times again; failures here are ignored because the
    // picture is already in place.
    if (replacing) {
        const timespec times[2] = {old.st_atim, old.st_mtim};
        ::utimensat(AT_FDCWD, target.constData(), times, 0);
        ::chmod(target.constData(), old.st_mode & 07777);
    }
    return true;
}

}  // namespace imaging
