#pragma once
#include <QFont>

namespace platform {

// Maps the designed typefaces to installed TrueType fonts whose text Qt's
// PDF writer keeps, so a printed PDF reads back as it was written:
// 宋体 (and 新宋体, SimSun, NSimSun) → AR PL UMing CN, 黑体 (SimHei) →
// WenQuanYi Zen Hei, Arial → Liberation Sans, Times New Roman → Liberation
// Serif, Courier New → Liberation Mono. The OpenType CJK fonts draw the
// same pages but write digits after Latin letters and many common
// ideographs into a PDF's text as radicals or not at all. Called once at start.
void InstallFontSubstitutions();

// A font of the family by its designed name, in points.
inline QFont DesignedFont(const QString& family, double points, bool bold = false) {
    QFont f(family);
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

// The designed fonts by the names the windows give them.
inline QFont SongTi(double points, bool bold = false) { return DesignedFont(QStringLiteral("宋体"), points, bold); }
inline QFont HeiTi(double points, bool bold = false) { return DesignedFont(QStringLiteral("黑体"), points, bold); }
inline QFont Arial(double points, bool bold = false) { return DesignedFont(QStringLiteral("Arial"), points, bold); }

}  // namespace platform
