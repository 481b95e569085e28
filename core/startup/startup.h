#pragma once
#include <functional>
#include <QString>

class QApplication;

// The program's start: one instance, the data source, the database, the
// skin, the hospital name, then the sign-in window.
namespace core {

// Before the QApplication exists: no high-DPI scaling (one pixel is one
// device pixel) and 96 dots per inch for point sizes.
void PrepareApplication();
// Qt's own Simplified Chinese texts (standard buttons, the file dialog),
// whatever the locale. False when the translation file is missing.
bool InstallQtTranslations(QApplication& app);
// After it exists: Qt's Chinese texts, the fonts the windows name mapped to installed ones, the
// program's default font, and the rule that the program ends when its last
// window has closed (and not while one window replaces another).
void SetUpApplication(QApplication& app);

// The whole start. Returns false when the program is to end at once (a
// second instance, or the database could not be opened); the message has
// been shown then. A sign-in opens the main window with openMainWindow.
bool Main(const std::function<void()>& openMainWindow = {});

// Holds the program's instance lock (a lock file in the program folder) for
// the rest of the run. When another running instance holds it: the message
// "此程式已经在执行中！" (title "对不起") and false.
bool RefuseSecondInstance();
void ReleaseInstanceLock();

// The skin id that a [system] skinid value gives: the largest whole number
// not above it, or 1 when it is missing, empty or not a number.
int SkinIdFromText(const QString& value);
// CurrentSkinId from options.ini, then its palette. An id that names no skin
// keeps CurrentSkinId as read but paints with skin 1's values.
void LoadSkin();
void LoadHospitalName();

}  // namespace core
