// Skin palette, colour helpers, painting patterns, the maker's button and the skin helper.
#include <QApplication>
#include <QEnterEvent>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QtTest>

#include "core/session.h"
#include "core/skin/skinhelper.h"
#include "core/skin/skinpalette.h"
#include "platform/qvbotton.h"
#include "platform/wincolor.h"

using namespace core;
using platform::Qvbotton;
using platform::WinColorValue;

namespace {
// A canvas filled with a marker colour, so untouched pixels show.
QImage canvas(int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    // Red 1, green 2 and blue 3 read back through pixel() as 0x030201, which is the value the
    // tests expect where nothing was painted.
    img.fill(QColor(1, 2, 3));
    return img;
}
// Converts to the Windows form, with red in the low byte, so pixels can be compared directly with
// palette values.
WinColorValue pixel(const QImage& img, int x, int y) { return platform::ToWinColor(img.pixelColor(x, y)); }

// Whether any pixel of the image has the colour.
bool hasColour(const QImage& image, WinColorValue color) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (pixel(image, x, y) == color) return true;
    return false;
}

// The button drawn with its caption unsmoothed: every pixel of a glyph is
// then the caption's own colour, whichever font draws it and however thin
// its strokes are.
QImage grabWithSharpCaption(QWidget& button) {
    QFont font = button.font();
    font.setStyleStrategy(QFont::NoAntialias);
    button.setFont(font);
    return button.grab().toImage();
}
}  // namespace

// Checks the path from a skin number to painted pixels. ApplySkinPalette fills the one palette
// that Skin() returns, the style functions copy its colours into the properties of a button, and
// the button and the drawing functions paint with them. The palette is shared by the whole process
// and keeps the last skin applied, so the tests that need colours apply a skin first. The later
// tests cover shortcuts and tool tips, the skin helper's list of widgets and the signed-out state
// of Mmain().
class TestSkin : public QObject {
    Q_OBJECT

private slots:
    // Must run first: nothing has applied a skin yet in this process.
    void paletteStartsAllZero() {
        // Qt Test runs the slots in the order of their declaration, so this one has to stay at the
        // top of the class.
        const SkinPalette& s = Skin();
        QCOMPARE(s.BandHeight, 0);
        QCOMPARE(s.FrameColor, 0u);
        QCOMPARE(s.ToolbarBackColor, 0u);
        QCOMPARE(s.SelectedFillColor, 0u);
    }

    // Colours have blue in the high byte and red in the low one: 0x9C3801 is red 1, green 56, blue
    // 156. A value with the top bit set, such as 0x8000000D, names a system colour instead.
    void skinValues_data() {
        QTest::addColumn<int>("id");
        QTest::addColumn<QList<uint>>("values");
        // Frame, accent, light accent, status top, form back, tool-bar back, panel back,
        // menu 1, menu 2, menu 3, menu 4, button 1, 4, 6, selected fill.
        QTest::newRow("1 metal") << 1
                                 << QList<uint>{0x404040, 0xA0A0A0, 0xF8F8F8, 0xF0F0F0, 0xC8C8C8, 0xE0E0E0,
                                                0xF0F0F0, 0x909090, 0x80000016, 0x40D0FF, 0x404080, 0xE0E0E0,
                                                0xC6C6C6, 0x000080, 0xE6E6E6};
        QTest::newRow("2 ocean") << 2
                                 << QList<uint>{0x9C3801, 0xF2BA6F, 0xFFF7EB, 0xFFEDD5, 0xEED8BA, 0xFFEAD0,
                                                0xFDF1E7, 0x8000000D, 0x80000016, 0x90FF90, 0x006000, 0xFFEAD0,
                                                0xF2BA6F, 0x802000, 0xFFF7EB};
        QTest::newRow("3 spring") << 3
                                  << QList<uint>{0x004000, 0x00D080, 0xC0FFFF, 0xA0FFF0, 0xE1F1E1, 0xA0FFF0,
                                                 0xD0F0F0, 0x009000, 0xFFFFFF, 0xC0E0FF, 0x800080, 0xA0FFF0,
                                                 0x00E096, 0x800080, 0xC0FFFF};
    }
    void skinValues() {
        QFETCH(int, id);
        QFETCH(QList<uint>, values);
        ApplySkinPalette(id);
        const SkinPalette& s = Skin();
        // The members must stand in the order of the lists in the data function, as they are
        // compared by index.
        const QList<uint> got{s.FrameColor,       s.AccentColor,      s.AccentLightColor, s.StatusBarTopColor,
                              s.FormBackColor,    s.ToolbarBackColor, s.PanelBackColor,   s.MenuBarColor1,
                              s.MenuBarColor2,    s.MenuBarColor3,    s.MenuBarColor4,    s.ButtonColor1,
                              s.ButtonColor4,     s.ButtonColor6,     s.SelectedFillColor};
        QCOMPARE(got, values);
        QCOMPARE(s.BandHeight, 21);
        // These fields follow the same rule in all three skins, so they are checked here instead
        // of being listed: two repeat another field, one is white and two are black.
        QCOMPARE(s.StatusBarBottomColor, s.AccentColor);
        QCOMPARE(s.ButtonColor2, s.ButtonColor1);
        QCOMPARE(s.ButtonColor3, 0xFFFFFFu);
        QCOMPARE(s.ButtonColor5, 0u);
        QCOMPARE(s.ButtonColor7, 0u);
    }

    // A number outside 1 to 3 is ignored and not replaced by a default: after 7, 0 and -1 the
    // colours of skin 2 are still there.
    void unknownSkinChangesNothing() {
        ApplySkinPalette(2);
        ApplySkinPalette(7);
        QCOMPARE(Skin().FrameColor, 0x9C3801u);
        ApplySkinPalette(0);
        ApplySkinPalette(-1);
        QCOMPARE(Skin().AccentColor, 0xF2BA6Fu);
        QCOMPARE(Skin().BandHeight, 21);
    }

    void adjustColor_data() {
        QTest::addColumn<uint>("color");
        QTest::addColumn<int>("delta");
        QTest::addColumn<uint>("expected");
        QTest::newRow("clamped up") << 0xF8F8F8u << 30 << 0xFFFFFFu;
        QTest::newRow("clamped down") << 0x0A0A0Au << -20 << 0x000000u;
        // Each channel is moved by itself: blue 242 + 30 stops at 255, green 186 + 30 = 216, red
        // 111 + 30 = 141, together 0xFFD88D.
        QTest::newRow("ocean accent +30") << 0xF2BA6Fu << 30 << 0xFFD88Du;
        QTest::newRow("ocean accent +10") << 0xF2BA6Fu << 10 << 0xFCC479u;
        // Red 111 - 128 stops at 0 and borrows nothing from green, which goes from 186 to 58; blue
        // goes from 242 to 114.
        QTest::newRow("each channel alone") << 0xF2BA6Fu << -128 << 0x723A00u;
        QTest::newRow("zero delta") << 0x123456u << 0 << 0x123456u;
    }
    void adjustColor() {
        QFETCH(uint, color);
        QFETCH(int, delta);
        QFETCH(uint, expected);
        QCOMPARE(AdjustColor(color, delta), expected);
    }

    void splitColor_data() {
        QTest::addColumn<uint>("color");
        QTest::addColumn<int>("r");
        QTest::addColumn<int>("g");
        QTest::addColumn<int>("b");
        // Red is the low byte, 0x01 = 1; green is the middle one, 0x38 = 56; blue is the high one,
        // 0x9C = 156.
        QTest::newRow("ocean frame") << 0x9C3801u << 1 << 56 << 156;
        QTest::newRow("white") << 0xFFFFFFu << 255 << 255 << 255;
        QTest::newRow("black") << 0u << 0 << 0 << 0;
        QTest::newRow("dark red") << 0x000080u << 128 << 0 << 0;
    }
    void splitColor() {
        QFETCH(uint, color);
        QFETCH(int, r);
        QFETCH(int, g);
        QFETCH(int, b);
        const ColorRecord c = SplitColor(color);
        QCOMPARE(int(c.red), r);
        QCOMPARE(int(c.green), g);
        QCOMPARE(int(c.blue), b);
    }

    // For k from k0 up to and including n, row y0 + k gets the colour k/n of the way from top to
    // bottom. The last row painted therefore has the exact bottom colour, and the exact top colour
    // appears only when k0 is 0.
    void bandRows_data() {
        QTest::addColumn<uint>("top");
        QTest::addColumn<uint>("bottom");
        QTest::addColumn<int>("y0");
        QTest::addColumn<int>("k0");
        QTest::addColumn<int>("n");
        QTest::addColumn<QList<uint>>("rows");  // rows 0..5; 0x030201 = untouched
        const uint u = 0x030201;
        // Halfway between 0 and 5 is 2.5, which goes to the even 2; rounding halves up would give
        // 3.
        QTest::newRow("half to even 2") << 0u << 0x050505u << 0 << 1 << 2 << QList<uint>{u, 0x020202, 0x050505, u, u, u};
        // Halfway between 0 and 7 is 3.5, which goes to the even 4; cutting off the fraction would
        // give 3.
        QTest::newRow("half to even 4") << 0u << 0x070707u << 0 << 1 << 2 << QList<uint>{u, 0x040404, 0x070707, u, u, u};
        QTest::newRow("k0 0 paints the top") << 0x0A0A0Au << 0x000000u << 1 << 0 << 2
                                             << QList<uint>{u, 0x0A0A0A, 0x050505, 0x000000, u, u};
        // Red falls from 16 to 0 while blue rises from 0 to 16, by 4 a row. Blending the whole
        // number at once would let one channel spill into another.
        QTest::newRow("channels apart") << 0x000010u << 0x100000u << 0 << 0 << 4
                                        << QList<uint>{0x000010, 0x04000C, 0x080008, 0x0C0004, 0x100000, u};
        // With n = 0 a share k/n could not be formed; as k starts at 1, no row is reached.
        QTest::newRow("n below k0 draws nothing") << 0u << 0xFFFFFFu << 0 << 1 << 0 << QList<uint>{u, u, u, u, u, u};
    }
    void bandRows() {
        QFETCH(uint, top);
        QFETCH(uint, bottom);
        QFETCH(int, y0);
        QFETCH(int, k0);
        QFETCH(int, n);
        QFETCH(QList<uint>, rows);
        QImage img = canvas(7, 6);
        {
            // The painter ends with its block, so the painting is finished before the pixels are
            // read. The drawing tests below do the same.
            QPainter p(&img);
            PaintGradientBand(p, img.width(), top, bottom, y0, k0, n);
        }
        for (int y = 0; y < 6; ++y) {
            // All seven columns are checked, so a band that stops short of the full width shows as
            // well.
            for (int x = 0; x < 7; ++x)
                QVERIFY2(pixel(img, x, y) == rows[y],
                         qPrintable(QString("row %1 x %2: %3").arg(y).arg(x).arg(pixel(img, x, y), 6, 16, QChar('0'))));
        }
    }

    void dataFrameColoursTheBorderOnly() {
        ApplySkinPalette(3);
        QImage img = canvas(10, 5);
        {
            QPainter p(&img);
            DrawDataFrame(p, 10, 5);
        }
        int framed = 0;
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 10; ++x) {
                const bool border = x == 0 || y == 0 || x == 9 || y == 4;
                const WinColorValue c = pixel(img, x, y);
                if (c == 0x004000u) ++framed;
                QCOMPARE(c, border ? 0x004000u : 0x030201u);
            }
        // The whole canvas less its inside: 10 * 5 - 8 * 3 = 26 pixels.
        QCOMPARE(framed, 26);
    }

    void toolbarLineIsTheBottomRow() {
        ApplySkinPalette(1);
        QImage img = canvas(8, 4);
        {
            QPainter p(&img);
            DrawToolbarLine(p, 8, 4);
        }
        // The line belongs inside the given size, in row height - 1 = 3, over the full width.
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 8; ++x) QCOMPARE(pixel(img, x, y), y == 3 ? 0x404040u : 0x030201u);
    }

    // The starting point is painted and the end point is not, whichever way the line runs.
    // Swapping the two ends therefore moves the line by one pixel.
    void pixelLineLeavesOutItsEnd() {
        QImage img = canvas(6, 6);
        {
            QPainter p(&img);
            DrawPixelLine(p, 5, 1, 1, 1, 0xFF);  // right to left: x 2..5
            DrawPixelLine(p, 0, 4, 0, 2, 0xFF);  // bottom to top: y 3..4
        }
        QCOMPARE(pixel(img, 1, 1), 0x030201u);
        QCOMPARE(pixel(img, 2, 1), 0xFFu);
        QCOMPARE(pixel(img, 5, 1), 0xFFu);
        QCOMPARE(pixel(img, 0, 2), 0x030201u);
        QCOMPARE(pixel(img, 0, 3), 0xFFu);
        QCOMPARE(pixel(img, 0, 4), 0xFFu);
    }

    // Covers both kinds of value: plain colours, and system colours with the top bit set and an
    // index below it. The system colours are expected as fixed values, whatever the desktop in use
    // has set.
    void windowsColours_data() {
        QTest::addColumn<uint>("value");
        QTest::addColumn<QColor>("color");
        QTest::newRow("red in the low byte") << 0x000080u << QColor(128, 0, 0);
        QTest::newRow("plain") << 0x9C3801u << QColor(1, 56, 156);
        QTest::newRow("system highlight") << 0x8000000Du << QColor(10, 36, 106);
        QTest::newRow("system 3-D light") << 0x80000016u << QColor(212, 208, 200);
        QTest::newRow("system button face") << 0x8000000Fu << QColor(212, 208, 200);
        QTest::newRow("system window") << 0x80000005u << QColor(255, 255, 255);
        QTest::newRow("system window text") << 0x80000008u << QColor(0, 0, 0);
    }
    void windowsColours() {
        QFETCH(uint, value);
        QFETCH(QColor, color);
        QCOMPARE(platform::WinColor(value), color);
        // Plain colours alone convert back. The system 3-D light and the button face give the same
        // colour, so the index cannot be recovered from it.
        if (!(value & 0x80000000u)) QCOMPARE(platform::ToWinColor(color), value);
    }

    void buttonStyles() {
        ApplySkinPalette(2);
        const SkinPalette& s = Skin();
        Qvbotton tool, dialog, tab, tabText;
        ToolbarButtonStyle(&tool);
        DialogButtonStyle(&dialog);
        TabButtonStyle(&tab);
        TabButtonStyle(&tabText, true);
        // The expected lists below are matched to this one by index: the frame, then text, top and
        // bottom, each as hover, down, normal. A change of order here has to be made in them too.
        const QList<unsigned> props{Qvbotton::ColorFrame,       Qvbotton::ColorTextHover,  Qvbotton::ColorTextDown,
                                    Qvbotton::ColorTextNormal,    Qvbotton::ColorTopHover,    Qvbotton::ColorTopDown,
                                    Qvbotton::ColorTopNormal, Qvbotton::ColorBottomHover,   Qvbotton::ColorBottomDown,
                                    Qvbotton::ColorBottomNormal};
        const QList<uint> toolExpected{s.FrameColor,   s.ButtonColor6, s.ButtonColor6, s.ButtonColor5, s.ButtonColor3,
                                       s.ButtonColor3, s.ButtonColor1, s.ButtonColor4, s.ButtonColor4, s.ButtonColor2};
        const QList<uint> dialogExpected{s.FrameColor,   s.ButtonColor6, s.ButtonColor6, s.ButtonColor5, s.ButtonColor4,
                                         s.ButtonColor4, s.ButtonColor3, s.ButtonColor3, s.ButtonColor3, s.ButtonColor4};
        for (int i = 0; i < props.size(); ++i) {
            QVERIFY(tool.HasColor(props[i]));
            QCOMPARE(tool.Color(props[i]), toolExpected[i]);
            QCOMPARE(dialog.Color(props[i]), dialogExpected[i]);
        }
        // Black is 0, so the value alone would not tell a colour that was set from one that was
        // not; HasColor does. The tool-bar style sets this property, the dialog style leaves it
        // unset.
        QVERIFY(tool.HasColor(Qvbotton::BorderStyleOut));
        QCOMPARE(tool.Color(Qvbotton::BorderStyleOut), s.ButtonColor7);
        QVERIFY(!dialog.HasColor(Qvbotton::BorderStyleOut));

        QCOMPARE(tab.Color(Qvbotton::ColorFrame), s.FrameColor);
        // By itself the tab style sets no text or bottom colours: the text colours need the second
        // argument, and the faces come from SetTabColors.
        QVERIFY(!tab.HasColor(Qvbotton::ColorTextHover));
        QVERIFY(!tab.HasColor(Qvbotton::ColorBottomHover));
        for (unsigned p : {Qvbotton::ColorTextHover, Qvbotton::ColorTextDown, Qvbotton::ColorTextNormal})
            QCOMPARE(tabText.Color(p), s.ButtonColor5);

        // The first colour is for the bottom of the face and the second for the top, in all three
        // states. With the ocean accent 0xF2BA6F they are 0xFFD88D and 0xFCC479.
        SetTabColors(&tab, AdjustColor(s.AccentColor, 30), AdjustColor(s.AccentColor, 10));
        for (unsigned p : {Qvbotton::ColorBottomHover, Qvbotton::ColorBottomDown, Qvbotton::ColorBottomNormal})
            QCOMPARE(tab.Color(p), 0xFFD88Du);
        for (unsigned p : {Qvbotton::ColorTopHover, Qvbotton::ColorTopDown, Qvbotton::ColorTopNormal})
            QCOMPARE(tab.Color(p), 0xFCC479u);
    }

    // The button paints its frame and faces from its colour properties.
    void buttonPaintsFromItsColours() {
        ApplySkinPalette(2);
        Qvbotton b("登 录");
        // The fixed size gives the pixels below their meaning: (79, 23) is the far corner of the
        // frame, and rows 1 and 22 are the first and last of the face. Column 2 keeps clear of the
        // caption.
        b.resize(80, 24);
        DialogButtonStyle(&b);
        QImage normal = b.grab().toImage();
        QCOMPARE(pixel(normal, 0, 0), Skin().FrameColor);
        QCOMPARE(pixel(normal, 79, 23), Skin().FrameColor);
        QCOMPARE(pixel(normal, 2, 1), Skin().ButtonColor3);   // normal top: white
        QCOMPARE(pixel(normal, 2, 22), Skin().ButtonColor4);  // normal bottom

        // The event is sent by hand, so the test needs neither a visible window nor the real
        // pointer.
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QCoreApplication::sendEvent(&b, &enter);
        QVERIFY(b.IsHovered());
        QImage hover = b.grab().toImage();
        QCOMPARE(pixel(hover, 2, 1), Skin().ButtonColor4);   // hover top
        QCOMPARE(pixel(hover, 2, 22), Skin().ButtonColor3);  // hover bottom

        b.setDown(true);
        QImage down = b.grab().toImage();
        QCOMPARE(pixel(down, 2, 1), Skin().ButtonColor4);   // pressed top
        QCOMPARE(pixel(down, 2, 22), Skin().ButtonColor3);  // pressed bottom
        b.setDown(false);

        // Disabled: no hover face, grey caption.
        b.SetEnabled(false);
        QVERIFY(!b.IsHovered());
        QImage disabled = grabWithSharpCaption(b);
        QCOMPARE(pixel(disabled, 2, 1), Skin().ButtonColor3);
        QVERIFY(hasColour(disabled, platform::Rgb(128, 128, 128)));
    }

    // A tool-bar button lies flat on its tool bar until the pointer is over
    // it: no frame and the caption in ButtonColor5 at rest; the frame, the
    // hover faces and the caption in ButtonColor6 under the pointer.
    void toolbarButtonIsFlatAtRest() {
        ApplySkinPalette(1);
        const SkinPalette& s = Skin();
        Qvbotton b("新建报告");
        b.resize(58, 58);
        ToolbarButtonStyle(&b);
        const auto has = hasColour;
        // In skin 1 ButtonColor5 is black, ButtonColor6 is 0x000080 and the faces are light, so
        // finding one of the two tells which colour the caption has.
        const QImage rest = grabWithSharpCaption(b);
        QCOMPARE(pixel(rest, 0, 0), s.ButtonColor1);  // no frame: the face
        QCOMPARE(pixel(rest, 57, 57), s.ButtonColor2);
        QVERIFY(has(rest, s.ButtonColor5));
        QVERIFY(!has(rest, s.ButtonColor6));

        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QCoreApplication::sendEvent(&b, &enter);
        // One pixel in the corner changing from the face to FrameColor shows that the frame has
        // appeared with the pointer.
        const QImage hover = grabWithSharpCaption(b);
        QCOMPARE(pixel(hover, 0, 0), s.FrameColor);
        QCOMPARE(pixel(hover, 2, 1), s.ButtonColor3);
        QCOMPARE(pixel(hover, 2, 56), s.ButtonColor4);
        QVERIFY(has(hover, s.ButtonColor6));
    }

    void buttonAcceleratorAndTip() {
        QWidget w;
        w.setObjectName("host");
        auto* b = new Qvbotton("退 出", &w);
        b->setObjectName("buttonquit");
        QVERIFY(b->toolTip().isEmpty());
        // With no tip text given, the tip is made of the caption without its blanks and the key as
        // a capital in brackets: "退 出" and q become "退出(Q)".
        b->SetAccelerator('q');
        QCOMPARE(b->Accelerator(), QChar('Q'));
        QCOMPARE(b->toolTip(), QString("退出(Q)"));
        b->SetCaption("修改报告");
        b->SetAccelerator('E');
        QCOMPARE(b->toolTip(), QString("修改报告(E)"));
        b->SetToolTipText("打印列表(P)");
        // A tip set explicitly stays when the caption changes, and so does the shortcut, which is
        // still Alt+E below.
        b->SetCaption("打印");
        QCOMPARE(b->toolTip(), QString("打印列表(P)"));

        QCOMPARE(b->shortcut(), QKeySequence(Qt::ALT | Qt::Key_E));
        QSignalSpy clicks(b, &QAbstractButton::clicked);
        w.show();
        // Shortcuts work in the active window, so the window has to be on screen and active before
        // a key is sent.
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QApplication::setActiveWindow(&w);
        QTRY_VERIFY(w.isActiveWindow());
        QTest::keyClick(&w, Qt::Key_E, Qt::AltModifier);
        QTRY_COMPARE(clicks.count(), 1);
        b->SetEnabled(false);
        QTest::keyClick(&w, Qt::Key_E, Qt::AltModifier);
        // A click that must not come cannot be waited for, so the test allows 250 ms in which a
        // late one would still be counted.
        QTest::qWait(250);
        QCOMPARE(clicks.count(), 1);

        b->SetEnabled(true);
        QSignalSpy downs(b, &Qvbotton::MouseDown);
        QTest::mousePress(b, Qt::LeftButton);
        QTest::mouseRelease(b, Qt::LeftButton);
        QCOMPARE(downs.count(), 1);
        // The signal carries the number of the mouse button, 1 for the left one.
        QCOMPARE(downs.first().first().toInt(), 1);
        // One click from the shortcut and one from the mouse; the key press on the disabled button
        // added none.
        QCOMPARE(clicks.count(), 2);
    }

    void skinHelperRecordsWhatItIsTold() {
        SkinHelperObject helper;
        helper.SetFrameColor(0x9C3801);
        helper.SetAccentColor(0xF2BA6F);
        helper.SetAccentLightColor(0xFFF7EB);
        helper.SetOption(0);
        QCOMPARE(helper.FrameColor(), 0x9C3801u);
        QCOMPARE(helper.AccentLightColor(), 0xFFF7EBu);
        QWidget a, b;
        helper.Attach(&a);
        helper.Attach(&b);
        // Attaching a widget a second time adds no second entry, so a single Detach below removes
        // it completely.
        helper.Attach(&a);
        QCOMPARE(helper.Attached().size(), 2);
        helper.Detach(&a);
        QVERIFY(!helper.IsAttached(&a));
        QVERIFY(helper.IsAttached(&b));
        {
            // The widget is destroyed at the end of the block while still attached. It has to
            // leave the list by itself, or the helper would keep a pointer to a dead widget.
            QWidget gone;
            helper.Attach(&gone);
        }
        QCOMPARE(helper.Attached(), QList<QWidget*>{&b});
    }

    void mainStateStartsSignedOut() {
        const MainState& m = Mmain();
        QVERIFY(m.CurrentUserId.isEmpty());
        QVERIFY(m.CurrentUserName.isEmpty());
        // The rights are numbered 1 to 8. The numbers next to that range, 0 and 9, must answer no
        // as well.
        for (int n = 1; n <= 8; ++n) QVERIFY(!HasRight(UserRight(n)));
        QVERIFY(!m.UserRights.Right(0));
        QVERIFY(!m.UserRights.Right(9));
        // Each call returns the same object, so a reference taken once stays in step with later
        // changes.
        QVERIFY(&Mmain() == &m);
    }
};

QTEST_MAIN(TestSkin)
#include "test_skin.moc"
