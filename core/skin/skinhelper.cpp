/*
 * Keeps the attached windows as QPointers, so one destroyed without Detach turns null and is
 * skipped by the lookups.
 */
#include "core/skin/skinhelper.h"

namespace core {

void SkinHelperObject::Attach(QWidget* window) {
    if (!window || IsAttached(window)) return;
    windows_.append(QPointer<QWidget>(window));
}

// Also sweeps out the entries of destroyed windows; Attach does not, so they stay until a Detach.
void SkinHelperObject::Detach(QWidget* window) {
    windows_.removeIf([window](const QPointer<QWidget>& w) { return w.isNull() || w.data() == window; });
}

QList<QWidget*> SkinHelperObject::Attached() const {
    QList<QWidget*> out;
    for (const auto& w : windows_)
        if (w) out.append(w.data());
    return out;
}

bool SkinHelperObject::IsAttached(const QWidget* window) const {
    for (const auto& w : windows_)
        if (w && w.data() == window) return true;
    return false;
}

}  // namespace core
