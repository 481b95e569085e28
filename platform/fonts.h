#pragma once
#include <QFont>

namespace platform {

// The designed fonts by the names the windows give them; the start-up maps
// the names to installed fonts (宋体 → Noto Serif CJK SC, 黑体 → Noto Sans CJK SC).
inline QFont SongTi(double points, bool bold = false) {
    QFont f(QStringLiteral("宋体"));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

inline QFont HeiTi(double points, bool bold = false) {
    QFont f(QStringLiteral("黑体"));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

}  // namespace platform
