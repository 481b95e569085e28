// The grid page setup window: its lists and margins from [gridprint], the
// checks of Save in their order, the nine keys written as typed, Quit
// writing nothing, and a failed write keeping the window open.
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

#include "core/data/inifile.h"
#include "core/skin/skinpalette.h"
#include "platform/combobox.h"
#include "platform/printers.h"
#include "platform/programfolder.h"
#include "platform/qvbotton.h"
#include "printing/printer.h"
#include "query/frmfindgrid.h"
#include "tests/support/gridprintsupport.h"
#include "tests/support/sessiontest.h"
#include "tests/support/testenv.h"

using platform::ComboBox;
using query::FrmfindGrid;

namespace {
void WriteSetup(const QMap<QString, QString>& values) {
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        core::WriteIniValue("gridprint", it.key(), it.value(), platform::OptionsFile());
}

// The keys and values of one section, read straight from the file.
QMap<QString, QString> Section(const QString& section) {
    QFile f(platform::OptionsFile());
    f.open(QIODevice::ReadOnly);
    QMap<QString, QString> keys;
    bool inside = false;
    for (const QByteArray& raw : f.readAll().split('\n')) {
        const QString line = QString::fromLatin1(raw).trimmed();
        if (line.startsWith('[')) inside = line.compare("[" + section + "]", Qt::CaseInsensitive) == 0;
        else if (inside && line.contains('=') && !line.startsWith(';'))
            keys.insert(line.section('=', 0, 0).trimmed(), line.section('=', 1).trimmed());
    }
    return keys;
}
}  // namespace

class TestFrmfindGrid : public SessionTest {
    Q_OBJECT
    FrmfindGrid* w = nullptr;

    void open() {
        delete w;
        w = new FrmfindGrid;
        w->Load();
        w->show();
    }
    void save() { w->buttonSave->click(); }
    void chooseModes() {
        w->ComboColor->SetListIndex(1);
        w->ComboDirection->SetListIndex(0);
        w->ComboQuality->SetListIndex(3);
    }

public:
    TestFrmfindGrid()
        : SessionTest({.database = false, .signIn = false, .skin = true,
                       .printers = {"Grid PDF", "Other"}, .printTo = "out.pdf"}) {}

protected:
    void tearDown() override {
        delete w;
        w = nullptr;
    }

private slots:
    void windowLayout() {
        open();
        QCOMPARE(w->windowTitle(), QString("打印设置"));
        QCOMPARE(w->size(), QSize(265, 281));
        QCOMPARE(w->buttonSave->Caption(), QString("保 存"));
        QCOMPARE(w->buttonBack->Caption(), QString("退 出"));
        QCOMPARE(w->buttonBack->toolTip(), QString("退 出(Q)"));
        QCOMPARE(w->buttonSave->toolTip(), QString("保存(S)"));
        QVERIFY(w->findChild<QLabel*>("Label10")->text() == QString("  单位： 毫米"));
        QCOMPARE(w->findChild<QLabel*>("Label6")->buddy(), w->Ttop);
        const core::SkinPalette& s = core::Skin();
        QCOMPARE(w->buttonSave->Color(platform::Qvbotton::ColorTextNormal), s.ButtonColor5);
        QCOMPARE(w->buttonSave->Color(platform::Qvbotton::ColorTextHover), s.ButtonColor6);
        QCOMPARE(w->buttonSave->Color(platform::Qvbotton::ColorTopNormal), s.ButtonColor3);
        QCOMPARE(w->buttonSave->Color(platform::Qvbotton::ColorBottomNormal), s.ButtonColor4);
        QCOMPARE(w->ComboColor->ListCount(), 2);
        QCOMPARE(w->ComboQuality->List(3), QString("高级打印质量"));
    }

    // First use: empty margins, the current printer and its paper chosen,
    // no mode chosen; Save asks for the colour mode, then the top margin.
    void firstUseWithoutTheSection() {
        RemoveIniSection(platform::OptionsFile(), "gridprint");
        printing::SelectPrinterByName("Other");
        open();
        for (QLineEdit* box : {w->Ttop, w->Tbotton, w->Tleft, w->Tright}) QCOMPARE(box->text(), QString());
        QCOMPARE(w->cboPrinter->Text(), QString("Other"));
        QVERIFY(w->ComboPaper->ListIndex() >= 0);
        QCOMPARE(w->ComboPaper->ItemData(w->ComboPaper->ListIndex()).toInt(), 9);
        for (ComboBox* list : {w->ComboColor, w->ComboDirection, w->ComboQuality}) QCOMPARE(list->ListIndex(), -1);

        save();
        QCOMPARE(env.messages.size(), 1);
        QCOMPARE(env.messages[0].text, QString("请选择正确的打印颜色模式设置"));
        QCOMPARE(env.messages[0].title, QString("设置错误"));
        QCOMPARE(env.messages[0].icon, platform::MsgIcon::Error);
        QVERIFY(w->isVisible());
        chooseModes();
        save();
        QCOMPARE(env.messages.size(), 2);
        QCOMPARE(env.messages[1].text, QString("上边距应该为数字"));
        QCOMPARE(env.messages[1].title, QString("错误"));
        QCOMPARE(w->focusWidget(), w->Ttop);
        QVERIFY(w->isVisible());
        QVERIFY(!Section("gridprint").contains("mColor"));
    }

    // Each margin is checked in turn; zero and negative margins pass.
    void marginChecks_data() {
        QTest::addColumn<QStringList>("margins");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("failing");
        QTest::newRow("bottom") << QStringList{"15", "", "1", "1"} << "下边距应该为数字" << 1;
        QTest::newRow("left") << QStringList{"15", "1", "x1", "1"} << "左边距应该为数字" << 2;
        QTest::newRow("right") << QStringList{"15", "1", "1", "1,5"} << "右边距应该为数字" << 3;
        QTest::newRow("all numbers") << QStringList{"15", "10.5", "0", "-3"} << QString() << -1;
    }
    void marginChecks() {
        QFETCH(QStringList, margins);
        QFETCH(QString, message);
        QFETCH(int, failing);
        open();
        chooseModes();
        QLineEdit* boxes[] = {w->Ttop, w->Tbotton, w->Tleft, w->Tright};
        for (int i = 0; i < 4; ++i) boxes[i]->setText(margins[i]);
        save();
        if (message.isEmpty()) {
            QVERIFY(env.messages.isEmpty());
            QCOMPARE(w->result(), int(QDialog::Accepted));
            return;
        }
        QCOMPARE(env.messages.size(), 1);
        QCOMPARE(env.messages[0].text, message);
        QCOMPARE(w->focusWidget(), boxes[failing]);
        QCOMPARE(boxes[failing]->selectedText(), boxes[failing]->text());
        QVERIFY(w->isVisible());
    }

    // A valid Save writes exactly the nine keys, margins as typed, and
    // closes without a message; the loader reads them back.
    void saveWritesTheNineKeys() {
        RemoveIniSection(platform::OptionsFile(), "gridprint");
        open();
        w->cboPrinter->SetListIndex(1);
        w->ComboPaper->SetListIndex(1);  // A3
        chooseModes();
        w->Ttop->setText("15");
        w->Tbotton->setText("10.5");
        w->Tleft->setText("0");
        w->Tright->setText("-3");
        save();
        QVERIFY(env.messages.isEmpty());
        QVERIFY(!w->isVisible());
        QCOMPARE(w->result(), int(QDialog::Accepted));
        const QMap<QString, QString> expected = {
            {"bTop", "15"},        {"bBotton", "10.5"}, {"bLeft", "0"},      {"bRight", "-3"},
            {"mPrinter", "Other"}, {"mPaper", "8"},     {"mColor", "2"},     {"mDirection", "1"},
            {"mQuality", "-4"},
        };
        QCOMPARE(Section("gridprint"), expected);

        // The next opening shows the saved choice.
        printing::SelectPrinterByName("Grid PDF");
        open();
        QCOMPARE(w->cboPrinter->Text(), QString("Other"));
        QCOMPARE(w->ComboPaper->ItemData(w->ComboPaper->ListIndex()).toInt(), 8);
        QCOMPARE(w->ComboColor->ListIndex(), 1);
        QCOMPARE(w->ComboQuality->ListIndex(), 3);
        QCOMPARE(w->Tbotton->text(), QString("10.5"));
    }

    // A saved printer that is not installed leaves the current one chosen; a
    // saved paper the printer does not offer leaves its current paper; a
    // fraction of a code rounds half to even.
    void savedChoicesThatMatchNothing() {
        WriteSetup({{"mPrinter", "Gone"}, {"mPaper", "999"}, {"mColor", "1.5"}, {"mDirection", "2.5"},
                    {"mQuality", "-4"}});
        printing::SelectPrinterByName("Other");
        open();
        QCOMPARE(w->cboPrinter->Text(), QString("Other"));
        QCOMPARE(w->ComboPaper->ItemData(w->ComboPaper->ListIndex()).toInt(), 9);
        QCOMPARE(w->ComboColor->ListIndex(), 1);      // 1.5 reads as 2
        QCOMPARE(w->ComboDirection->ListIndex(), 1);  // 2.5 reads as 2
        QCOMPARE(w->ComboQuality->ListIndex(), 3);
        QVERIFY(env.messages.isEmpty());
    }

    // Choosing a printer and quitting writes nothing, but the printer stays current.
    void quitWritesNothing() {
        QFile f(platform::OptionsFile());
        f.open(QIODevice::ReadOnly);
        const QByteArray before = f.readAll();
        f.close();
        printing::SelectPrinterByName("Grid PDF");
        open();
        w->cboPrinter->SetListIndex(1);
        QCOMPARE(printing::CurrentPrinter().DeviceName(), QString("Other"));
        w->buttonBack->click();
        QVERIFY(!w->isVisible());
        f.open(QIODevice::ReadOnly);
        QCOMPARE(f.readAll(), before);
        QCOMPARE(printing::CurrentPrinter().DeviceName(), QString("Other"));
    }

    // A settings file that cannot be written: the message, the window stays.
    void failedWriteKeepsTheWindowOpen() {
        open();
        chooseModes();
        for (QLineEdit* box : {w->Ttop, w->Tbotton, w->Tleft, w->Tright}) box->setText("10");
        QVERIFY(QFile::remove(platform::OptionsFile()));
        QVERIFY(QDir().mkdir(platform::OptionsFile()));
        save();
        QCOMPARE(env.messages.size(), 1);
        QCOMPARE(env.messages[0].text, QString("设置文件options.ini无法写入，设置未保存"));
        QCOMPARE(env.messages[0].title, QString("错误"));
        QCOMPARE(env.messages[0].icon, platform::MsgIcon::Error);
        QVERIFY(w->isVisible());
        QVERIFY(QDir().rmdir(platform::OptionsFile()));
    }

    // The margins and printer keys are one change: a save cut short before
    // the file is replaced leaves every key as it was, and a save replaces
    // the file once.
    void saveIsOneChange() {
        QFile f(platform::OptionsFile());
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray before = f.readAll();
        f.close();
        int replaces = 0;
        bool letThrough = false;
        core::SetIniCommitHook([&](core::IniCommitStep step) {
            if (step != core::IniCommitStep::Replace) return true;
            ++replaces;
            return letThrough;
        });
        open();
        chooseModes();
        for (QLineEdit* box : {w->Ttop, w->Tbotton, w->Tleft, w->Tright}) box->setText("11");
        save();
        QCOMPARE(replaces, 1);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), before);
        f.close();
        QVERIFY(w->isVisible());

        env.messages.clear();
        letThrough = true;
        save();
        core::SetIniCommitHook({});
        QCOMPARE(replaces, 2);
        for (const char* key : {"bTop", "bBotton", "bLeft", "bRight"})
            QCOMPARE(core::ReadIniValue("gridprint", key, {}, platform::OptionsFile()), QString("11"));
    }
};

QTEST_MAIN(TestFrmfindGrid)
#include "test_frmfindgrid.moc"
