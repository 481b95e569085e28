/*
 * Loads an editor, wires it to a day-list grid and lets a test set, read and click its controls by
 * name. The Editor constructor sets up the grid before attaching the listener that patches it. The
 * two guards replace hooks that outlast a single call, so each must live as a named variable for
 * as long as its hook is needed. StoreOthersReport writes a record through the store and then
 * brings the editor's fields and opening into line with it.
 */
#pragma once
// The report editor driven through its controls, as the editor command tests
// use it: the editor on a bare day list and the helpers they share.
#include <QAccessible>
#include <QImage>
#include <QLineEdit>
#include <QtTest>

#include "core/data/database.h"
#include "core/data/queryerror.h"
#include "editor/datarecord.h"
#include "editor/editorcommands.h"
#include "editor/editorfields.h"
#include "editor/loadreport.h"
#include "editor/reportstore.h"
#include "mainwindow/daylistpatch.h"
#include "platform/combobox.h"
#include "platform/flexgrid.h"
#include "platform/picturebox.h"
#include "platform/printers.h"
#include "platform/qvbotton.h"
#include "platform/textbox.h"
#include "tests/support/daylistsupport.h"
#include "tests/support/editorsupport.h"
#include "tests/support/keyboard.h"
#include "printing/frmreport.h"
#include "printing/printer.h"
#include "tests/support/reportfixture.h"
#include "tests/support/sessiontest.h"
#include "tests/support/testenv.h"

using editor::DataRecord;
using editor::EditorState;
using platform::ComboBox;
using platform::MsgAnswer;
using platform::MsgIcon;

// Lets an EditorState travel in a QVariant, as the columns of a data-driven QtTest need.
Q_DECLARE_METATYPE(EditorState)

// An editor loaded with its day list on a bare grid.
struct Editor {
    DataRecord w;
    platform::MSHFlexGrid list;
    Editor() {
        w.Load();
        SetUpEmptyDayList(list);
        w.SetStoredReportListener(mainwindow::DayListPatcher(list));
        SetOpening(w, &editor::EditorOpening::UpdateTable, true);
    }
    QWidget* field(const char* name) const { return EditorChild<QWidget>(w, name); }
    ComboBox* combo(const char* name) const { return EditorChild<ComboBox>(w, name); }
    QLineEdit* line(const char* name) const { return EditorChild<QLineEdit>(w, name); }
    bool enabled(const char* name) const { return field(name)->isEnabled(); }
    void set(const char* name, const QString& text) { w.SetFieldText(QString::fromLatin1(name), text); }
    QString text(const char* name) const { return w.FieldText(QString::fromLatin1(name)); }
    // The name must belong to an existing button, since the pointer is used directly.
    void click(const char* button) { EditorChild<platform::Qvbotton>(w, button)->click(); }
    // The required fields of a new report filled in.
    void fillRequired() {
        set("Text1", "US001");
        set("Text2", "张三");
        set("Text4", "35");
    }
};

// Writes a 160 by 120 picture of one colour, creating the folder first because QImage::save does
// not. The path is returned so that the call can stand inside another.
inline QString writeJpeg(const QString& path, Qt::GlobalColor color) {
    QDir().mkpath(QFileInfo(path).path());
    QImage image(160, 120, QImage::Format_RGB32);
    image.fill(color);
    image.save(path, "JPG");
    return path;
}

// A file that cannot be opened gives an empty array, just as an empty file does.
inline QByteArray fileBytes(const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// count(*) yields one row even for an empty table, so there is a value to read without moving
// through the records.
inline int reportCount() { return core::QueryRecords("select count(*) from reports").rs().Value(0).toInt(); }

inline QString today() { return QDate::currentDate().toString("yyyy-MM-dd"); }

// The destructor installs an empty hook, not the previous one, so after an inner guard ends an
// outer guard's hook is gone too.
struct FaultGuard {
    explicit FaultGuard(editor::StoreFaultHook h) { editor::SetStoreFaultHook(std::move(h)); }
    ~FaultGuard() { editor::SetStoreFaultHook({}); }
};

struct PrinterGuard {
    explicit PrinterGuard(QStringList printers) {
        // The list is captured by value because the function is called after the constructor's
        // argument is gone.
        platform::SetPrinterListFunction([printers] { return printers; });
    }
    ~PrinterGuard() { platform::SetPrinterListFunction({}); }
};

// A stored report of another user, shown in the View state.
inline QString StoreOthersReport(Editor& e) {
    const QString key = [] {
        core::ReportFieldTexts f;
        f[core::kObligate5] = "US777";
        f[core::kBrname] = "李四";
        f[core::kSex] = "女";
        f[core::kAge] = "40";
        f[core::kAgeUnit] = "岁";
        f[core::kPgDate] = "2024-01-02";
        f[core::kObligate1] = "1";
        f[core::kRpDr] = "王医师";
        return editor::InsertReport(f, "m", QDate(2024, 1, 2), {}).key;
    }();
    // These three texts repeat the stored US777, 李四 and 王医师; the record's other values are not put
    // into the editor here.
    e.set("Text1", "US777");
    e.set("Text2", "李四");
    e.set("Text12", "王医师");
    // The key goes into the opening before ApplyState, so the View state is applied with the
    // stored report already named.
    SetOpening(e.w, &editor::EditorOpening::UpdateId, key);
    e.w.ApplyState(EditorState::View);
    return key;
}
