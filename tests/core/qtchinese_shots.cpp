// Screenshots of what Qt draws itself, in Chinese: a real message box and the
// file dialog and the date picker's open calendar (run under Xvfb; not a test):
// qtchinese_shots <folder>.
#include <QApplication>
#include <QCalendarWidget>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

#include "core/settings/databasemaintenance.h"
#include "core/filedialog.h"
#include "core/startup/startup.h"
#include "platform/dtpicker.h"
#include "platform/messagebox.h"

// Takes four pictures one after the other and saves them in the folder given as the first
// argument, or in the current one. A modal window blocks its caller, so for the two message boxes
// and the file dialog a timer is started first; it fires inside the modal loop, grabs the active
// window and closes it, which lets the program go on. The date picker is not modal, so it is
// shown, opened and grabbed in plain sequence.
int main(int argc, char** argv) {
    core::PrepareApplication();
    QApplication app(argc, argv);
    core::SetUpApplication(app);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");

    QTimer::singleShot(300, [out] {
        QWidget* box = QApplication::activeModalWidget();
        if (!box) return;
        box->grab().save(out + "/messagebox-chinese-buttons.png");
        box->close();
    });
    platform::ShowMessage(platform::MsgIcon::Question, QStringLiteral("提示"), QStringLiteral("是否保存当前报告？"),
                          platform::MsgButtons::YesNoCancel);
    QTimer::singleShot(300, [out] {
        QWidget* box = QApplication::activeModalWidget();
        if (!box) return;
        box->grab().save(out + "/messagebox-chinese-okcancel.png");
        box->close();
    });
    platform::ShowMessage(platform::MsgIcon::Warning, QStringLiteral("提示"), QStringLiteral("确定要删除该报告吗？"),
                          platform::MsgButtons::OkCancel);

    QTimer::singleShot(500, [out] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog) return;
        dialog->grab().save(out + "/filedialog-chinese.png");
        dialog->close();
    });
    core::FileDialogRequest request;
    request.kind = core::FileDialogRequest::Save;
    request.title = QStringLiteral("备份数据库");
    request.filter = core::kBackupFilter;
    // Holds two sample backups so that the file dialog has something to list. The folder is
    // deleted when main() returns, so it must stay in scope while the dialog is open.
    QTemporaryDir folder;
    for (const char* name : {"20261218.BAK", "20261219.BAK"}) {
        QFile f(folder.filePath(QString::fromLatin1(name)));
        if (f.open(QIODevice::WriteOnly)) f.write("backup");
    }
    request.folder = folder.path();
    core::ChooseFile(nullptr, request);

    platform::DTPicker picker;
    picker.setObjectName("DTPicker1");
    picker.SetValue(QDate(2026, 12, 19));
    picker.resize(140, 24);
    picker.move(100, 100);
    picker.show();
    // Without a visible picker no calendar can be opened, so the program ends with exit code 1;
    // the three earlier pictures are already saved by then.
    if (!QTest::qWaitForWindowExposed(&picker)) return 1;
    QTest::keyClick(&picker, Qt::Key_F4);  // opens the calendar
    QTest::qWait(300);
    // The calendar sits inside a popup of its own, so window() is used to get the whole popup and
    // not the bare calendar widget.
    QWidget* popup = picker.calendarWidget()->window();
    popup->grab().save(out + "/datepicker-calendar-chinese.png");
    return 0;
}
