// The keys of the catalogue windows: a key that another row has is answered
// in the window's own words (nothing stored, the entry left open at the key),
// a department number has one written form, and a user id is what it looks like.
#include <QtTest>
#include <memory>

#include "catalogues/frmjcbgdc.h"
#include "catalogues/frmjcdoctor.h"
#include "catalogues/frmjcsection.h"
#include "catalogues/frmjcsmjs.h"
#include "core/tables/section.h"
#include "core/tables/user.h"
#include "platform/combobox.h"
#include "platform/textbox.h"
#include "tests/support/cataloguesupport.h"
#include "tests/support/editorsupport.h"
#include "tests/support/sessiontest.h"

using namespace cataloguetest;
using platform::MsgIcon;

namespace {

// A keyed catalogue window over its table with two rows, the keys "5" and "7".
struct KeyedWindow {
    std::unique_ptr<catalogues::CatalogueWindow> window;
    QString table;   // what the rows are read back with
    QString second;  // the grid row of key "7" is row 2
};

// Seeds the table first and loads the window last, so the grid starts with both rows. A name that
// is none of the three tested for gives the diagnoses window, so a misspelt name ends up there
// too.
KeyedWindow openKeyed(TestEnv& env, const QString& name) {
    KeyedWindow k;
    if (name == "FrmJCsection") {
        env.sql("insert into section values ('5', '内科'), ('7', '外科')");
        k.window = std::make_unique<catalogues::FrmJCsection>();
        k.table = "select * from section order by ksid";
    } else if (name == "FrmJCdoctor") {
        // The session's own admin row has to go, or the grid would have three records and key "7"
        // might not be in row 2.
        env.sql("delete from \"user\"");
        env.sql("insert into \"user\" values ('5', '李医生', NULL, 1, 1, 0, 1, 0, 1, 1, 0),"
                " ('7', '王医生', NULL, 1, 1, 0, 1, 0, 1, 1, 0)");
        k.window = std::make_unique<catalogues::FrmJCdoctor>();
        k.table = "select userid, username, qx5 from \"user\" order by userid";
    } else if (name == "FrmJCbgdc") {
        // The physicians need a department to belong to, and fillEntry picks entry 0 of the
        // department list.
        env.sql("insert into section values ('1', '内科')");
        env.sql("insert into doctor values ('5', '张医生', '1'), ('7', '赵医生', '1')");
        k.window = std::make_unique<catalogues::FrmJCbgdc>();
        k.table = "select * from doctor order by dcid";
    } else {
        env.sql("insert into checkjs values ('5', '胆囊炎'), ('7', '胆结石')");
        k.window = std::make_unique<catalogues::FrmJCsmjs>();
        k.table = "select * from checkjs order by smjsid";
    }
    k.window->Load();
    return k;
}

// Types a new name (or phrase) into the second box and picks a department.
void fillEntry(QWidget* w, const QString& key) {
    line(w, "Text1")->setText(key);
    // Text2 is a line edit in some windows and a platform::TextBox in the diagnoses window. The
    // lookup of the wrong type gives null and is skipped, so one function serves all four windows.
    if (auto* name = line(w, "Text2")) name->setText("新名");
    if (auto* phrase = w->findChild<platform::TextBox*>("Text2")) phrase->SetText("新名");
    if (auto* department = w->findChild<platform::ComboBox*>("Comboks")) department->SetListIndex(0);
}

}  // namespace

class TestCatalogueKeys : public SessionTest {
    Q_OBJECT

private slots:
    // Each window is tried twice with the taken key "5": once as a new entry, once as the new key
    // of row "7".
    void takenKeyIsAnsweredInTheWindowsWords_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("inserting");  // else the row of key "7" is updated
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        // One call adds two data rows, for example "departments, new" and "departments, changed",
        // which differ only in the inserting flag.
        const auto rows = [](const char* window, const char* label, const char* text) {
            QTest::addRow("%s, new", label) << window << true << "5" << text;
            QTest::addRow("%s, changed", label) << window << false << "5" << text;
        };
        rows("FrmJCsection", "departments", "科室编号已存在，请重新输入");
        rows("FrmJCdoctor", "users", "用户代号已存在，请重新输入");
        rows("FrmJCbgdc", "physicians", "医师代号已存在，请重新输入");
        rows("FrmJCsmjs", "diagnoses", "编号已存在，请重新输入");
    }
    // Follows one entry through a refused save and then a good one. The refusal must change
    // neither the table nor the grid nor the edit mode, otherwise the second save would not start
    // from the same entry.
    void takenKeyIsAnsweredInTheWindowsWords() {
        QFETCH(QString, window);
        QFETCH(bool, inserting);
        QFETCH(QString, key);
        QFETCH(QString, text);
        KeyedWindow k = openKeyed(env, window);
        QWidget* w = k.window.get();
        w->show();
        // The focus checks further down need an active window; without it focusWidget could not be
        // relied on.
        QVERIFY(QTest::qWaitForWindowActive(w));
        QVERIFY(env.messages.isEmpty());
        // Taken before the entry is typed, so the comparison after the refusal covers every
        // selected column of both rows.
        const QString before = stored(k.table);
        // The header row counts too: one header and two records make 3.
        QCOMPARE(grid(w)->Rows(), 3);
        if (inserting) {
            click(w, "ButtnNew");
        } else {
            clickCell(w, 2, 0);
            QCOMPARE(k.window->CurrentKey(), QString("7"));
            click(w, "ButtnUpdate");
        }
        fillEntry(w, key);
        click(w, "ButtnSave");
        // Our words with the save failure's icon and title, not the database's text.
        expectMessage(env, MsgIcon::Error, "错误", text);
        // In the update case this also shows that row "7" kept its name, though 新名 was typed
        // beside the taken key.
        QCOMPARE(stored(k.table), before);
        // The entry stays open at the key, ready for another one.
        QCOMPARE(k.window->EditMode(), inserting ? QString("insert") : QString("update"));
        // The current key is still the stored "7" and not the typed "5"; the next save needs it to
        // find the row.
        if (!inserting) QCOMPARE(k.window->CurrentKey(), QString("7"));
        QCOMPARE(w->focusWidget(), static_cast<QWidget*>(line(w, "Text1")));
        // The whole key is selected, so typing replaces it.
        QCOMPARE(line(w, "Text1")->selectedText(), key);
        QVERIFY(line(w, "Text1")->isEnabled());
        // One character for each button, in the order New, Update, Delete, Save. "0001" means that
        // only Save can be pressed, as during an open entry.
        QCOMPARE(buttonStates(w), QString("0001"));
        QCOMPARE(grid(w)->Rows(), 3);
        QCOMPARE(cell(w, 2, 0), QString("7"));
        // Another key then saves.
        line(w, "Text1")->setText("9");
        // Inserting adds a third row with key "9"; updating turns "7" into "9". Both end outside
        // the edit mode with "9" as the current key.
        click(w, "ButtnSave");
        QVERIFY(env.messages.isEmpty());
        QCOMPARE(k.window->EditMode(), QString());
        QCOMPARE(k.window->CurrentKey(), QString("9"));
    }

    // Keys differing only in letter case are one key to the tables.
    void keyOfOtherLetterCaseIsTaken() {
        env.sql("insert into \"user\" values ('u2', '李医生', NULL, 1, 1, 0, 1, 0, 1, 1, 0)");
        catalogues::FrmJCdoctor w;
        w.Load();
        click(&w, "ButtnNew");
        // The session's user is stored as "admin", so this differs from it in letter case alone.
        line(&w, "Text1")->setText("ADMIN");
        line(&w, "Text2")->setText("冒名");
        click(&w, "ButtnSave");
        expectMessage(env, MsgIcon::Error, "错误", "用户代号已存在，请重新输入");
        // The two are admin and u2; a third would mean that ADMIN had been stored.
        QCOMPARE(stored("select count(*) from \"user\""), QString("2"));
    }

    // The accepted keys are plain digits without a sign, a blank or a leading zero. "05" is
    // refused because it is the same number as "5", while "0" itself is allowed.
    void departmentNumberHasOneForm_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("beside 5") << "05" << false;
        QTest::newRow("zeros") << "005" << false;
        QTest::newRow("double zero") << "00" << false;
        QTest::newRow("plus") << "+5" << false;
        QTest::newRow("minus") << "-5" << false;
        QTest::newRow("minus zero") << "-0" << false;
        QTest::newRow("blank before") << " 6" << false;
        QTest::newRow("blank after") << "6 " << false;
        QTest::newRow("ideographic blank") << "6\u3000" << false;
        // FF16 is the full-width form of 6: a digit to Unicode, but not one of the ASCII digits 0
        // to 9.
        QTest::newRow("full-width digit") << "\uFF16" << false;
        QTest::newRow("zero") << "0" << true;
        QTest::newRow("plain") << "60" << true;
        // The largest value of a signed 32-bit integer.
        QTest::newRow("largest") << "2147483647" << true;
    }
    void departmentNumberHasOneForm() {
        QFETCH(QString, key);
        QFETCH(bool, accepted);
        env.sql("insert into section values ('5', '内科')");
        catalogues::FrmJCsection w;
        w.Load();
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        click(&w, "ButtnNew");
        line(&w, "Text1")->setText(key);
        line(&w, "Text2")->setText("零五科");
        click(&w, "ButtnSave");
        // The rule is asked directly as well as through the window, so the two cannot drift apart
        // unnoticed.
        QCOMPARE(core::IsDepartmentKey(key), accepted);
        if (accepted) {
            QVERIFY(env.messages.isEmpty());
            // An accepted key is stored exactly as typed.
            QCOMPARE(stored("select ksid from section where ksname = '零五科'"), key);
            return;
        }
        // The key box's own message; nothing stored; the key selected for another try.
        expectMessage(env, MsgIcon::Information, "提示", "科室编号必须为数字,请重新输入");
        QCOMPARE(stored("select * from section"), QString("5|内科"));
        QCOMPARE(w.EditMode(), QString("insert"));
        QCOMPARE(w.focusWidget()->objectName(), QString("Text1"));
        QCOMPARE(line(&w, "Text1")->selectedText(), key);
    }

    // Two kinds of id are refused: those with a blank at either end and those holding a character
    // that cannot be seen. On screen such an id could pass for another one, as "admin" followed by
    // a zero-width space does.
    void userIdIsWhatItLooksLike_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("zero-width space after") << QString("admin\u200b") << false;
        QTest::newRow("zero-width joiner inside") << QString("ad\u200dmin") << false;
        QTest::newRow("byte order mark") << QChar(0xFEFF) + QString("u3") << false;  // a leading one would be dropped from a literal
        QTest::newRow("tag character") << QString("u3") + QString::fromUcs4(U"\U000E0041") << false;
        QTest::newRow("blank before") << " admin" << false;
        QTest::newRow("blank after") << "ADMIN " << false;
        QTest::newRow("ideographic blank") << QString("\u3000u3") << false;
        QTest::newRow("no-break space") << QString("u3\u00a0") << false;
        QTest::newRow("tab inside") << "u\t3" << false;
        QTest::newRow("line separator") << QString("u3\u2028x") << false;
        // D840 is the first half of a surrogate pair; followed by "u" it forms no character.
        QTest::newRow("lone surrogate") << QString(QChar(0xD840)) + "u3" << false;
        // An ordinary blank is refused only at the ends. The tab above is refused inside the id as
        // well.
        QTest::newRow("blank inside") << "wang li" << true;
        QTest::newRow("Chinese") << "王丽" << true;
        // U+20000 is held in UTF-16 as the pair D840 DC00. It starts with the same unit as the
        // lone surrogate above but is complete, so a check that looks at single units would
        // wrongly refuse it.
        QTest::newRow("rare character") << QString::fromUcs4(U"\U00020000丽") << true;
    }
    void userIdIsWhatItLooksLike() {
        QFETCH(QString, id);
        QFETCH(bool, accepted);
        QCOMPARE(core::IsPlainUserId(id), accepted);
        catalogues::FrmJCdoctor w;
        w.Load();
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        click(&w, "ButtnNew");
        line(&w, "Text1")->setText(id);
        line(&w, "Text2")->setText("王丽");
        click(&w, "ButtnSave");
        if (accepted) {
            QVERIFY(env.messages.isEmpty());
            QCOMPARE(stored("select userid from \"user\" where username = '王丽'"), id);
            return;
        }
        expectMessage(env, MsgIcon::Error, "错误", "用户代号首尾不能有空格，也不能含有不可见字符，请重新输入");
        // Only the session's own user is left, so nothing was stored under the refused id.
        QCOMPARE(stored("select userid from \"user\""), QString("admin"));
        QCOMPARE(w.EditMode(), QString("insert"));
        QCOMPARE(w.focusWidget()->objectName(), QString("Text1"));
    }
};

// Supplies main() with the application object that widgets need. The moc file is included after it
// because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestCatalogueKeys)
#include "test_catalogue_keys.moc"
