/*
 * Loads the description category from the options file into the panes' state, and saves it there
 * together with the number of the pane shown.
 */
#include "editor/helperpanes/helperpanestate.h"

#include <climits>
#include <cmath>

#include "core/data/inifile.h"
#include "platform/programfolder.h"

namespace editor {

void ReadDescriptionCategory(HelperPaneState& state) {
    const QString text = core::ReadIniValue("system", "mrms", "", platform::OptionsFile()).trimmed();
    bool ok = false;
    // Halves round to the even number in the default rounding mode: "2.5" gives 2 and "3.5" gives
    // 4.
    const double n = std::nearbyint(text.toDouble(&ok));
    // The range is checked before the cast, since converting a double outside int is undefined;
    // NaN fails the comparisons too.
    if (ok && n >= static_cast<double>(INT_MIN) && n <= static_cast<double>(INT_MAX))
        state.DescriptionCategory = static_cast<int>(n);
}

void WritePaneSettings(const HelperPaneState& state) {
    const QString file = platform::OptionsFile();
    core::WriteIniValue("system", "fzindex", QString::number(state.HelperPane), file);
    core::WriteIniValue("system", "mrms", QString::number(state.DescriptionCategory), file);
}

}  // namespace editor
