// The pre-store and report picture slots: selection, adding to the report,
// emptying, moving back, the panes' places.
#include <QDir>
#include <QtTest>

#include "editor/datarecord.h"
#include "imaging/pictureslots.h"
#include "imaging/slotlayout.h"
#include "platform/picturebox.h"
#include "platform/qvbotton.h"
#include "tests/support/editorsupport.h"
#include "tests/support/sessiontest.h"
#include "tests/support/testenv.h"

using editor::DataRecord;
using editor::EditorState;
using imaging::PictureSlots;

namespace {

// A distinct colour for each picture: pre-store k, report slot 100 + j.
QColor PictureColour(int n) { return QColor::fromHsv((n * 37) % 360, 220, 230); }

// Two colours match when red, green and blue each differ by less than 30. Exact equality would
// fail, because the pictures pass through lossy JPEG files and, in the panes, are drawn at another
// size.
bool Near(QRgb a, QColor b) {
    return qAbs(qRed(a) - b.red()) < 30 && qAbs(qGreen(a) - b.green()) < 30 && qAbs(qBlue(a) - b.blue()) < 30;
}

// Gives the path back even when saving fails; the failure is only logged here and comes to light
// in the caller's check on the slot. The 320 x 240 picture has the same proportions as a 160 x 120
// report pane.
QString WriteJpeg(const QString& file, const QColor& colour) {
    QImage image(320, 240, QImage::Format_RGB32);
    image.fill(colour);
    if (!image.save(file, "JPG")) qWarning("cannot write %s", qPrintable(file));
    return file;
}

// "3,7,12" gives 3, 7, 12 in that order, and an empty text gives an empty list, which is how a row
// says "no slots". The order is kept and matters, since the lists are compared element by element.
QList<int> Numbers(const QString& text) {
    QList<int> out;
    for (const QString& part : text.split(',', Qt::SkipEmptyParts)) out << part.trimmed().toInt();
    return out;
}

}  // namespace

// Every test gets a new editor from setUp, works it with mouse clicks on its panes and buttons,
// and then reads the outcome from slots_, the files and the recorded messages.
class TestPictureSlots : public SessionTest {
    Q_OBJECT

    std::unique_ptr<DataRecord> w;
    // Belongs to the editor in w and is not deleted here. setUp fetches it again for each new
    // editor, so it must not be used once tearDown has reset w.
    PictureSlots* slots_ = nullptr;

    bool on(const char* name) { return EditorChild(*w, name)->isEnabled(); }
    QColor ShownIn(platform::PictureBox* box) { return QColor(box->Surface().pixel(box->width() / 2, box->height() / 2)); }

    // Pre-store slots filled with pictures of their own colour, report slots likewise.
    void Fill(const QList<int>& prestore, const QList<int>& report) {
        // The file has to be on disk before FillPrestoreSlot is given its path. QVERIFY returns
        // from Fill alone, so a failed fill is recorded while the calling test runs on.
        for (int k : prestore) {
            WriteJpeg(imaging::PrestoreJpegFile(k), PictureColour(k));
            QVERIFY(slots_->FillPrestoreSlot(k, imaging::PrestoreJpegFile(k)));
        }
        // Report slot 3 gets PictureColour(103), hue 3811 mod 360 = 211, while pre-store slot 3
        // has hue 111, so a picture can be told from its namesake after a move.
        for (int j : report) QVERIFY(slots_->SetReportPicture(j, WriteJpeg(imaging::ReportSlotFile(j), PictureColour(100 + j))));
    }

protected:
    void setUp() override {
        w = ShowNewReportEditor();
        // The clicks and the pixel checks need a window that is really on the screen.
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        slots_ = w->Slots();
        QVERIFY(slots_);
        // QImage::save does not create folders, so this one is made before a test writes pictures.
        QDir().mkpath(env.path("img"));
    }
    void tearDown() override {
        // Answers a test queued but did not use are dropped first, so that No is the one waiting
        // if closing the editor asks a question.
        env.answers.clear();
        env.answers.push_back(platform::MsgAnswer::No);
        w->close();
        w.reset();
    }

private slots:
    // Each row: filled pre-store and report slots, the editor's state, the
    // clicks (p<k> / r<j>, l / r / m button), the command, and what follows.
    void slotCases_data() {
        QTest::addColumn<QString>("prestore");  // filled pre-store slots
        QTest::addColumn<QString>("report");    // filled report slots
        QTest::addColumn<bool>("editing");
        QTest::addColumn<QString>("clicks");    // "p3l p7l r2m"
        QTest::addColumn<QString>("command");   // "" or a button's name
        QTest::addColumn<QString>("prestoreAfter");
        QTest::addColumn<QString>("reportAfter");  // "j=source" pairs: p<k> or r<j>
        QTest::addColumn<QString>("selectedAfter");  // pre-store frames showing
        QTest::addColumn<int>("reportSelectedAfter");
        // One flag stands for a whole group of buttons, which are expected to be switched
        // together.
        QTest::addColumn<bool>("prestoreButtonsAfter");
        QTest::addColumn<bool>("reportButtonsAfter");
        QTest::addColumn<QString>("message");  // "title|text" or ""

        // Slots 2 and 4 are free, so picture 3 goes to 2 and picture 7 to 4. Picture 12 finds no
        // place and stays in the pre-store, yet no message appears and its selection is dropped
        // too.
        QTest::newRow("3, 7, 12 into report slots 2 and 4")
            << "3,7,12" << "1,3" << true << "p3l p7l p12l" << "ButtonAddPic"
            << "12" << "1=r1 2=p3 3=r3 4=p7" << "" << 0 << false << false << "";
        // A refused command changes nothing: picture 3 stays where it is and stays selected, so
        // its buttons remain enabled. The same holds for the full report in the next row.
        QTest::newRow("adding while not editing")
            << "3" << "" << false << "p3l" << "ButtonAddPic"
            << "3" << "" << "3" << 0 << true << false << "操作取消|请在编辑状态下对报告图片进行添加";
        QTest::newRow("adding with the report full")
            << "3" << "1,2,3,4" << true << "p3l" << "ButtonAddPic"
            << "3" << "1=r1 2=r2 3=r3 4=r4" << "3" << 0 << true << false << "提示|报告区图片已满,操作取消";
        QTest::newRow("a free thumbnail ignores every button")
            << "2" << "" << true << "p1l p1r p1m" << ""
            << "2" << "" << "" << 0 << false << false << "";
        // After p2r slot 4 is still selected; p4r removes the last selection, and with it the
        // buttons go off.
        QTest::newRow("right click on the last frame disables")
            << "2,4" << "" << true << "p2l p4l p2r p4r" << ""
            << "2,4" << "" << "" << 0 << false << false << "";
        // The middle click ends the selection of slot 1 but leaves the report buttons enabled. The
        // right click in the next row ends the selection and disables them as well.
        QTest::newRow("middle click on a filled report slot")
            << "" << "1,2" << true << "r1l r2m" << ""
            << "" << "1=r1 2=r2" << "" << 0 << false << true << "";
        QTest::newRow("right click on a report slot")
            << "" << "1,2" << true << "r1l r2r" << ""
            << "" << "1=r1 2=r2" << "" << 0 << false << false << "";
        // Moving back works while viewing, unlike adding to the report. Slots 1 and 2 are taken,
        // so the picture lands in 3 and report slot 2 becomes empty.
        QTest::newRow("moving back into the lowest free slot")
            << "1,2" << "2" << false << "r2l" << "Bpicback"
            << "1,2,3" << "" << "" << 0 << false << false << "";
        // With all 18 slots taken the picture stays in the report and no message appears, but the
        // selection and the buttons are cleared.
        QTest::newRow("moving back into a full pre-store")
            << "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18" << "2" << true << "r2l" << "Bpicback"
            << "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18" << "2=r2" << "" << 0 << false << false << "";
        // One question covers both selected pictures. No answer is queued for it, and the deletion
        // is still expected to go ahead.
        QTest::newRow("emptying pre-store slots while viewing")
            << "1,2,3" << "" << false << "p1l p3l" << "ButtonDelPic"
            << "2" << "" << "" << 0 << false << false << "提示|请确认是否删除当前选中的预存图片";
        QTest::newRow("emptying the report slot while viewing")
            << "" << "1" << false << "r1l" << "ButtonDelPicR"
            << "" << "1=r1" << "" << 1 << false << true << "操作取消|请在编辑状态下对报告图片进行删除";
        // Slot 1 keeps its place, and the selection ends with the picture that was removed.
        QTest::newRow("emptying the report slot")
            << "" << "1,3" << true << "r3l" << "ButtonDelPicR"
            << "" << "1=r1" << "" << 0 << false << false << "提示|请确认是否删除当前报告图片";
    }
    void slotCases() {
        QFETCH(QString, prestore);
        QFETCH(QString, report);
        QFETCH(bool, editing);
        QFETCH(QString, clicks);
        QFETCH(QString, command);
        QFETCH(QString, prestoreAfter);
        QFETCH(QString, reportAfter);
        QFETCH(QString, selectedAfter);
        QFETCH(int, reportSelectedAfter);
        QFETCH(bool, prestoreButtonsAfter);
        QFETCH(bool, reportButtonsAfter);
        QFETCH(QString, message);

        Fill(Numbers(prestore), Numbers(report));
        // No call is made for the editing rows: they rely on a new report's editor opening in the
        // editing state.
        if (!editing) w->ApplyState(EditorState::View);
        for (const QString& click : clicks.split(' ', Qt::SkipEmptyParts)) {
            // For "p12l" the middle part is 12 and the last letter l, so one and two digit slots
            // are read alike.
            const int n = click.mid(1, click.size() - 2).toInt();
            const QChar b = click.back();
            const Qt::MouseButton button = b == 'l' ? Qt::LeftButton : b == 'r' ? Qt::RightButton : Qt::MiddleButton;
            QTest::mouseClick(click[0] == 'p' ? w->Pictmp(n) : w->Picload(n), button);
        }
        if (!command.isEmpty()) {
            auto* b = EditorChild<platform::Qvbotton>(*w, command.toLatin1().constData());
            // A click on a disabled button does nothing, and a row that expects no change could
            // then pass without the command having run.
            QVERIFY2(b->isEnabled(), "the command's button is enabled");
            QTest::mouseClick(b, Qt::LeftButton);
        }
        QList<int> filled;
        for (int k = 1; k <= 18; ++k)
            if (!slots_->PrestoreSlot(k).isEmpty()) filled << k;
        QCOMPARE(filled, Numbers(prestoreAfter));
        QList<int> selected = slots_->SelectedPrestoreSlots();
        QCOMPARE(selected, Numbers(selectedAfter));
        QCOMPARE(slots_->SelectedReportSlot(), reportSelectedAfter);
        // "2=p3" becomes key 2 with value p3. A report slot without a key here must be empty.
        QMap<int, QString> want;
        for (const QString& pair : reportAfter.split(' ', Qt::SkipEmptyParts))
            want[pair.section('=', 0, 0).toInt()] = pair.section('=', 1);
        for (int j = 1; j <= 4; ++j) {
            if (!want.contains(j)) {
                QVERIFY2(slots_->ReportImageSlot(j).isEmpty(), qPrintable(QString("report slot %1 empty").arg(j)));
                continue;
            }
            // A slot's path is its own file wherever the picture came from, so the path cannot
            // show which picture it holds; the colour has to. For 4=p7 that is PictureColour(7),
            // for 3=r3 PictureColour(103).
            QCOMPARE(slots_->ReportImageSlot(j), imaging::ReportSlotFile(j));
            const QString source = want[j];
            const int n = source.mid(1).toInt();
            const QColor colour = PictureColour(source[0] == 'p' ? n : 100 + n);
            // (80, 60) is the middle of the 160 x 120 pane. The file is checked next, so the
            // screen and the disk must agree.
            QVERIFY2(Near(w->Picload(j)->Surface().pixel(80, 60), colour), qPrintable(QString("slot %1").arg(j)));
            QVERIFY(Near(QImage(imaging::ReportSlotFile(j)).pixel(10, 10), colour));
        }
        for (const char* name : {"ButtonAddPic", "Bpicview1", "ButtonDelPic", "ButtonConvert"})
            QCOMPARE(on(name), prestoreButtonsAfter);
        for (const char* name : {"Bpicback", "Bpicview2", "ButtonDelPicR"}) QCOMPARE(on(name), reportButtonsAfter);
        if (message.isEmpty()) {
            QVERIFY(env.messages.isEmpty());
        } else {
            QCOMPARE(env.messages.size(), 1);
            QCOMPARE(env.messages[0].title + "|" + env.messages[0].text, message);
            QCOMPARE(env.messages[0].icon, platform::MsgIcon::Information);
        }
    }

    // A picture moved back gets a BMP of its own picture (not what an earlier
    // capture left under that number), so its DICOM export is this picture.
    void movedBackBmpMatchesItsJpeg() {
        // The pre-store is empty, so the picture moved back takes number 1 and meets this
        // leftover. Black and 640 x 480, it differs from the moved picture in both colour and
        // size.
        QImage earlier(640, 480, QImage::Format_RGB32);
        earlier.fill(Qt::black);
        QVERIFY(earlier.save(imaging::PrestoreBmpFile(1), "BMP"));
        Fill({}, {3});
        QTest::mouseClick(w->Picload(3), Qt::LeftButton);
        QTest::mouseClick(EditorChild(*w, "Bpicback"), Qt::LeftButton);
        QCOMPARE(slots_->PrestoreSlot(1), imaging::PrestoreSlotPath(1));
        QVERIFY(slots_->ReportImageSlot(3).isEmpty());
        const QImage jpeg(imaging::PrestoreJpegFile(1));
        const QImage bmp(imaging::PrestoreBmpFile(1));
        QCOMPARE(bmp.size(), jpeg.size());
        // Both are brought to one pixel format first, because the two readers may deliver
        // different ones. The match is exact, so the BMP must hold the pixels as decoded from the
        // JPEG.
        QCOMPARE(bmp.convertToFormat(QImage::Format_RGB32), jpeg.convertToFormat(QImage::Format_RGB32));
        QFile f(imaging::PrestoreBmpFile(1));
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Byte 28 of a BMP file is the low byte of its bits per pixel.
        QCOMPARE(quint8(f.readAll()[28]), quint8(24));
        QVERIFY(Near(w->Pictmp(1)->Surface().pixel(38, 28), PictureColour(103)));
    }

    // A copy whose source is gone leaves the target empty and the source as it was.
    void failedCopies() {
        Fill({4}, {2});
        // The slot keeps its path when the file disappears and can still be selected; the loss
        // shows when the copy is tried.
        QFile::remove(imaging::PrestoreJpegFile(4));
        QTest::mouseClick(w->Pictmp(4), Qt::LeftButton);
        QTest::mouseClick(EditorChild(*w, "ButtonAddPic"), Qt::LeftButton);
        QCOMPARE(slots_->PrestoreSlot(4), imaging::PrestoreSlotPath(4));  // still there
        QVERIFY(slots_->ReportImageSlot(1).isEmpty());
        QCOMPARE(env.messages.size(), 1);
        QCOMPARE(env.messages[0].title, QString("错误"));
        // Emptied so that the count at the end covers the second copy alone.
        env.messages.clear();
        QFile::remove(imaging::ReportSlotFile(2));
        QTest::mouseClick(w->Picload(2), Qt::LeftButton);
        QTest::mouseClick(EditorChild(*w, "Bpicback"), Qt::LeftButton);
        QCOMPARE(slots_->ReportImageSlot(2), imaging::ReportSlotFile(2));
        QVERIFY(slots_->PrestoreSlot(1).isEmpty());
        QCOMPARE(env.messages.size(), 1);
    }

    void cancelKeepsPrestoreSlots() {
        Fill({1, 2}, {});
        QTest::mouseClick(w->Pictmp(2), Qt::LeftButton);
        // Queued before the click, because the question is asked and answered while the click is
        // being handled.
        env.answers.push_back(platform::MsgAnswer::Cancel);
        QTest::mouseClick(EditorChild(*w, "ButtonDelPic"), Qt::LeftButton);
        QCOMPARE(slots_->PrestoreSlot(2), imaging::PrestoreSlotPath(2));
        QVERIFY(slots_->PrestoreSelected(2));
        QVERIFY(on("ButtonDelPic"));
    }

    void panesAsDesigned() {
        // Thumbnails stand six to a row, 82 pixels apart across and 61 down. Slot 18 is the sixth
        // in the third row: x = 3 + 5 * 82 = 413, y = 3 + 2 * 61 = 125.
        QCOMPARE(w->Pictmp(1)->geometry(), QRect(3, 3, 77, 57));
        QCOMPARE(w->Pictmp(8)->geometry(), QRect(3 + 82, 64, 77, 57));
        QCOMPARE(w->Pictmp(18)->geometry(), QRect(3 + 5 * 82, 125, 77, 57));
        // The frame starts one pixel left of and above its thumbnail and is three pixels wider and
        // higher, so it shows on all sides.
        QCOMPARE(w->ShapeSel(1)->geometry(), QRect(2, 2, 80, 60));
        QCOMPARE(EditorChild(*w, "BVidCapture")->geometry(), QRect(24, 8, 81, 25));
        QCOMPARE(EditorChild(*w, "ButtonConvert")->geometry(), QRect(24, 152, 81, 25));
        QCOMPARE(w->Picload(4)->geometry(), QRect(13, 449, 160, 120));
        QCOMPARE(w->ShapeSelR(1)->geometry(), QRect(12, 63, 163, 123));
        QCOMPARE(EditorChild(*w, "Bpicback")->geometry(), QRect(104, 24, 21, 21));
        QCOMPARE(EditorChild(*w, "ButtonDelPicR")->geometry(), QRect(154, 24, 21, 21));
        // These three are recognised by their picture alone, so an icon that fails to load would
        // leave a blank button.
        for (const char* name : {"Bpicback", "Bpicview2", "ButtonDelPicR"}) {
            auto* b = EditorChild<platform::Qvbotton>(*w, name);
            QVERIFY(b->Caption().isEmpty());
            QVERIFY(!b->icon().isNull());
        }
    }
};

QTEST_MAIN(TestPictureSlots)
#include "test_pictureslots.moc"
