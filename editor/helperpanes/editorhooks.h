#pragma once

// Plugs the helper panes into the report editor window (DataRecord) through
// its helper hooks: at every load the panes are built into the window's
// helper body, the quick buttons laid out, the category tree and the phrase
// grid filled; the window's tab switch closes an open phrase edit through the
// hooks. The panes report what the window keeps (the findings box focused
// last, the category shown, the word state) back into its members.
namespace editor {

// Installs the hooks (again: the same hooks).
void InstallHelperPaneHooks();

}  // namespace editor
