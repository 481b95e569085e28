// The printer picker of the print settings windows: the printer list, the
// paper list of the current printer, the code lists and the check.
#include <QApplication>
#include <QLineEdit>
#include <QtTest>

#include "platform/combobox.h"
#include "platform/printers.h"
#include "printing/papers.h"
#include "printing/printer.h"
#include "printing/printerpicker.h"
#include "tests/support/sessiontest.h"
#include "tests/support/testenv.h"

using namespace printing;

namespace {
// A page size that has no Windows paper code.
QPageSize SizeWithoutWindowsCode() {
    // Goes through the ids in ascending order and returns the first match, so repeated calls give
    // the same size. setUp and the data of paperCodes rely on that when they compare names.
    for (int id = 0; id < int(QPageSize::LastPageSize); ++id) {
        const QPageSize size(static_cast<QPageSize::PageSizeId>(id));
        if (size.isValid() && size.windowsId() == 0) return size;
    }
    // Returned when no id matches: a default size that is not valid. paperCodes tests for it with
    // isValid before it uses the result.
    return {};
}
// ExactMatch takes a standard size only when the measurements agree exactly, so 100 x 150 mm stays
// a custom size and keeps the name given here.
QPageSize UserSize() { return QPageSize(QSizeF(100, 150), QPageSize::Millimeter, "自定义", QPageSize::ExactMatch); }
}  // namespace

// The five lists of a print settings window and its picker.
struct PickerHost : QWidget {
    // The boxes are children of the host, which deletes them. They must be declared above the
    // picker, because members are initialised in the order of declaration and the picker is given
    // these pointers.
    platform::ComboBox* printers = new platform::ComboBox(this);
    platform::ComboBox* papers = new platform::ComboBox(this);
    platform::ComboBox* colors = new platform::ComboBox(this);
    platform::ComboBox* directions = new platform::ComboBox(this);
    platform::ComboBox* qualities = new platform::ComboBox(this);
    // As a member the picker is destroyed before the QWidget base deletes its children, so the
    // boxes outlive it.
    PrinterPicker picker{printers, papers, colors, directions, qualities, this};
    PickerHost() {
        int y = 0;
        // The first pair is written out to fix the element type; the braced pairs after it are
        // converted to that type.
        for (auto [box, name] : {std::pair{printers, "cboPrinter"}, {papers, "ComboPaper"}, {colors, "ComboColor"},
                                 {directions, "ComboDirection"}, {qualities, "ComboQuality"}}) {
            // checkOrder finds out which list has the focus by this object name, so the names must
            // match its data rows.
            box->setObjectName(name);
            // y grows before it is used: the boxes stand at 30, 60, 90, 120 and 150, inside the
            // height of 200 set below.
            box->move(0, y += 30);
        }
        resize(300, 200);
        picker.InitPrintCodeTables();
    }
};

// The printers and their papers are made up here, so the results do not depend on the machine.
// Tests choose printers by place in the list: 0 is "Office", 1 is "Ward", 2 is "Empty".
class TestPrinterPicker : public SessionTest {
    Q_OBJECT
    QMap<QString, QList<QPageSize>> sizes;  // papers by printer
    QStringList asked;                      // printers whose papers were listed, in order

public:
    TestPrinterPicker()
        : SessionTest({.database = false, .signIn = false,
                       .printers = {"Office", "Ward", "Empty"}, .printTo = "out.pdf"}) {}

protected:
    void setUp() override {
        // The order within a list matters. "Ward" has its user size at index 2 and the size
        // without a Windows code at index 3, and paperCodes derives codes from those places.
        sizes = {
            {"Office", {QPageSize(QPageSize::A4), QPageSize(QPageSize::A5), QPageSize(QPageSize::Letter)}},
            {"Ward", {QPageSize(QPageSize::Letter), QPageSize(QPageSize::A4), UserSize(), SizeWithoutWindowsCode()}},
            {"Empty", {}},
        };
        asked.clear();
        // Looks into sizes at the time of the call, so a test can change a printer's papers after
        // setUp and see them at the next listing. An unknown name gives an empty list.
        SetPageSizeListFunction([this](const QString& name) {
            asked << name;
            return sizes.value(name);
        });
    }
    void tearDown() override {
        // The function installed by setUp holds a pointer to this object, so an empty one replaces
        // it after each test.
        SetPageSizeListFunction({});
    }

private slots:
    void codeTables() {
        PickerHost h;
        // The outer parentheses keep the commas inside the braces from being read as further macro
        // arguments.
        QCOMPARE((std::vector<int>{h.picker.ColorModeCodes().begin(), h.picker.ColorModeCodes().end()}),
                 (std::vector<int>{1, 2}));
        QCOMPARE((std::vector<int>{h.picker.OrientationCodes().begin(), h.picker.OrientationCodes().end()}),
                 (std::vector<int>{1, 2}));
        // Quality codes are negative. Further down, -1 is shown as the draft entry and -3 as the
        // medium one.
        QCOMPARE((std::vector<int>{h.picker.QualityCodes().begin(), h.picker.QualityCodes().end()}),
                 (std::vector<int>{-1, -2, -3, -4}));
    }

    // The current printer is chosen first, then the saved one; each choice
    // makes that printer current and lists its papers.
    void savedPrinterAfterTheCurrentOne() {
        PickerHost h;
        QCOMPARE(CurrentPrinter().DeviceName(), QString("Office"));
        // Drops whatever was asked while the window was set up, so that the first entry below
        // comes from ShowSavedPrinterChoice.
        asked.clear();
        // 9 is the Windows code of A4; 2, 1 and -3 pick the colour, direction and quality entries
        // compared below.
        h.picker.ShowSavedPrinterChoice("Ward", 9, 2, 1, -3);
        QCOMPARE(h.printers->ListCount(), 3);
        QCOMPARE(h.printers->Text(), QString("Ward"));
        QCOMPARE(CurrentPrinter().DeviceName(), QString("Ward"));
        // Just the first and last names are compared; how often papers are listed in between is
        // left open.
        QCOMPARE(asked.first(), QString("Office"));
        QCOMPARE(asked.last(), QString("Ward"));
        // Four entries are the papers of "Ward"; three would mean that the list of "Office" was
        // still there.
        QCOMPARE(h.papers->ListCount(), 4);
        QCOMPARE(h.papers->Text(), QString("A4"));
        QCOMPARE(h.colors->Text(), QString("彩色输出"));
        QCOMPARE(h.directions->Text(), QString("纵向打印"));
        QCOMPARE(h.qualities->Text(), QString("中等打印质量"));
        QVERIFY(h.picker.CheckPrinterChoice());
        const PrinterChoice c = h.picker.Choice();
        QCOMPARE(c.printer, QString("Ward"));
        QCOMPARE(c.paper, 9);
        QCOMPARE(c.color, 2);
        QCOMPARE(c.direction, 1);
        QCOMPARE(c.quality, -3);
        QVERIFY(env.messages.isEmpty());
    }

    void savedPrinterNotInstalledKeepsTheCurrentOne() {
        PickerHost h;
        // 11 is the Windows code of A5, which "Office" offers. Paper, direction and quality are
        // still applied although the saved printer was not found.
        h.picker.ShowSavedPrinterChoice("Gone", 11, 1, 2, -1);
        QCOMPARE(h.printers->Text(), QString("Office"));
        QCOMPARE(CurrentPrinter().DeviceName(), QString("Office"));
        QCOMPARE(h.papers->Text(), QString("A5"));
        QCOMPARE(h.directions->Text(), QString("横向打印"));
        QCOMPARE(h.qualities->Text(), QString("草稿打印质量"));
    }

    // Paper codes: Windows codes, 256 for the user's own size (a stored 0
    // stands for it), the driver's own sizes from 257 on, kept whole.
    void paperCodes_data() {
        QTest::addColumn<int>("saved");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<int>("code");
        QTest::newRow("A4") << 9 << "A4" << 9;
        QTest::newRow("letter") << 1 << QPageSize(QPageSize::Letter).name() << 1;
        QTest::newRow("user 256") << 256 << "自定义" << 256;
        // A stored 0 does not come back as 0: Choice reports 256 for the same entry.
        QTest::newRow("user 0") << 0 << "自定义" << 256;
        QTest::newRow("driver's own") << 260 << SizeWithoutWindowsCode().name() << 260;
        // 11 is A5, which "Ward" does not list, so the choice stays on A4 with code 9.
        QTest::newRow("not offered: current paper stays") << 11 << "A4" << 9;
    }
    void paperCodes() {
        QFETCH(int, saved);
        QFETCH(QString, chosen);
        QFETCH(int, code);
        QVERIFY(SizeWithoutWindowsCode().isValid());
        PickerHost h;
        h.picker.ShowSavedPrinterChoice("Ward", saved, 1, 1, -4);
        // The user's size stands at index 2 but has the fixed code 256, not 257 + 2 = 259.
        QCOMPARE(h.papers->ItemData(2).toInt(), 256);
        QCOMPARE(h.papers->ItemData(3).toInt(), 260);  // 257 + its place in the list
        QCOMPARE(h.papers->Text(), chosen);
        QCOMPARE(h.picker.Choice().paper, code);
    }

    void currentPaperFirstInTheList() {
        PickerHost h;
        CurrentPrinter().SetPaperCode(1);  // Letter, first of "Ward"'s list ...
        // Gives the current printer a list that starts with Letter without changing printers,
        // which would replace the paper code just set.
        sizes["Office"] = sizes["Ward"];
        h.picker.ListPapers();
        // Index 0 is a real choice and must not be taken for "nothing chosen", which is -1.
        QCOMPARE(h.papers->ListIndex(), 0);
        QCOMPARE(h.papers->Text(), QPageSize(QPageSize::Letter).name());
    }

    // A printer without papers: the message, the list as it was, the
    // pointer back to normal.
    void printerWithoutPapers() {
        PickerHost h;
        h.show();
        h.picker.ShowSavedPrinterChoice("Office", 9, 1, 1, -4);
        bool busyDuringMessage = false;
        // This handler takes the place of the one in use, so it has to add the message to
        // env.messages itself for the comparisons below.
        platform::SetMessageHandler([&](const platform::MessageRequest& m) {
            env.messages << m;
            // overrideCursor is null when no special pointer is set, so this records whether the
            // busy pointer is still on while the message is open.
            busyDuringMessage = QApplication::overrideCursor() != nullptr;
            return platform::MsgAnswer::Ok;
        });
        h.printers->SetListIndex(2);  // "Empty"
        QCOMPARE(CurrentPrinter().DeviceName(), QString("Empty"));
        QCOMPARE(env.messages.size(), 1);
        QCOMPARE(env.messages[0].text, QString("该打印机无有效的打印纸张大小"));
        QCOMPARE(env.messages[0].title, QString("打印"));
        QCOMPARE(env.messages[0].icon, platform::MsgIcon::Information);
        QVERIFY(busyDuringMessage);
        QVERIFY(QApplication::overrideCursor() == nullptr);
        // The three papers of "Office" remain although "Empty" is already the current printer.
        QCOMPARE(h.papers->ListCount(), 3);
        QCOMPARE(h.papers->Text(), QString("A4"));
    }

    // The check goes through the lists in order and stops at the first
    // without a chosen entry: its message, title "设置错误", focus on it.
    void checkOrder_data() {
        QTest::addColumn<QString>("printer");
        QTest::addColumn<int>("paper");
        QTest::addColumn<int>("color");
        QTest::addColumn<int>("direction");
        QTest::addColumn<int>("quality");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("message");
        // In this row and the next two, the value of the following list is wrong as well. A check
        // that went through the lists in another order would give a different message.
        QTest::newRow("paper") << "Office" << 1 << 3 << 1 << -1 << "ComboPaper" << "请选择正确的打印纸张";
        QTest::newRow("colour") << "Office" << 9 << 3 << 0 << -1 << "ComboColor" << "请选择正确的打印颜色模式设置";
        QTest::newRow("direction") << "Office" << 9 << 1 << 0 << 5 << "ComboDirection" << "请选择正确的打印方向设置";
        QTest::newRow("quality") << "Office" << 9 << 1 << 2 << -5 << "ComboQuality" << "请选择正确的打印质量设置";
    }
    void checkOrder() {
        QFETCH(QString, printer);
        QFETCH(int, paper);
        QFETCH(int, color);
        QFETCH(int, direction);
        QFETCH(int, quality);
        QFETCH(QString, list);
        QFETCH(QString, message);
        PickerHost h;
        h.show();
        // focusWidget is null while the window is not active, so the focus comparison at the end
        // needs this wait.
        QVERIFY(QTest::qWaitForWindowActive(&h));
        // With A5 alone on offer, neither the saved codes 1 and 9 nor the current code 9 matches,
        // and the paper list starts without a choice in every row.
        sizes["Office"] = {QPageSize(QPageSize::A5)};
        CurrentPrinter().SetPaperCode(9);
        h.picker.ShowSavedPrinterChoice(printer, paper, color, direction, quality);
        // The paper row needs the empty choice. The other rows pick A5 by hand so that the check
        // gets past the paper list.
        if (list == "ComboPaper") QCOMPARE(h.papers->ListIndex(), -1);
        else h.papers->SetListIndex(0);
        QVERIFY(!h.picker.CheckPrinterChoice());
        QCOMPARE(env.messages.size(), 1);
        QCOMPARE(env.messages[0].text, message);
        QCOMPARE(env.messages[0].title, QString("设置错误"));
        QCOMPARE(env.messages[0].icon, platform::MsgIcon::Error);
        QCOMPARE(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(), list);
    }

    void typedPrinterNameIsRefused() {
        PickerHost h;
        h.show();
        QVERIFY(QTest::qWaitForWindowActive(&h));
        h.picker.ShowSavedPrinterChoice("Office", 9, 1, 1, -1);
        h.printers->setFocus();
        h.printers->lineEdit()->selectAll();
        // The keys replace the selected text. "Offic" is the start of an installed name, but a
        // beginning is not accepted as a choice.
        QTest::keyClicks(h.printers, "Offic");
        QVERIFY(!h.picker.CheckPrinterChoice());
        QCOMPARE(env.lastMessage(), QString("请选择正确的打印机"));
        // Typing leaves no selection behind, so the selected text shows that the check marked the
        // refused name, ready to be typed over.
        QCOMPARE(h.printers->lineEdit()->selectedText(), QString("Offic"));
    }

    // Choosing a printer makes it current at once, with its own defaults.
    void choosingAPrinterMakesItCurrent() {
        PickerHost h;
        h.picker.ShowSavedPrinterChoice("Office", 11, 1, 2, -1);
        // Set on "Office" alone. Orientation 1 after the change shows that the value is not
        // carried over to "Ward".
        CurrentPrinter().SetOrientation(2);
        h.printers->SetListIndex(1);
        QCOMPARE(CurrentPrinter().DeviceName(), QString("Ward"));
        QCOMPARE(CurrentPrinter().Orientation(), 1);
        // A5 was chosen for "Office"; "Ward" does not offer it and shows A4.
        QCOMPARE(h.papers->Text(), QString("A4"));
    }
};

// Supplies main with a QApplication, which the widgets need. The moc file is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestPrinterPicker)
#include "test_printerpicker.moc"
