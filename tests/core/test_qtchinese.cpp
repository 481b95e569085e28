// What Qt draws itself is Chinese: the standard buttons of a real message
// box (no recording handler), the file dialog, and the month and day names of the date
// picker's calendar, whatever the process locale.
#include <QtTest>
#include <QCalendarWidget>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QToolButton>

#include "core/startup/startup.h"
#include "platform/dtpicker.h"
#include "platform/messagebox.h"

// Checks the texts that Qt supplies itself, with the program's translations installed over an
// English default locale. The setup runs once and must come first, since the widgets take their
// texts and names when they are created. The cases then build a real message box, file dialog and
// date picker and read the texts from Qt's own child widgets.
class TestQtChinese : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // An English locale is set first, so Chinese texts can only come from the installation
        // below and not from the machine's settings.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QVERIFY(core::InstallQtTranslations(*qApp));
        // An empty handler lets ShowMessage open a real box, which has buttons to read.
        platform::SetMessageHandler({});
    }

    void messageBoxButtons_data() {
        QTest::addColumn<int>("buttons");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("ok") << int(platform::MsgButtons::Ok) << QStringList{"确定"};
        QTest::newRow("ok cancel") << int(platform::MsgButtons::OkCancel) << QStringList{"确定", "取消"};
        QTest::newRow("yes no") << int(platform::MsgButtons::YesNo) << QStringList{"是", "否"};
        QTest::newRow("yes no cancel") << int(platform::MsgButtons::YesNoCancel) << QStringList{"是", "否", "取消"};
    }
    void messageBoxButtons() {
        QFETCH(int, buttons);
        QFETCH(QStringList, texts);
        QStringList seen;
        // ShowMessage blocks until its box is closed. The timer is therefore started beforehand
        // and fires inside the box's own event loop.
        QTimer::singleShot(0, [&seen] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            // Qt's Chinese texts carry the accelerator after the word: "是(&Y)".
            static const QRegularExpression accelerator(QStringLiteral("\\(&[A-Z]\\)$"));
            for (QAbstractButton* b : box->buttons()) seen << b->text().remove(accelerator);
            // Clicking a button closes the box and lets ShowMessage return; without it the case
            // would hang.
            box->buttons().last()->click();
        });
        platform::ShowMessage(platform::MsgIcon::Question, "提示", "确认？", platform::MsgButtons(buttons));
        // The order of the buttons depends on the platform's style, so both lists are sorted and
        // only the set of texts counts.
        seen.sort();
        texts.sort();
        QCOMPARE(seen, texts);
    }

    // The program's file dialogs are Qt's own widgets (no native dialog).
    void fileDialogIsChinese() {
        QFileDialog dialog(nullptr, "备份数据库", QDir::tempPath());
        // A native dialog would have no Qt child widgets to find by name.
        dialog.setOption(QFileDialog::DontUseNativeDialog, true);
        // Set before the texts are read, because the mode decides the accept button: Save here,
        // where the default is Open.
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        auto* look = dialog.findChild<QLabel*>("lookInLabel");
        auto* name = dialog.findChild<QLabel*>("fileNameLabel");
        auto* buttons = dialog.findChild<QDialogButtonBox*>("buttonBox");
        QVERIFY(look && name && buttons);
        QCOMPARE(look->text(), QString("查找范围："));
        QCOMPARE(name->text(), QString("文件名称(&N)："));
        QCOMPARE(buttons->button(QDialogButtonBox::Save)->text(), QString("保存(&S)"));
        QCOMPARE(buttons->button(QDialogButtonBox::Cancel)->text(), QString("取消"));
    }

    void calendarNamesAreChinese() {
        platform::DTPicker picker;
        picker.SetValue(QDate(2026, 12, 7));
        QCalendarWidget* calendar = picker.calendarWidget();
        QVERIFY(calendar);
        calendar->ensurePolished();
        // This is the name Qt gives the button inside its calendar, since there is no public
        // access to it.
        auto* month = calendar->findChild<QToolButton*>("qt_calendar_monthbutton");
        QVERIFY(month);
        QCOMPARE(month->text(), QString("十二月"));
        // Qt numbers the days from 1 for Monday to 7 for Sunday.
        QCOMPARE(calendar->locale().dayName(1, QLocale::ShortFormat), QString("周一"));
        QCOMPARE(picker.text(), QString("2026-12-07"));  // the field keeps its digits
    }
};

QTEST_MAIN(TestQtChinese)
#include "test_qtchinese.moc"
