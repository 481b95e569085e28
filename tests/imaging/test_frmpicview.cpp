// The image browser over the editor's picture slots: opening from the two
// view buttons, stepping, emptying, adding to the report, and where the
// picture box stands.
#include <QLabel>
#include <QtTest>

#include "editor/datarecord.h"
#include "imaging/frmpicview.h"
#include "imaging/pictureslots.h"
#include "platform/picturebox.h"
#include "platform/qvbotton.h"
#include "tests/support/editorsupport.h"
#include "tests/support/reportfixture.h"
#include "tests/support/sessiontest.h"
#include "tests/support/testenv.h"

using editor::DataRecord;
using imaging::FrmpicView;
using platform::MsgAnswer;

namespace {
// Each slot's picture has a width of its own, so the shown one is known by it.
int WidthOf(int k) { return 200 + 10 * k; }

// A file that cannot be opened gives the same empty array as an empty file, so two equal results
// alone do not prove that a picture exists.
QByteArray Bytes(const QString& file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
}  // namespace

// Every test gets a freshly loaded editor in its New state. Tests either click the editor's view
// buttons, which open the browser as a modal window, or build a browser directly on the same slots
// with browser(). In both cases the outcome is read from the slots, the selection frames and the
// recorded messages.
class TestFrmpicView : public SessionTest {
    Q_OBJECT

    std::unique_ptr<DataRecord> editor;
    // Obtained from the editor and valid only as long as it lives; setUp fetches it again for each
    // new editor.
    imaging::PictureSlots* pane = nullptr;

    // Saves a picture to slot k's own file and loads the slot from it. A failing QVERIFY leaves
    // only this helper, so the calling test runs on with the failure recorded.
    void fillPrestore(std::initializer_list<int> numbers) {
        for (int k : numbers) {
            QImage picture(WidthOf(k), 150, QImage::Format_RGB32);
            picture.fill(QColor(10 * k, 100, 200));
            QVERIFY(picture.save(imaging::PrestoreJpegFile(k), "JPG"));
            QVERIFY(pane->FillPrestoreSlot(k, imaging::PrestoreJpegFile(k)));
        }
    }
    // The width 300 + j tells report pictures apart, as WidthOf does for the pre-store ones: slot
    // 3 shows as 303.
    void fillReport(std::initializer_list<int> numbers) {
        for (int j : numbers) {
            QImage picture(300 + j, 200, QImage::Format_RGB32);
            picture.fill(Qt::darkGreen);
            QVERIFY(picture.save(imaging::ReportSlotFile(j), "JPG"));
            QVERIFY(pane->SetReportPicture(j, imaging::ReportSlotFile(j)));
        }
    }
    // Opens the browser without the editor's buttons. The set is "yc" for the pre-store slots or
    // "bg" for the report slots, and id counts from zero, so slot 5 is id 4. The three fields must
    // be set before Load, which already puts the chosen picture in the box. The window is never
    // shown here; the tests need only its widgets.
    std::unique_ptr<FrmpicView> browser(const QString& set, short id, bool edit) {
        auto w = std::make_unique<FrmpicView>(*pane, editor.get());
        w->Picqy = set;
        w->PicId = id;
        w->Bedit = edit;
        w->Load();
        return w;
    }
    // Reads the pixmap and not the label, since the label's own size is cut to the window for
    // large pictures.
    static int shownWidth(const FrmpicView& w) {
        return w.findChild<QLabel*>("Picbox")->pixmap().width();
    }
    static void click(QWidget* w, const char* name) { w->findChild<platform::Qvbotton*>(name)->click(); }

protected:
    void setUp() override {
        editor = std::make_unique<DataRecord>();
        editor->Load();
        editor->ApplyState(editor::EditorState::New);
        pane = editor->Slots();
        QVERIFY(pane);
    }
    // Browsers made by a test are locals of that test, so they are gone before the editor whose
    // slots they refer to is destroyed here.
    void tearDown() override {
        editor.reset();
    }

private slots:
    // "查看图像" opens at the lowest selected slot; that frame hides, the
    // others stay; afterwards the four pre-store buttons are disabled.
    void prestoreViewButton() {
        fillPrestore({2, 5, 9});
        // Slot 9 is selected before slot 2, so opening at 2 shows that the lowest number decides
        // and not the order of the clicks.
        pane->PrestoreSlotMouseDown(9, Qt::LeftButton);
        pane->PrestoreSlotMouseDown(2, Qt::LeftButton);
        bool seen = false;
        // Registered before the click, because the click does not return until the modal window
        // has closed. The checks inside run only if the window appears, which is why "seen" is
        // tested afterwards.
        OnModal("FrmpicView", [&](QWidget* w) {
            auto* view = static_cast<FrmpicView*>(w);
            seen = true;
            QCOMPARE(view->Picqy, QString("yc"));
            // Slot 2 in zero-based counting.
            QCOMPARE(view->PicId, short(1));
            QVERIFY(view->Bedit);
            QCOMPARE(view->windowTitle(), QString("图像浏览"));
            QCOMPARE(view->findChild<QLabel*>("Label1")->text(), QString("预存图像"));
            QVERIFY(!view->findChild<QWidget*>("Badd")->isHidden());
            QCOMPARE(shownWidth(*view), WidthOf(2));
            QVERIFY(editor->ShapeSel(2)->isHidden());
            QVERIFY(!editor->ShapeSel(9)->isHidden());
            w->close();
        });
        click(editor.get(), "Bpicview1");
        QVERIFY(seen);
        // Closing the browser does not bring the frame back; the selection stays as the opening
        // left it.
        QVERIFY(editor->ShapeSel(2)->isHidden());
        QVERIFY(!editor->ShapeSel(9)->isHidden());
        for (const char* b : {"ButtonAddPic", "Bpicview1", "ButtonDelPic", "ButtonConvert"})
            QVERIFY2(!EditorChild(*editor, b)->isEnabled(), b);
        QVERIFY(env.messages.isEmpty());
        // A left click on a filled thumbnail enables them again; slot 9 is still selected.
        pane->PrestoreSlotMouseDown(5, Qt::LeftButton);
        QVERIFY(EditorChild(*editor, "Bpicview1")->isEnabled());
        QCOMPARE(pane->SelectedPrestoreSlots(), QList<int>({5, 9}));
    }

    // The report counterpart: in the View state the browser opens without edit rights and without
    // the add button. Slot 3 becomes PicId 2, and its picture is 303 wide.
    void reportViewButton() {
        fillReport({1, 3});
        editor->ApplyState(editor::EditorState::View);
        pane->ReportSlotMouseDown(3, Qt::LeftButton);
        bool seen = false;
        OnModal("FrmpicView", [&](QWidget* w) {
            auto* view = static_cast<FrmpicView*>(w);
            seen = true;
            QCOMPARE(view->Picqy, QString("bg"));
            QCOMPARE(view->PicId, short(2));
            QVERIFY(!view->Bedit);
            QCOMPARE(view->findChild<QLabel*>("Label1")->text(), QString("报告图像"));
            QVERIFY(view->findChild<QWidget*>("Badd")->isHidden());
            QCOMPARE(shownWidth(*view), 303);
            QVERIFY(editor->ShapeSelR(3)->isHidden());
            w->close();
        });
        click(editor.get(), "Bpicview2");
        QVERIFY(seen);
        for (const char* b : {"Bpicback", "Bpicview2", "ButtonDelPicR"}) QVERIFY2(!EditorChild(*editor, b)->isEnabled(), b);
    }

    void viewButtonsWithoutSelection_data() {
        QTest::addColumn<QString>("button");
        QTest::newRow("pre-store") << "Bpicview1";
        QTest::newRow("report") << "Bpicview2";
    }
    void viewButtonsWithoutSelection() {
        QFETCH(QString, button);
        fillPrestore({1});
        fillReport({1});
        pane->ReportSlotMouseDown(1, Qt::MiddleButton);  // hides the frames, buttons as they were
        // Enabled by hand so that the click reaches the handler although no slot is selected; the
        // handler itself must then refuse.
        EditorChild(*editor, qPrintable(button))->setEnabled(true);
        click(editor.get(), qPrintable(button));
        QCOMPARE(env.messages.size(), 1);
        QCOMPARE(env.messages[0].text, QString("请先选择需要查看的图像"));
        QCOMPARE(env.messages[0].title, QString("操作取消"));
        QCOMPARE(env.messages[0].icon, platform::MsgIcon::Information);
    }

    // Filled 2, 5, 9, opened at 5.
    void stepping() {
        fillPrestore({2, 5, 9});
        auto w = browser("yc", 4, true);
        QCOMPARE(shownWidth(*w), WidthOf(5));
        // Each pair is a button and the slot expected after it. From 5, up skips the empty slots 4
        // and 3 to reach 2, and down skips 6 to 8 to reach 9. The repeated 2 and 9 show that a
        // step past the last filled slot in either direction stays put, without wrapping and
        // without a message.
        const QList<std::pair<const char*, int>> steps = {{"Bup", 2}, {"Bup", 2}, {"Bdown", 5}, {"Bdown", 9},
                                                          {"Bdown", 9}};
        for (const auto& [button, slot] : steps) {
            click(w.get(), button);
            QCOMPARE(w->PicId, short(slot - 1));
            QCOMPARE(shownWidth(*w), WidthOf(slot));
        }
        QVERIFY(env.messages.isEmpty());
    }

    // Emptying the shown pre-store slot: the editor's slot is blank and without
    // a frame; the box is empty; emptying and adding then answer that no
    // picture is loaded; stepping goes on from the emptied slot.
    void emptyingThenAdding() {
        fillPrestore({2, 5, 9});
        pane->PrestoreSlotMouseDown(5, Qt::LeftButton);
        auto w = browser("yc", 4, true);
        // Only the first question gets a queued answer. After the Cancel the picture must still be
        // in both the browser and the slot; the second click then finds the queue empty and is
        // taken as OK.
        env.answers.push_back(MsgAnswer::Cancel);
        click(w.get(), "Bdel");
        QCOMPARE(env.lastMessage(), QString("请确认是否删除当前报告图片"));
        QVERIFY(w->HasPicture());
        QVERIFY(!pane->PrestoreSlot(5).isEmpty());
        click(w.get(), "Bdel");  // OK
        QCOMPARE(env.messages.size(), 2);
        QCOMPARE(env.messages[1].buttons, platform::MsgButtons::OkCancel);
        QCOMPARE(env.messages[1].title, QString("提示"));
        QVERIFY(pane->PrestoreSlot(5).isEmpty());
        QVERIFY(editor->ShapeSel(5)->isHidden());
        QVERIFY(!w->HasPicture());
        QVERIFY(QFile::exists(imaging::PrestoreJpegFile(5)));  // no file deleted
        for (const char* b : {"Bdel", "Badd"}) {
            click(w.get(), b);
            QCOMPARE(env.lastMessage(), QString("当前没有图像载入！"));
            QCOMPARE(env.messages.last().title, QString("操作取消"));
        }
        // Two questions and two refusals: neither refused click asked for a confirmation first.
        QCOMPARE(env.messages.size(), 4);
        QVERIFY(pane->FirstEmptyReportSlot() == 1);
        click(w.get(), "Bdown");
        // Slot 9 in zero-based counting: the emptied slot 5 still serves as the starting point for
        // the step.
        QCOMPARE(w->PicId, short(8));
    }

    // The browser copies: the pre-store slot keeps its picture.
    void addingTwiceFillsTwoSlots() {
        fillPrestore({5});
        auto w = browser("yc", 4, true);
        click(w.get(), "Badd");
        click(w.get(), "Badd");
        QCOMPARE(env.messages.size(), 2);
        for (const auto& m : env.messages) {
            QCOMPARE(m.text, QString("添加到报告完成"));
            QCOMPARE(m.title, QString("提示"));
        }
        // Each add takes the first empty report slot, so the same picture lands in 1 and then in
        // 2, under the report slots' own file names.
        QCOMPARE(pane->ReportImageSlot(1), imaging::ReportSlotFile(1));
        QCOMPARE(pane->ReportImageSlot(2), imaging::ReportSlotFile(2));
        QVERIFY(pane->ReportImageSlot(3).isEmpty());
        // Comparing bytes and not pixels would also catch a copy that was decoded and compressed
        // again.
        for (int j : {1, 2}) QCOMPARE(Bytes(imaging::ReportSlotFile(j)), Bytes(imaging::PrestoreJpegFile(5)));
        QVERIFY(!pane->PrestoreSlot(5).isEmpty());
        QVERIFY(w->HasPicture());
    }

    // Each row leaves just one reason to refuse: the full report is editable, and the report that
    // is not editable has room.
    void addingRefused_data() {
        QTest::addColumn<bool>("edit");
        QTest::addColumn<bool>("full");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message");
        QTest::newRow("report full") << true << true << "提示" << "报告区图片已满，操作取消";
        QTest::newRow("not editable") << false << false << "操作取消" << "请在编辑状态下对报告图片进行添加";
    }
    void addingRefused() {
        QFETCH(bool, edit);
        QFETCH(bool, full);
        QFETCH(QString, title);
        QFETCH(QString, message);
        fillPrestore({3});
        if (full) fillReport({1, 2, 3, 4});
        // Taken after the filling, so the full row compares against slot 1's real picture. In the
        // other row the test has put no picture there, and equality means that the refused click
        // wrote none.
        const QByteArray before = Bytes(imaging::ReportSlotFile(1));
        auto w = browser("yc", 2, edit);
        click(w.get(), "Badd");
        QCOMPARE(env.messages.size(), 1);
        QCOMPARE(env.messages[0].text, message);
        QCOMPARE(env.messages[0].title, title);
        QCOMPARE(Bytes(imaging::ReportSlotFile(1)), before);
        // 0 is the answer when all four report slots are taken; with an untouched report it is 1.
        QCOMPARE(pane->FirstEmptyReportSlot(), full ? 0 : 1);
    }

    // The report set: no add button; emptying needs the editable state. The
    // pre-store set empties while the editor only views.
    void emptyingBySet_data() {
        QTest::addColumn<QString>("set");
        QTest::addColumn<bool>("edit");
        QTest::addColumn<bool>("emptied");
        QTest::newRow("report, editable") << "bg" << true << true;
        QTest::newRow("report, viewing") << "bg" << false << false;
        QTest::newRow("pre-store, viewing") << "yc" << false << true;
    }
    // Slot 2 is filled in both sets, and id 1 points at it in either. One click on the delete
    // button must give exactly one message: the confirmation, taken as OK since no answer is
    // queued, or the refusal, after which slot and browser keep the picture.
    void emptyingBySet() {
        QFETCH(QString, set);
        QFETCH(bool, edit);
        QFETCH(bool, emptied);
        fillPrestore({2});
        fillReport({2});
        auto w = browser(set, 1, edit);
        QCOMPARE(w->findChild<QWidget*>("Badd")->isHidden(), set == "bg");
        click(w.get(), "Bdel");
        QCOMPARE(env.messages.size(), 1);
        QCOMPARE(env.messages[0].text, emptied ? QString("请确认是否删除当前报告图片")
                                                : QString("请在编辑状态下对报告图片进行删除"));
        const QString path = set == "bg" ? pane->ReportImageSlot(2) : pane->PrestoreSlot(2);
        QCOMPARE(path.isEmpty(), emptied);
        QCOMPARE(w->HasPicture(), !emptied);
    }

    // The box is centred in the area below a 720 twip tool bar. In a window of 15270 x 11040 the
    // centre is x = 15270 / 2 = 7635 and y = 720 + (11040 - 720) / 2 = 5880, so a 9600 x 7200
    // picture starts at 7635 - 4800 = 2835 and 5880 - 3600 = 2280. Larger pictures are cut to
    // leave 120 twips on each side: at most 15270 - 240 = 15030 wide and 11040 - 960 = 10080 high.
    void fitPicture_data() {
        QTest::addColumn<QSize>("picture");  // twips
        QTest::addColumn<QRect>("box");      // twips
        QTest::newRow("640 x 480 centred") << QSize(9600, 7200) << QRect(2835, 2280, 9600, 7200);
        QTest::newRow("taller than H - 960") << QSize(9600, 12000) << QRect(2835, 840, 9600, 10080);
        QTest::newRow("wider than W - 240") << QSize(16000, 7200) << QRect(120, 2280, 15030, 7200);
        // Without a picture the box shrinks to nothing at the centre point instead of getting a
        // negative or full size.
        QTest::newRow("no picture") << QSize(0, 0) << QRect(7635, 5880, 0, 0);
    }
    void fitPicture() {
        QFETCH(QSize, picture);
        QFETCH(QRect, box);
        QCOMPARE(imaging::FitPictureRect(QSize(15270, 11040), picture), box);
    }

    // The window's own box for a 640 x 480 picture and for a taller one.
    void pictureBoxInTheWindow() {
        QImage wide(640, 480, QImage::Format_RGB32), tall(640, 900, QImage::Format_RGB32);
        wide.fill(Qt::red);
        tall.fill(Qt::blue);
        QVERIFY(wide.save(imaging::PrestoreJpegFile(1), "JPG"));
        QVERIFY(tall.save(imaging::PrestoreJpegFile(2), "JPG"));
        QVERIFY(pane->FillPrestoreSlot(1, imaging::PrestoreJpegFile(1)));
        QVERIFY(pane->FillPrestoreSlot(2, imaging::PrestoreJpegFile(2)));
        auto w = browser("yc", 0, true);
        // The fitPicture window at 15 twips to the pixel: 15270 / 15 = 1018 and 11040 / 15 = 736.
        // The 48 pixel tool bar is the 720 twips taken off the top.
        QCOMPARE(w->size(), QSize(1018, 736));
        QCOMPARE(w->findChild<QWidget*>("Pictool")->geometry(), QRect(0, 0, 1018, 48));
        auto* box = w->findChild<QLabel*>("Picbox");
        // 2835 / 15 = 189 and 2280 / 15 = 152, the centred row of fitPicture_data in pixels.
        QCOMPARE(box->geometry(), QRect(189, 152, 640, 480));
        click(w.get(), "Bdown");
        // 900 pixels are 13500 twips, more than the 10080 allowed, so the height becomes 10080 /
        // 15 = 672 and the top 840 / 15 = 56.
        QCOMPARE(box->geometry(), QRect(189, 56, 640, 672));
        QCOMPARE(box->pixmap().size(), QSize(640, 900));  // natural size, cut by the box
        // A screenshot is saved only when the variable names a folder; an ordinary run skips this
        // and never shows the window.
        if (const QString shots = qEnvironmentVariable("SONVARA_SHOTS"); !shots.isEmpty()) {
            w->show();
            QVERIFY(QTest::qWaitForWindowExposed(w.get()));
            w->grab().save(shots + "/frmpicview.png");
        }
    }
};

QTEST_MAIN(TestFrmpicView)
#include "test_frmpicview.moc"
