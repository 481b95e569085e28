// What Qt draws itself is Chinese: the standard buttons of a real message
// box (no recording handler) and the month and day names of the date
// picker's calendar, whatever the process locale.
#include <QtTest>
#include <QCalendarWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QToolButton>

#include "core/startup/startup.h"
#include "platform/dtpicker.h"
#include "platform/messagebox.h"

class TestQtChinese : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QVERIFY(core::InstallQtTranslations(*qApp));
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
        QTimer::singleShot(0, [&seen] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            // Qt's Chinese texts carry the accelerator after the word: "是(&Y)".
            static const QRegularExpression accelerator(QStringLiteral("\\(&[A-Z]\\)$"));
            for (QAbstractButton* b : box->buttons()) seen << b->text().remove(accelerator);
            box->buttons().last()->click();
        });
        platform::ShowMessage(platform::MsgIcon::Question, "提示", "确认？", platform::MsgButtons(buttons));
        seen.sort();
        texts.sort();
        QCOMPARE(seen, texts);
    }

    void calendarNamesAreChinese() {
        platform::DTPicker picker;
        picker.SetValue(QDate(2026, 12, 7));
        QCalendarWidget* calendar = picker.calendarWidget();
        QVERIFY(calendar);
        calendar->ensurePolished();
        auto* month = calendar->findChild<QToolButton*>("qt_calendar_monthbutton");
        QVERIFY(month);
        QCOMPARE(month->text(), QString("十二月"));
        QCOMPARE(calendar->locale().dayName(1, QLocale::ShortFormat), QString("周一"));
        QCOMPARE(picker.text(), QString("2026-12-07"));  // the field keeps its digits
    }
};

QTEST_MAIN(TestQtChinese)
#include "test_qtchinese.moc"
