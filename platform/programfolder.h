#pragma once
#include <QString>

namespace platform {

// The folder that holds the executable, data.mdb, options.ini and img/.
// Tests point it at a temporary folder with SetProgramFolder.
QString ProgramFolder();
void SetProgramFolder(const QString& folder);

// ProgramFolder() + "/" + relative, e.g. ProgramPath("options.ini").
QString ProgramPath(const QString& relative);

// The settings file every caller passes to ReadIniValue / WriteIniValue.
QString OptionsFile();

}  // namespace platform
