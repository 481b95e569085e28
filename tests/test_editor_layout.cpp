// The report editor's geometry rules: tall screens, window rules V and H,
// the 4:3 video box, the findings page and the pre-store strip.
#include <QtTest>

#include "editor/editorlayout.h"

using namespace editor;

// QTest::addColumn and QFETCH pass these structs through QVariant, so both types must be
// registered before the data functions use them.
Q_DECLARE_METATYPE(editor::VideoBox)
Q_DECLARE_METATYPE(editor::LayoutRect)

namespace {
// A window whose outer and inner sizes are the same (no frame).
WindowSize Window(float width, float height) { return {width, height, width, height}; }
}  // namespace

// Layout tests start from a default EditorLayout, which holds the design geometry, then apply one
// rule and compare. Two units are mixed: panes such as picpic and picdata2 are in twips, while
// picmcRect, the text boxes and the video box are in pixels, hence the many factors of 15. Qt Test
// runs a slot once for every row of the slot with the same name plus _data.
class TestEditorLayout : public QObject {
    Q_OBJECT

private slots:
    void tallScreen_data() {
        QTest::addColumn<float>("screenHeight");
        QTest::addColumn<int>("extra");
        QTest::newRow("768") << 768.0f << 0;
        // A screen lower than 768 gives 0, not a negative extra, so the layout never shrinks here.
        QTest::newRow("600") << 600.0f << 0;
        QTest::newRow("1024") << 1024.0f << 256;
        // 1080 - 768 = 312. The two pictures then move down by 312, while text15 and text16 each
        // grow by 156.
        QTest::newRow("1080") << 1080.0f << 312;
    }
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
        // text15 keeps its top and grows by half the extra, so what lies below it moves down by
        // that half. text16 then grows by the other half, which adds up to the full shift of the
        // pictures.
        QCOMPARE(l.text16.top, design.text16.top + extra / 2.0f);
        QCOMPARE(l.label17.top, design.label17.top + extra / 2.0f);
        QCOMPARE(l.text15.top, design.text15.top);
    }

    // Window rule H against the worked cases (15 twips a pixel).
    void widthRules_data() {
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
        // The picture pane sits 60 twips right of the page on view: 2880 + 9490 + 60 = 12430 for
        // the video page, against 2880 + 9615 + 60 = 12555 for the findings page in the row above.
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
        // Holds for the narrow row too, because height and width have separate thresholds: 10310 -
        // 1400 - 495 = 8415.
        QCOMPARE(l.picpic.height, 8415.0f);
        // QTEST compares with the named column of the current row, so these expected values need
        // no QFETCH.
        QTEST(l.picpic.width, "picpicWidth");
        QTEST(l.picdata2.width, "picdata2Width");
        QTEST(l.pictitle.width, "pictitleWidth");
        QTEST(l.rptPictureBox.left, "pictureLeft");
        // The side panes keep their width and the pages their left edge in every row; only page
        // widths and the picture pane's position react to the window.
        QCOMPARE(l.picdata.width, 2760.0f);
        QCOMPARE(l.rptPictureBox.width, 2760.0f);
        QCOMPARE(l.picdata2.left, 2880.0f);
        QCOMPARE(l.picpic.left, 2880.0f);
    }

    void heightRules() {
        EditorLayout l;
        ApplyWindowRules(l, {15360, 11520, 15360, 11520}, 1, 1);
        const float inner = 11520;
        // 11520 - 1400 - 495 = 9625 twips for the pages; the side panes subtract 1080 instead and
        // get 9945.
        QCOMPARE(l.picpic.height, inner - 1400 - 495);
        QCOMPARE(l.picdata2.height, l.picpic.height);
        QCOMPARE(l.picdata.height, inner - 1080 - 495);
        QCOMPARE(l.rptPictureBox.height, inner - 1080 - 495);
        // The findings page rules followed: helper area down to the page's bottom.
        const float h = l.picdata2.height / 15;
        // With the top at 372, h = 9625 / 15 = 641.67 gives a height of 268.67 pixels, and picmc
        // gets 268.67 * 15 - 330 = 3700 twips.
        QCOMPARE(l.picmcRect.height, h - l.picmcRect.top - 1);
        QCOMPARE(l.picmc.height, l.picmcRect.height * 15 - 330);
        QCOMPARE(l.picts.height, l.picmc.height);
        QCOMPARE(l.picms.height, l.picts.height);
        QCOMPARE(l.piczymc.height, 15.0f);  // the word pane's own

        // 8000 twips high or lower: no height changes, the video rule still runs.
        EditorLayout low;
        const EditorLayout design;
        // 8000 is the last height that still leaves the panes alone, so this row pins the boundary
        // itself.
        ApplyWindowRules(low, Window(15360, 8000), 1, 1);
        QCOMPARE(low.picpic.height, design.picpic.height);
        QCOMPARE(low.picdata.height, design.picdata.height);
        // Design page 9660 x 8760, strip 2830: h = 584 - 188.67 - 26, w = h / 3 * 4 under L = 514.
        const VideoBox box = ComputeVideoBox(9660, 8760, 2830, 81);
        // The strip height of 2830 twips is not a whole number of pixels, so the expected value is
        // rounded and needs a tolerance.
        QVERIFY(qAbs(box.height - 369.333f) < 0.001f);
        QCOMPARE(low.picVideo.width, box.width);
        QCOMPARE(low.picVideo.height, box.height);
    }

    void findingsPageInnerWidths_data() {
        QTest::addColumn<int>("fit");
        QTest::addColumn<float>("text15Width");
        QTest::newRow("fit 0 keeps design widths") << 0 << 558.0f;
        QTest::newRow("fit 1 follows the page") << 1 << 9490.0f / 15 - 80 - 5;
    }
    void findingsPageInnerWidths() {
        QFETCH(int, fit);
        EditorLayout l;
        // The page width is set directly, so FindingsPageRules is tested without the window rules
        // that normally supply it.
        l.picdata2.width = 9490;
        FindingsPageRules(l, fit);
        const float w = 9490.0f / 15;
        // The helper area and its panes follow the page for both fit values; only the text boxes
        // depend on fit. Here w = 632.67, so the area is 630.67 pixels wide and the panes 9460
        // twips.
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

    void shortFindingsPageKeepsHelperHeights() {
        EditorLayout l;
        const EditorLayout design;
        l.picdata2.height = (372 + 24) * 15;  // inner height = PicmcRect top + 24
        FindingsPageRules(l, 0);
        QCOMPARE(l.picmcRect.height, design.picmcRect.height);
        QCOMPARE(l.picmc.height, design.picmc.height);
        // One pixel more passes the limit: 397 - 372 - 1 = 24. At 396 the formula would give 23,
        // but the design height stays.
        l.picdata2.height = (372 + 25) * 15;
        FindingsPageRules(l, 0);
        QCOMPARE(l.picmcRect.height, 24.0f);
    }

    void videoBox_data() {
        QTest::addColumn<float>("width");   // Picpic, pixels
        QTest::addColumn<float>("height");
        QTest::addColumn<VideoBox>("box");
        // Height decides: 561 - 190 - 26 = 345 and 345 / 3 * 4 = 460, below the width limit of 640
        // - 130 = 510. The capture window is 4 smaller each way and the buttons start 25 to the
        // right of the box.
        QTest::newRow("wide page") << 640.0f << 561.0f << VideoBox{460, 345, 456, 341, 485};
        // Width decides: the height would allow 384 and so a width of 512, but the limit is 400 -
        // 130 = 270, and the height follows as 270 / 4 * 3 = 202.5.
        QTest::newRow("narrow page") << 400.0f << 600.0f << VideoBox{270, 202.5f, 266, 198.5f, 295};
    }
    void videoBox() {
        QFETCH(float, width);
        QFETCH(float, height);
        QFETCH(VideoBox, box);
        // Picyc 190 pixels high, BVidOn 81 pixels wide.
        QCOMPARE(ComputeVideoBox(width * 15, height * 15, 190 * 15, 81), box);
        EditorLayout l;
        l.picpic.width = width * 15;
        l.picpic.height = height * 15;
        l.picyc.height = 190 * 15;
        // ApplyVideoRule takes its input from picpic and picyc in the layout, so both must be set
        // first. It has to agree with ComputeVideoBox for the same sizes.
        ApplyVideoRule(l);
        QCOMPARE(l.picVideo.width, box.width);
        QCOMPARE(l.picVideo.height, box.height);
        QCOMPARE(l.qvVfw1.width, box.captureWidth);
        QCOMPARE(l.qvVfw1.height, box.captureHeight);
        // The buttons form one column: they share a left edge and keep their design tops.
        for (int i = 0; i < kVideoButtonCount; ++i) QCOMPARE(l.videoButtonLeft[i], box.buttonLeft);
        const EditorLayout design;
        for (int i = 0; i < kVideoButtonCount; ++i) QCOMPARE(l.videoButtonTop[i], design.videoButtonTop[i]);
    }

    void videoPageBand() {
        EditorLayout l;
        l.picpic.width = 9490;
        VideoPageRules(l);
        QCOMPARE(l.picRect.width, 9490.0f / 15 - 2);
    }

    void prestoreStripPlacing_data() {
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
        QCOMPARE(l.picyc3Left, l.picyc2Width);
        QCOMPARE(l.picyc2Height, 2685.0f / 15);
        // Uses the design page widths, 9660 for video and 9615 for findings, since no window rule
        // has run on this layout.
        QCOMPARE(l.rptPictureBox.left, view == 1 ? 2880.0f + 9660 + 60 : 2880.0f + 9615 + 60);
        // FitWindow 1 leaves the picture pane where it is; other view values change nothing.
        EditorLayout fit;
        PlaceForPage(fit, view, 1);
        QCOMPARE(fit.rptPictureBox.left, 12480.0f);
        EditorLayout other;
        PlaceForPage(other, 2, 0);
        QCOMPARE(other.picyc, EditorLayout().picyc);
    }

    void halvesGoToEven() {
        // Ties go to the even neighbour, so 2.5 gives 2 where rounding away from zero would give
        // 3, and -0.5 gives zero instead of -1.
        QCOMPARE(RoundHalfEven(2.5f), 2.0f);
        QCOMPARE(RoundHalfEven(3.5f), 4.0f);
        QCOMPARE(RoundHalfEven(-0.5f), -0.0f);
    }
};

// Supplies main and runs the slots. The moc include after it is needed because a class with
// Q_OBJECT is defined in a .cpp file.
QTEST_MAIN(TestEditorLayout)
#include "test_editor_layout.moc"
