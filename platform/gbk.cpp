/*
 * Converts between Unicode text and GBK by way of UTF-8, with one iconv loop serving both
 * directions. Bad input does not stop the loop: it leaves a '?' and goes on, which is the loss
 * that SurvivesGbk finds by converting there and back.
 */
#include "platform/gbk.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <vector>

namespace platform {
namespace {
// Converts with iconv; characters that the target cannot hold become '?'.
size_t utf8Length(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

QByteArray convert(const char* to, const char* from, const QByteArray& in, bool fromUtf8) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) return {};
    QByteArray out;
    // The extra 16 bytes keep the buffer from being empty; a result that outgrows it only costs
    // another round through E2BIG.
    std::vector<char> buf(in.size() * 4 + 16);
    char* src = const_cast<char*>(in.constData());
    size_t srcLeft = static_cast<size_t>(in.size());
    while (srcLeft > 0) {
        char* dst = buf.data();
        size_t dstLeft = buf.size();
        size_t rc = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
        // Appended before the error check, because iconv may have converted good characters ahead
        // of the one it stopped at.
        out.append(buf.data(), static_cast<qsizetype>(buf.size() - dstLeft));
        if (rc == static_cast<size_t>(-1)) {
            if (errno == E2BIG) continue;
            // Unconvertible or broken input: put a '?' and skip one unit.
            out.append('?');
            // Skipping a whole UTF-8 character gives one '?' for a four-byte emoji, not four. The
            // minimum guards against a sequence cut off at the end.
            size_t skip = std::min(srcLeft, fromUtf8 ? utf8Length(static_cast<unsigned char>(*src)) : 1);
            src += skip;
            srcLeft -= skip;
        }
    }
    iconv_close(cd);
    return out;
}
}  // namespace

QByteArray ToGbk(const QString& text) {
    QByteArray utf8 = text.toUtf8();
    return convert("GBK", "UTF-8", utf8, true);
}

QString FromGbk(const QByteArray& bytes) {
    QByteArray utf8 = convert("UTF-8", "GBK", bytes, false);
    return QString::fromUtf8(utf8);
}

bool SurvivesGbk(const QString& text) { return FromGbk(ToGbk(text)) == text; }

QByteArray CutGbk(const QByteArray& bytes, int maxBytes) {
    if (bytes.size() <= maxBytes) return bytes;
    int i = 0;
    while (i < bytes.size()) {
        // With "A" and two two-byte characters (5 bytes) and maxBytes 4, i goes to 1, then 3; 3 +
        // 2 exceeds 4, so 3 bytes are kept.
        const int step = (static_cast<unsigned char>(bytes[i]) >= 0x81) ? 2 : 1;
        if (i + step > maxBytes) break;
        i += step;
    }
    return bytes.left(i);
}

}  // namespace platform
