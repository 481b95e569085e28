// The report editor's geometry rules: tall screens, window rules V and H,
// the 4:3 video box, the findings page and the pre-store strip.
#include <QtTest>

#include <QImage>

#include "core/skin/skinpalette.h"
#include "editor/datarecord.h"
#include "editor/editorlayout.h"
#include "editor/editorpaint.h"
#include "platform/picturebox.h"
#include "platform/qvbotton.h"
#include "tests/support/editorsupport.h"
#include "tests/support/testenv.h"

using namespace editor;

// The declarations let both types be used as columns of test data, which addColumn and QFETCH
// require.
Q_DECLARE_METATYPE(editor::VideoBox)
Q_DECLARE_METATYPE(editor::LayoutRect)

namespace {
// A window whose outer and inner sizes are the same (no frame).
WindowSize Window(float width, float height) { return {width, height, width, height}; }
}  // namespace

// The rules are first checked on plain EditorLayout values, then the painters on images, then both
// on a real window. The layout mixes units: panes such as picpic are in twips, while rectangles
// inside a page such as picmcRect and text15 are in pixels, so the expected values convert by 15.
class TestEditorLayout : public QObject {
    Q_OBJECT

private slots:
    // The extra is the height above 768 pixels: 1024 - 768 = 256 and 1080 - 768 = 312. A lower
    // screen gives 0, not a negative number.
    void tallScreen_data() {
        QTest::addColumn<float>("screenHeight");
        QTest::addColumn<int>("extra");
        QTest::newRow("768") << 768.0f << 0;
        QTest::newRow("600") << 600.0f << 0;
        QTest::newRow("1024") << 1024.0f << 256;
        QTest::newRow("1080") << 1080.0f << 312;
    }
    // The two text boxes share the extra, and what lies below moves by all of it. With 312, text15
    // grows by 156, text16 and its label move down by 156, text16 grows by 156, and picmcRect and
    // picRect move down by 312.
    void tallScreen() {
        QFETCH(float, screenHeight);
        QFETCH(int, extra);
        QCOMPARE(TallScreenExtra(screenHeight), extra);
        EditorLayout l;
        const EditorLayout design;
        ApplyTallScreen(l, extra);
        QCOMPARE(l.picmcRect.top, design.picmcRect.top + extra);
        QCOMPARE(l.picRect.top, design.picRect.top + extra);
        QCOMPARE(l.text15.height, design.text15.height + extra / 2.0f);
        QCOMPARE(l.text16.height, design.text16.height + extra / 2.0f);
        QCOMPARE(l.text16.top, design.text16.top + extra / 2.0f);
        QCOMPARE(l.label17.top, design.label17.top + extra / 2.0f);
        QCOMPARE(l.text15.top, design.text15.top);
    }

    // Window rule H against the worked cases (15 twips a pixel).
    void widthRules_data() {
        // F is the inner width less 5750, here 15240 - 5750 = 9490. The picture pane starts 60
        // twips after the page shown: 2880 + 9490 + 60 = 12430, or 2880 + 9615 + 60 = 12555 beside
        // the findings page under FitWindow 0.
        QTest::addColumn<int>("fit");
        QTest::addColumn<int>("view");
        QTest::addColumn<float>("innerWidth");
        QTest::addColumn<float>("innerHeight");
        QTest::addColumn<float>("picpicWidth");
        QTest::addColumn<float>("picdata2Width");
        QTest::addColumn<float>("pictitleWidth");
        QTest::addColumn<float>("pictureLeft");
        // FitWindow 1: both pages and the tab strip take F = 9490.
        QTest::newRow("fit 1") << 1 << 1 << 15240.0f << 10310.0f << 9490.0f << 9490.0f << 9490.0f << 12430.0f;
        // FitWindow 0, Picpic 8415 high: w = 10245 > F, so F; the findings page keeps 9615.
        QTest::newRow("fit 0 findings") << 0 << 0 << 15240.0f << 10310.0f << 9490.0f << 9615.0f << 9855.0f
                                        << 12555.0f;
        // The video page takes the smaller of F and w, where w = 1800 + 8415 + 30 = 10245. Here F
        // is 9490 and wins; in the wide row F is 28800 - 5750 = 23050, so w is used and the pane
        // starts at 2880 + 10245 + 60 = 13185.
        QTest::newRow("fit 0 video") << 0 << 1 << 15240.0f << 10310.0f << 9490.0f << 9615.0f << 9855.0f
                                     << 12430.0f;
        // FitWindow 0 on a wide window: the video page is sized from its height.
        QTest::newRow("fit 0 wide") << 0 << 1 << 28800.0f << 10310.0f << 10245.0f << 9615.0f << 9855.0f
                                    << 13185.0f;
        // Any other FitWindow value: nothing of H changes.
        QTest::newRow("fit 2") << 2 << 1 << 15240.0f << 10310.0f << 9660.0f << 9615.0f << 9855.0f << 12480.0f;
        // 9000 twips wide or narrower: no width changes.
        QTest::newRow("narrow") << 1 << 1 << 9000.0f << 10310.0f << 9660.0f << 9615.0f << 9855.0f << 12480.0f;
    }
    void widthRules() {
        QFETCH(int, fit);
        QFETCH(int, view);
        QFETCH(float, innerWidth);
        QFETCH(float, innerHeight);
        EditorLayout l;
        ApplyWindowRules(l, Window(innerWidth, innerHeight), fit, view);
        // The height is the same in all rows, because neither the width nor FitWindow enters into
        // it: 10310 - 1400 - 495 = 8415.
        QCOMPARE(l.picpic.height, 8415.0f);
        QTEST(l.picpic.width, "picpicWidth");
        QTEST(l.picdata2.width, "picdata2Width");
        QTEST(l.pictitle.width, "pictitleWidth");
        QTEST(l.rptPictureBox.left, "pictureLeft");
        // The side panes keep their width and the pages their left edge in all these cases; only
        // the page widths and the left edge of the picture pane give way.
        QCOMPARE(l.picdata.width, 2760.0f);
        QCOMPARE(l.rptPictureBox.width, 2760.0f);
        QCOMPARE(l.picdata2.left, 2880.0f);
        QCOMPARE(l.picpic.left, 2880.0f);
    }

    // Covers a window above the height limit and one exactly on it. In the first, the pages are
    // 11520 - 1400 - 495 = 9625 twips high and the side panes 11520 - 1080 - 495 = 9945.
    void heightRules() {
        EditorLayout l;
        ApplyWindowRules(l, {15360, 11520, 15360, 11520}, 1, 1);
        const float inner = 11520;
        QCOMPARE(l.picpic.height, inner - 1400 - 495);
        QCOMPARE(l.picdata2.height, l.picpic.height);
        QCOMPARE(l.picdata.height, inner - 1080 - 495);
        QCOMPARE(l.rptPictureBox.height, inner - 1080 - 495);
        // The findings page rules followed: helper area down to the page's bottom.
        const float h = l.picdata2.height / 15;
        // The page is 9625 / 15 = 641.67 pixels high, so the area from 372 gets 641.67 - 372 - 1 =
        // 268.67. In twips that is 4030, and less 330 it leaves 3700 for picmc.
        QCOMPARE(l.picmcRect.height, h - l.picmcRect.top - 1);
        QCOMPARE(l.picmc.height, l.picmcRect.height * 15 - 330);
        QCOMPARE(l.picts.height, l.picmc.height);
        QCOMPARE(l.picms.height, l.picts.height);
        QCOMPARE(l.piczymc.height, 15.0f);  // the word pane's own

        // 8000 twips high or lower: no height changes, the video rule still runs.
        EditorLayout low;
        const EditorLayout design;
        // 8000 itself still counts as low, so the panes keep their design heights.
        ApplyWindowRules(low, Window(15360, 8000), 1, 1);
        QCOMPARE(low.picpic.height, design.picpic.height);
        QCOMPARE(low.picdata.height, design.picdata.height);
        // Design page 9660 x 8760, strip 2830: h = 584 - 188.67 - 26, w = h / 3 * 4 under L = 514.
        const VideoBox box = ComputeVideoBox(9660, 8760, 2830, 81);
        // A tolerance is needed because 2830 / 15 has no exact binary value.
        QVERIFY(qAbs(box.height - 369.333f) < 0.001f);
        QCOMPARE(low.picVideo.width, box.width);
        QCOMPARE(low.picVideo.height, box.height);
    }

    void findingsPageInnerWidths_data() {
        QTest::addColumn<int>("fit");
        QTest::addColumn<float>("text15Width");
        QTest::newRow("fit 0 keeps design widths") << 0 << 558.0f;
        // The page is 9490 / 15 = 632.67 pixels wide, which leaves 547.67 for the text box.
        QTest::newRow("fit 1 follows the page") << 1 << 9490.0f / 15 - 80 - 5;
    }
    void findingsPageInnerWidths() {
        QFETCH(int, fit);
        EditorLayout l;
        // The page width is set by hand, as FindingsPageRules works from the page size already in
        // the layout. In the window rules that size has to be settled first.
        l.picdata2.width = 9490;
        FindingsPageRules(l, fit);
        const float w = 9490.0f / 15;
        // Two pixels are taken off in page pixels, and the inner panes then turn the result into
        // twips: (632.67 - 2) * 15 = 9460. This holds for both FitWindow values; only the text
        // boxes depend on it.
        QCOMPARE(l.picmcRect.width, w - 2);
        for (float inner : {l.picmc.width, l.piczymc.width, l.picts.width, l.picms.width})
            QCOMPARE(inner, (w - 2) * 15);
        QTEST(l.text15.width, "text15Width");
        if (fit == 1) {
            QCOMPARE(l.text14.width, w - 376 - 5);
            QCOMPARE(l.text16.width, w - 80 - 5);
        } else {
            QCOMPARE(l.text14.width, 262.0f);
            QCOMPARE(l.text16.width, 558.0f);
        }
    }

    // Checks both sides of the limit. With 24 pixels below the top of picmcRect the design heights
    // stay, so a short page cannot squeeze the helper area to nothing.
    void shortFindingsPageKeepsHelperHeights() {
        EditorLayout l;
        const EditorLayout design;
        l.picdata2.height = (372 + 24) * 15;  // inner height = PicmcRect top + 24
        FindingsPageRules(l, 0);
        QCOMPARE(l.picmcRect.height, design.picmcRect.height);
        QCOMPARE(l.picmc.height, design.picmc.height);
        // One pixel more and the rule applies: 397 - 372 - 1 = 24.
        l.picdata2.height = (372 + 25) * 15;
        FindingsPageRules(l, 0);
        QCOMPARE(l.picmcRect.height, 24.0f);
    }

    // The box is 4:3 and takes the largest size that fits. Its height is limited to the page less
    // the strip and 26 pixels, its width to the page less the button and 49 pixels. The capture
    // area is 4 pixels smaller each way, and the buttons stand 25 pixels right of the box.
    void videoBox_data() {
        QTest::addColumn<float>("width");   // Picpic, pixels
        QTest::addColumn<float>("height");
        QTest::addColumn<VideoBox>("box");
        // Height decides: 561 - 190 - 26 = 345, and 345 / 3 * 4 = 460 is under the width limit of
        // 640 - 81 - 49 = 510. The buttons go to 460 + 25 = 485.
        QTest::newRow("wide page") << 640.0f << 561.0f << VideoBox{460, 345, 456, 341, 485};
        // Width decides: 600 - 190 - 26 = 384 would need a width of 512, but the limit is 400 - 81
        // - 49 = 270. The height follows from that as 270 * 3 / 4 = 202.5.
        QTest::newRow("narrow page") << 400.0f << 600.0f << VideoBox{270, 202.5f, 266, 198.5f, 295};
    }
    void videoBox() {
        QFETCH(float, width);
        QFETCH(float, height);
        QFETCH(VideoBox, box);
        // Picyc 190 pixels high, BVidOn 81 pixels wide.
        QCOMPARE(ComputeVideoBox(width * 15, height * 15, 190 * 15, 81), box);
        // The same case is run through the layout, which must pass its own sizes on to the
        // calculation and store the result in both the box and the capture control.
        EditorLayout l;
        l.picpic.width = width * 15;
        l.picpic.height = height * 15;
        l.picyc.height = 190 * 15;
        ApplyVideoRule(l);
        QCOMPARE(l.picVideo.width, box.width);
        QCOMPARE(l.picVideo.height, box.height);
        QCOMPARE(l.qvVfw1.width, box.captureWidth);
        QCOMPARE(l.qvVfw1.height, box.captureHeight);
        // The video buttons form one column: they share a left edge that follows the box, while
        // their tops stay as designed.
        for (int i = 0; i < kVideoButtonCount; ++i) QCOMPARE(l.videoButtonLeft[i], box.buttonLeft);
        const EditorLayout design;
        for (int i = 0; i < kVideoButtonCount; ++i) QCOMPARE(l.videoButtonTop[i], design.videoButtonTop[i]);
    }

    void videoPageBand() {
        EditorLayout l;
        l.picpic.width = 9490;
        VideoPageRules(l);
        // The layout value is in pixels though the page width is in twips: 9490 / 15 - 2 = 630.67.
        QCOMPARE(l.picRect.width, 9490.0f / 15 - 2);
    }

    void prestoreStripPlacing_data() {
        // The strip starts 10 twips inside the page's left edge at 2880. Its width follows the
        // page shown: 9615 - 30 = 9585 for the findings page and 9660 - 240 = 9420 for the video
        // page.
        QTest::addColumn<int>("view");
        QTest::addColumn<LayoutRect>("strip");
        QTest::addColumn<float>("picyc2Width");
        // PicmcRect at 372 px, 201 px high: top = 5580 + 1400 + 330, height = 3015 - 330.
        QTest::newRow("findings") << 0 << LayoutRect{2890, 7310, 9585, 2685} << 495.0f;
        QTest::newRow("video") << 1 << LayoutRect{2890, 7310, 9420, 2685} << 504.0f;
    }
    void prestoreStripPlacing() {
        QFETCH(int, view);
        EditorLayout l;
        PlaceForPage(l, view, 0);
        QTEST(l.picyc, "strip");
        QTEST(l.picyc2Width, "picyc2Width");
        // The two parts of the strip join without a gap: Picyc3 starts where Picyc2 ends. The
        // strip is placed in twips, its parts in pixels, so 2685 becomes 179.
        QCOMPARE(l.picyc3Left, l.picyc2Width);
        QCOMPARE(l.picyc2Height, 2685.0f / 15);
        QCOMPARE(l.rptPictureBox.left, view == 1 ? 2880.0f + 9660 + 60 : 2880.0f + 9615 + 60);
        // FitWindow 1 leaves the picture pane where it is; other view values change nothing.
        EditorLayout fit;
        PlaceForPage(fit, view, 1);
        QCOMPARE(fit.rptPictureBox.left, 12480.0f);
        EditorLayout other;
        // View 2 is neither page, so the strip must keep its design position.
        PlaceForPage(other, 2, 0);
        QCOMPARE(other.picyc, EditorLayout().picyc);
    }


    // ---- Painting ----

    static QImage surface(int w, int h) {
        // The image starts white, so a pixel that a painter leaves alone can be told from a
        // coloured one.
        QImage img(w, h, QImage::Format_RGB32);
        img.fill(Qt::white);
        return img;
    }
    static QColor px(const QImage& img, int x, int y) { return img.pixelColor(x, y); }

    // The header is a band of 22 rows: frame lines at 0 and 21 and a colour run between them. In
    // skin 1 the run goes from 244 in row 1 through 204 in row 10 to 160 in row 20.
    void paneHeaderRows_data() {
        QTest::addColumn<int>("skin");
        QTest::addColumn<int>("row");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("skin 1 row 0 frame") << 1 << 0 << QColor(64, 64, 64);
        QTest::newRow("skin 1 row 1") << 1 << 1 << QColor(244, 244, 244);
        QTest::newRow("skin 1 row 10") << 1 << 10 << QColor(204, 204, 204);
        QTest::newRow("skin 1 row 20") << 1 << 20 << QColor(160, 160, 160);
        QTest::newRow("skin 1 row 21 frame") << 1 << 21 << QColor(64, 64, 64);
        // Halves go to the even whole number: -30.5 -> -30, -6.5 -> -6.
        QTest::newRow("skin 2 row 10") << 2 << 10 << QColor(173, 217, 249);
        QTest::newRow("skin 3 row 20") << 3 << 20 << QColor(128, 208, 0);
    }
    void paneHeaderRows() {
        QFETCH(int, skin);
        QFETCH(int, row);
        QFETCH(QColor, colour);
        core::ApplySkinPalette(skin);
        QImage img = surface(184, 600);
        // Column 40 is sampled because it lies clear of the side edges, which are checked on their
        // own. The last argument asks for the separator seen below at rows 47 and 48.
        editor::PaintPaneHeader(img, 184, 600, core::Skin(), QString(), QFont(), true);
        QCOMPARE(px(img, 40, row), colour);
        // Left and right edges over the band rows and down the pane.
        const QColor frame = platform::WinColor(core::Skin().FrameColor);
        QCOMPARE(px(img, 0, row), frame);
        QCOMPARE(px(img, 183, row), frame);
        QCOMPARE(px(img, 0, 599), frame);
        // The report picture pane's separator under its buttons.
        QCOMPARE(px(img, 40, 47), QColor(192, 192, 192));
        QCOMPARE(px(img, 40, 48), QColor(255, 255, 255));
        QCOMPARE(px(img, 40, 49), QColor(255, 255, 255));  // untouched
    }

    // The bar is 33 rows high: four plain rows, the frame line, then 28 rows of colour run from
    // row 5 to row 32. The values fit a fall of 80 over 28 steps: row 6 is 240 - 2.86 = 237, and
    // row 32 is 240 - 27 * 80 / 28 = 162.9, drawn as 163. The run stops one step short of its end
    // colour.
    void bottomBarRows_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("0") << 0 << QColor(200, 200, 200);
        QTest::newRow("3") << 3 << QColor(200, 200, 200);
        QTest::newRow("4 frame") << 4 << QColor(64, 64, 64);
        QTest::newRow("5 top colour") << 5 << QColor(240, 240, 240);
        QTest::newRow("6") << 6 << QColor(237, 237, 237);
        QTest::newRow("32 step 27 of 28") << 32 << QColor(163, 163, 163);
    }
    void bottomBarRows() {
        QFETCH(int, row);
        QFETCH(QColor, colour);
        core::ApplySkinPalette(1);
        QImage img = surface(1024, 33);
        editor::PaintBottomBar(img, 1024, 33, core::Skin());
        // Both ends of the row are read, so the bar must reach across the full width.
        QCOMPARE(px(img, 0, row), colour);
        QCOMPARE(px(img, 1023, row), colour);
    }

    // Each page's top line is broken where its tab joins the page: the findings page starts its
    // line at 198, the video page leaves 203 to 399 open between two pieces. For a 641 x 562 page
    // the last column is 640 and the last row 561.
    void pageFrames() {
        core::ApplySkinPalette(2);
        const QColor frame = platform::WinColor(core::Skin().FrameColor);
        QImage f = surface(641, 562);
        editor::PaintFindingsPageFrame(f, 641, 562, core::Skin().FrameColor);
        QCOMPARE(px(f, 197, 0), QColor(Qt::white));  // open under its tab
        QCOMPARE(px(f, 198, 0), frame);
        QCOMPARE(px(f, 0, 560), frame);
        QCOMPARE(px(f, 0, 561), frame);  // the bottom edge
        QCOMPARE(px(f, 640, 561), frame);
        QImage v = surface(641, 562);
        editor::PaintVideoPageFrame(v, 641, 562, core::Skin().FrameColor);
        QCOMPARE(px(v, 202, 0), frame);
        QCOMPARE(px(v, 203, 0), QColor(Qt::white));
        QCOMPARE(px(v, 399, 0), QColor(Qt::white));
        QCOMPARE(px(v, 400, 0), frame);
        QCOMPARE(px(v, 640, 561), frame);
    }

    // The window's colours in all three skins, whatever the buttons' states.
    void windowColours_data() {
        QTest::addColumn<int>("skin");
        QTest::newRow("metal") << 1;
        QTest::newRow("ocean") << 2;
        QTest::newRow("spring") << 3;
    }
    // This class has no session of its own, so the test environment and sign-in are set up here.
    // The palette must be applied before Load, which takes the colours over and draws the
    // surfaces.
    void windowColours() {
        QFETCH(int, skin);
        TestEnv env;
        SignInForTest();
        core::ApplySkinPalette(skin);
        const core::SkinPalette& s = core::Skin();
        editor::DataRecord w;
        w.Load();
        auto box = [&](const char* name) { return EditorChild<platform::PictureBox>(w, name); };
        // The window's colour comes from its Qt palette as a QColor, so the skin's number is
        // converted first. BackColor gives the number itself and is compared directly.
        QCOMPARE(w.palette().color(QPalette::Window), platform::WinColor(s.FormBackColor));
        QCOMPARE(box("Pictitle")->BackColor(), s.FormBackColor);
        QCOMPARE(box("Pictool")->BackColor(), s.ToolbarBackColor);
        for (const char* name : {"Picpic", "Picdata", "Picdata2", "RptPictureBox", "Picmc", "Picyc3", "Picyc"})
            QCOMPARE(box(name)->BackColor(), s.PanelBackColor);
        // The helper panes in Picmc paint their own back colours.
        const auto paneColour = [&](const char* name) {
            return EditorChild<QWidget>(w, name)->palette().color(QPalette::Window);
        };
        for (const char* name : {"Picts", "Picms"}) QCOMPARE(paneColour(name), platform::WinColor(s.PanelBackColor));
        for (int j = 1; j <= 4; ++j) QCOMPARE(w.Picload(j)->BackColor(), s.PanelBackColor);
        // Design colours that no skin changes.
        QCOMPARE(box("Picyc2")->BackColor(), 0x808080u);
        QCOMPARE(w.Pictmp(18)->BackColor(), 0x808080u);
        QCOMPARE(box("PicVideo")->BackColor(), 0x000000u);
        QCOMPARE(paneColour("Piczymc"), platform::WinColor(0xE0E0E0));
        QCOMPARE(w.ShapeSelR(1)->BorderColor(), 0x0000FFu);
        QCOMPARE(w.ShapeSel(1)->BorderWidth(), 2);
        for (const char* name : {"Linetool1", "Linetool2", "PicdataLine", "RptPictureBoxLine"})
            QCOMPARE(EditorChild<platform::LineControl>(w, name)->BorderColor(), s.FrameColor);
        auto button = [&](const char* name) { return EditorChild<platform::Qvbotton>(w, name); };
        QCOMPARE(button("ButtnSave")->Color(0x68030017), s.ButtonColor2);
        QCOMPARE(button("ButtnSwmb")->Color(0x6803000B), s.ButtonColor7);
        QCOMPARE(button("ButtnBack")->Color(0x68030011), s.FrameColor);
        for (const char* name : {"BVidOn", "BVidCapture", "ButtonDelPicR", "Bpicback"}) {  // disabled ones too
            QCOMPARE(button(name)->Color(0x68030017), s.ButtonColor4);
            QCOMPARE(button(name)->Color(0x68030014), s.ButtonColor3);
            // These buttons must have no colour stored under this number at all, unlike ButtnSwmb
            // above, where it is set from the skin.
            QVERIFY(!button(name)->HasColor(0x6803000B));
        }
        for (const char* name : {"Buttninfo", "Buttnpic", "btnMS", "btnFH", "btnCK", "btnYC"}) {
            QCOMPARE(button(name)->Color(0x68030011), s.FrameColor);
            QCOMPARE(button(name)->Color(0x6803000D), s.ButtonColor5);
            QCOMPARE(button(name)->Color(0x6803000F), s.ButtonColor5);
        }
        // The pane headers and the bottom bar as drawn at load.
        const QImage& header = box("Picdata")->Surface();
        // The window is not shown in this test, so these pixels come from the stored surface and
        // not from a paint event. Rows 20 and 21 are the last row of the colour run and the lower
        // frame line.
        QCOMPARE(header.pixelColor(40, 20), platform::WinColor(s.AccentColor));
        QCOMPARE(header.pixelColor(40, 21), platform::WinColor(s.FrameColor));
        const QImage& bar = box("Picbottom")->Surface();
        QCOMPARE(bar.pixelColor(10, 4), platform::WinColor(s.FrameColor));
        QCOMPARE(bar.pixelColor(10, 5), platform::WinColor(s.StatusBarTopColor));
        const QImage& tool = box("Pictool")->Surface();
        QCOMPARE(tool.pixelColor(10, box("Pictool")->height() - 1), platform::WinColor(s.FrameColor));
    }

    // The window places its controls by the rules: a 1024 x 768 window, FitWindow 0.
    void windowPlacesItsControls() {
        TestEnv env;
        SignInForTest();
        editor::DataRecord w;
        w.Load();
        SetOpening(w, &editor::EditorOpening::ViewSytle, 1);
        // In twips the window is 15360 x 11520, the size from which the expected values below are
        // worked out.
        w.setGeometry(0, 0, 1024, 768);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        auto geo = [&](const char* name) { return EditorChild(w, name)->geometry(); };
        const float pagePx = 9610.0f / 15;  // F = 15360 - 5750, less than 1800 + 9625 + 30
        QCOMPARE(geo("Picpic").width(), qRound(pagePx));
        // The hidden findings page is placed too, at its own width: 9615 / 15 = 641.
        QCOMPARE(geo("Picdata2").width(), 641);
        QCOMPARE(geo("Picpic").height(), qRound((768 * 15 - 1400 - 495) / 15.0f));
        // In pixels, 72 is the 1080 twips taken off above and 33 is the 495 of the bottom bar.
        QCOMPARE(geo("Picdata").height(), 768 - 72 - 33);
        QCOMPARE(geo("RptPictureBox").left(), qRound((2880 + 9610 + 60) / 15.0f));
        QCOMPARE(geo("Picbottom"), QRect(0, 768 - 33, 1024, 33));
        QCOMPARE(geo("QvVFW1").size(), geo("PicVideo").size() - QSize(4, 4));
        QCOMPARE(geo("BVidOn").left(), qRound(w.Layout().picVideo.width + 25));
        QCOMPARE(geo("BVidavi").top(), 160);
        // The findings page shown: the picture pane follows it.
        EditorChild<platform::Qvbotton>(w, "Buttninfo")->click();
        QCOMPARE(geo("RptPictureBox").left(), qRound((2880 + 9615 + 60) / 15.0f));
        // The helper area moved down by the screen's extra height at load.
        const int extra = TallScreenExtra(w.screen()->geometry().height());
        QCOMPARE(w.Layout().picmcRect.top, 372.0f + extra);
        QCOMPARE(geo("Picyc").top(), qRound(((372 + extra) * 15 + 1400 + 330) / 15.0f));
        // The View state leaves nothing being edited, so the window can close without a question.
        w.ApplyState(editor::EditorState::View);
        w.close();
    }

    // Plain qRound would turn 2.5 into 3. The colour runs rely on ties going to the even number,
    // so a change here would shift single rows by one shade.
    void halvesGoToEven() {
        QCOMPARE(RoundHalfEven(2.5f), 2.0f);
        QCOMPARE(RoundHalfEven(3.5f), 4.0f);
        QCOMPARE(RoundHalfEven(-0.5f), -0.0f);
    }
};

QTEST_MAIN(TestEditorLayout)
#include "test_editor_layout.moc"
