/*
 * Edits the print settings in a modal window and saves them to the options file. The constructor
 * builds the controls, mostly from tables that pair a member with its name and place; Load then
 * fills the item lists, prepares the printer picker and reads the saved values, in that order.
 * Fonts and the rule colour are edited in EditedFonts and EditedRuleColor, the rest in the
 * controls themselves. Saving checks the input, collects the keys in one edit and commits it; only
 * then does the window close as accepted. The outcome reaches the opener through the static Bset.
 */
#include "printing/frmprintset.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <cmath>
#include <limits>
#include <optional>

#include "core/data/queryerror.h"
#include "core/data/inifile.h"
#include "core/skin/skinpalette.h"
#include "core/tables/bgxm.h"
#include "platform/combobox.h"
#include "platform/messagebox.h"
#include "platform/picturebox.h"
#include "platform/programfolder.h"
#include "platform/qvbotton.h"
#include "platform/twips.h"
#include "printing/fontdialog.h"
#include "printing/printerpicker.h"

namespace printing {

using platform::TwipsToPixels;

// Set to true by a committed save and to false by the quit button; static, so OpenPrintSettings
// can read it without holding the window.
bool Frmprintset::Bset = false;

// A panel of the window: white, framed, with a band and its heading at the top.
class SettingsPanel : public QWidget {
public:
    // Place and size are given in twips, relative to the parent, and turned into pixels here.
    SettingsPanel(QWidget* parent, const char* name, const QString& heading, int left, int top, int width,
                  int height)
        : QWidget(parent), heading_(heading) {
        setObjectName(QString::fromUtf8(name));
        setGeometry(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height));
    }

protected:
    // Drawn from back to front: white ground, gradient band, heading, and the frame last so that
    // the band does not cover it. An empty heading, as the layout panel has, or a skin without a
    // band height leaves the top plain.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        const core::SkinPalette& pal = core::Skin();
        if (!heading_.isEmpty() && pal.BandHeight > 0) {
            core::PaintGradientBand(p, width(), pal.AccentLightColor, pal.AccentColor, 0, 0, pal.BandHeight - 1);
            p.setPen(Qt::black);
            p.drawText(QRect(0, 0, width(), pal.BandHeight), Qt::AlignCenter, heading_);
        }
        core::DrawDataFrame(p, width(), height());
    }

private:
    QString heading_;
};

namespace {

using platform::kErrorTitle;
// Entry 0 of the item lists. SlotClicked recognises it by this text, so both places have to use
// the same constant.
const QString kNoItem = QStringLiteral("<无>");

// Width and height are in twips. The bottom bar takes the last 975 of the height and so begins at
// 8865 - 975 = 7890.
const core::WindowDesc kWindow{"Frmprintset", "打印设置", 10275, 8865};
constexpr int kBottomBarHeight = 975;

QString Read(const QString& section, const QString& key) {
    return core::ReadIniValue(section, key, QString(), platform::OptionsFile());
}

// A stored number key as the window's load converts it; nothing when the
// key is missing or holds no number (its control then stays blank).
std::optional<std::int32_t> ReadInt32(const QString& section, const QString& key) {
    double v = 0;
    if (!ParseSettingNumber(Read(section, key), &v)) return std::nullopt;
    // nearbyint rounds halves to the even neighbour in the default rounding mode: 2.5 gives 2 and
    // 3.5 gives 4.
    v = std::nearbyint(v);
    // Tested while still a double, because casting a value outside the integer's range is
    // undefined behaviour.
    if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(v);
}

// Accepts True and False in any letter case, then any number, where zero is false and the rest
// true, so "-1" reads as true. Other text gives nothing, and the caller supplies the default.
std::optional<bool> ReadBoolean(const QString& section, const QString& key) {
    const QString t = Read(section, key).trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) return true;
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) return false;
    double v = 0;
    if (!ParseSettingNumber(t, &v)) return std::nullopt;
    return v != 0;
}

QString FontSection(int k) { return QStringLiteral("font%1").arg(k); }

// Writes the two words that ReadBoolean recognises, so a saved style reads back the same.
QString BooleanText(bool on) { return on ? QStringLiteral("True") : QStringLiteral("False"); }

// The font buttons: member, name, caption, place in the font panel, font number.
struct FontButtonRow {
    // A pointer to member: the constructor stores the new button through it, which keeps the table
    // free of any one window.
    platform::Qvbotton* Frmprintset::*member;
    const char* name;
    const char* caption;
    int left, top;
    // Serves both as the index into EditedFonts and as the number in the section name: font 3 is
    // kept in section font3.
    int font;
};
const FontButtonRow kFontButtons[] = {
    {&Frmprintset::A1Fontset, "A1Fontset", "医院名称字体", 120, 480, 1},
    {&Frmprintset::B1Fontset, "B1Fontset", "报告名称字体", 120, 840, 2},
    {&Frmprintset::C1Fontset, "C1Fontset", "基本信息标题", 120, 1200, 3},
    {&Frmprintset::C2Fontset, "C2Fontset", "基本信息    ", 1680, 1200, 4},
    {&Frmprintset::D1Fontset, "D1Fontset", "报告信息标题", 120, 1560, 5},
    {&Frmprintset::D2Fontset, "D2Fontset", "报告信息    ", 1680, 1560, 6},
    {&Frmprintset::E1Fontset, "E1Fontset", "报告署名标题", 120, 1920, 7},
    {&Frmprintset::E2Fontset, "E2Fontset", "报告署名    ", 1680, 1920, 8},
    {&Frmprintset::F1Fontset, "F1Fontset", "报告尾部注释", 120, 2280, 9},
};

// The number boxes in the order of the check, with their messages. The two
// gaps 段距三 and 段距四 are checked as well: the sheet's loader needs
// numbers there, and an unchecked one would stop every later preview.
struct NumberCheck {
    QLineEdit* Frmprintset::*box;
    const char* message;
};
// The order decides which message appears first, since the check stops at the first bad box. Some
// boxes share a message, such as the two line gaps; the focus then shows which one is meant.
const NumberCheck kNumberChecks[] = {
    {&Frmprintset::Ttop, "上边距应该为数字"},     {&Frmprintset::Tbotton, "下边距应该为数字"},
    {&Frmprintset::Tleft, "左边距应该为数字"},    {&Frmprintset::Tright, "右边距应该为数字"},
    {&Frmprintset::Thjj, "行间距应该为数字"},     {&Frmprintset::Thjj2, "行间距应该为数字"},
    {&Frmprintset::Tdjj1, "段距一应该为数字"},    {&Frmprintset::Tdjj2, "段距二应该为数字"},
    {&Frmprintset::Tdjj3, "段距三应该为数字"},    {&Frmprintset::Tdjj4, "段距四应该为数字"},
    {&Frmprintset::Tpicwidth, "图片大小应该为数字"}, {&Frmprintset::Tpicheight, "图片大小应该为数字"},
    {&Frmprintset::Tzoom, "预览倍数应该为数字"},
};

// The [parameter] text keys and their boxes, in the order they are saved.
struct TextKey {
    const char* key;
    QLineEdit* Frmprintset::*box;
};
// Used for loading as well as saving, so a key is read into the same box it is written from.
// Changing the spelling of a key would cut off values already in the file.
const TextKey kLengthKeys[] = {
    {"bTop", &Frmprintset::Ttop},         {"bBotton", &Frmprintset::Tbotton},
    {"bLeft", &Frmprintset::Tleft},       {"bRight", &Frmprintset::Tright},
    {"hjj", &Frmprintset::Thjj},          {"hjj2", &Frmprintset::Thjj2},
    {"djj1", &Frmprintset::Tdjj1},        {"djj2", &Frmprintset::Tdjj2},
    {"djj3", &Frmprintset::Tdjj3},        {"djj4", &Frmprintset::Tdjj4},
    {"PicWidth", &Frmprintset::Tpicwidth}, {"PicHeight", &Frmprintset::Tpicheight},
    {"Zoom", &Frmprintset::Tzoom},
};

// Where slot i's list stands on the mock-up (twips) and how wide it is.
QRect SlotPlace(int slot) {
    static const int rowX[4] = {240, 1755, 3285, 4800};
    if (slot <= 4) {
        // The first row has its own columns; the second and third differ from rowX by 5 twips.
        static const int firstRowX[4] = {240, 1760, 3280, 4800};
        return {firstRowX[slot - 1], 960, 1455, 300};
    }
    if (slot <= 20) {
        // Slots 5 to 20 fill four rows of four from the left. Slot 10: column (10 - 1) % 4 = 1
        // gives x 1755, row (10 - 5) / 4 = 1 gives y 1800.
        static const int rowY[4] = {1440, 1800, 2160, 2520};
        return {rowX[(slot - 1) % 4], rowY[(slot - 5) / 4], 1455, 300};
    }
    if (slot <= 25) return {240, 3000 + (slot - 21) * 720, 6015, 300};
    if (slot == 26) return {4800, 6360, 1455, 300};
    // Takes every slot above 26: 27 on the left, anything higher on the right. A slot 29 would
    // need a place of its own, or it would land on slot 28.
    return {slot == 27 ? 3285 : 4800, 6720, 1455, 300};
}

// The label is sized for the font it has now; a caller that changes the font afterwards has to
// call adjustSize again.
QLabel* AddLabel(QWidget* parent, const char* name, const QString& text, int left, int top) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromUtf8(name));
    label->move(TwipsToPixels(left), TwipsToPixels(top));
    label->adjustSize();
    return label;
}

// The rules share one left and right end, 240 and 6240 twips, and differ only in height.
void AddRule(QWidget* parent, const char* name, int y) {
    auto* line = new platform::LineControl(parent);
    line->setObjectName(QString::fromUtf8(name));
    line->SetPoints(TwipsToPixels(240), TwipsToPixels(y), TwipsToPixels(6240), TwipsToPixels(y));
}

}  // namespace

// Only builds and places the controls. Saved values and item names come later, in Load.
Frmprintset::Frmprintset(QWidget* parent) : DescribedWindow(kWindow, parent) {
    fontPanel_ = new SettingsPanel(this, "Picfont", QStringLiteral("打印字体设置"), 120, 120, 3495, 3135);
    printerPanel_ = new SettingsPanel(this, "Picprinter", QStringLiteral("打印机设置"), 120, 3315, 3495, 4455);
    layoutPanel_ = new SettingsPanel(this, "Piclayout", QString(), 3670, 120, 6495, 7650);
    bottomBar_ = new platform::PictureBox(this);
    bottomBar_->setObjectName(QStringLiteral("Pictool"));
    bottomBar_->setGeometry(0, TwipsToPixels(kWindow.height - kBottomBarHeight), TwipsToPixels(kWindow.width),
                            TwipsToPixels(kBottomBarHeight));

    // Font panel: the nine font buttons, the rule colour and its swatch.
    for (const FontButtonRow& row : kFontButtons) {
        auto* b = new platform::Qvbotton(fontPanel_);
        b->setObjectName(QString::fromUtf8(row.name));
        b->SetCaption(QString::fromUtf8(row.caption));
        b->setGeometry(TwipsToPixels(row.left), TwipsToPixels(row.top), TwipsToPixels(1455), TwipsToPixels(300));
        this->*row.member = b;
        // The font number is copied into the lambda, which runs long after the loop variable is
        // gone.
        connect(b, &QAbstractButton::clicked, this, [this, k = row.font] { ChooseReportFont(k); });
    }
    AddButtons(this, fontPanel_,
               {{&Frmprintset::LineSet, "LineSet", "报告横线颜色", 120, 2640, 1455, 300, 0, nullptr,
                 &Frmprintset::LineSet_Click}});
    // A line edit used as a colour swatch: no text, frame or focus, and only 30 twips high, so it
    // looks like a rule itself. The background fill is switched on so that ShowRuleColor's palette
    // shows.
    Tlinecolor = new QLineEdit(fontPanel_);
    Tlinecolor->setObjectName(QStringLiteral("Tlinecolor"));
    Tlinecolor->setGeometry(TwipsToPixels(1800), TwipsToPixels(2760), TwipsToPixels(855), TwipsToPixels(30));
    Tlinecolor->setReadOnly(true);
    Tlinecolor->setFrame(false);
    Tlinecolor->setFocusPolicy(Qt::NoFocus);
    Tlinecolor->setAutoFillBackground(true);

    // Printer panel: the picker's five lists, then the lengths and switches.
    AddFields<Frmprintset, platform::ComboBox>(
        this, printerPanel_,
        {{&Frmprintset::cboPrinter, "Label1", "打 印 机：", 120, 525, "cboPrinter", 1080, 480, 2295, 300},
         {&Frmprintset::ComboPaper, "Label2", "打印纸张：", 120, 885, "ComboPaper", 1080, 840, 2295, 300},
         {&Frmprintset::ComboColor, "Label3", "颜色模式：", 120, 1245, "ComboColor", 1080, 1200, 2295, 300},
         {&Frmprintset::ComboDirection, "Label4", "打印方向：", 120, 1605, "ComboDirection", 1080, 1560, 2295,
          300},
         {&Frmprintset::ComboQuality, "Label5", "打印质量：", 120, 1965, "ComboQuality", 1080, 1920, 2295, 300}});
    AddFields<Frmprintset, QLineEdit>(
        this, printerPanel_,
        {{&Frmprintset::Ttop, "Label6", "上边距：", 120, 2385, "Ttop", 960, 2340, 690, 300},
         {&Frmprintset::Tbotton, "Label7", "下边距：", 1800, 2385, "Tbotton", 2640, 2340, 690, 300},
         {&Frmprintset::Tleft, "Label8", "左边距：", 120, 2745, "Tleft", 960, 2700, 690, 300},
         {&Frmprintset::Tright, "Label9", "右边距：", 1800, 2745, "Tright", 2640, 2700, 690, 300},
         {&Frmprintset::Thjj, "Label10", "行距一：", 120, 3105, "Thjj", 960, 3060, 690, 300},
         {&Frmprintset::Thjj2, "Label11", "行距二：", 1800, 3105, "Thjj2", 2640, 3060, 690, 300}});
    Chkpic = new QCheckBox(QStringLiteral("是否打印图像"), printerPanel_);
    Chkpic->setObjectName(QStringLiteral("Chkpic"));
    Chkpic->setGeometry(TwipsToPixels(120), TwipsToPixels(3420), TwipsToPixels(1620), TwipsToPixels(300));
    AddFields<Frmprintset, QLineEdit>(
        this, printerPanel_,
        {{&Frmprintset::Tzoom, "Label12", "预览倍数：", 1800, 3465, "Tzoom", 2640, 3420, 690, 300},
         {&Frmprintset::Tpicwidth, "Label13", "图像宽度：", 120, 3825, "Tpicwidth", 960, 3780, 690, 300},
         {&Frmprintset::Tpicheight, "Label14", "图像高度：", 1800, 3825, "Tpicheight", 2640, 3780, 690, 300}});

    // The mock-up of the sheet.
    auto* name = AddLabel(layoutPanel_, "Labelhname", QStringLiteral("XXXXXXXXXXXXXXXXXXXXXXXXX"), 0, 150);
    QFont nameFont = name->font();
    nameFont.setPointSizeF(15.75);
    nameFont.setBold(true);
    name->setFont(nameFont);
    // AddLabel measured the text in the default font. Without measuring again after the font
    // change, the centring below would use too small a width.
    name->adjustSize();
    name->move((layoutPanel_->width() - name->width()) / 2, name->y());
    auto* title = AddLabel(layoutPanel_, "Labeltitle", QStringLiteral("超 声 检 查 报 告 单"), 0, 540);
    QFont titleFont = title->font();
    titleFont.setPointSizeF(14.25);
    titleFont.setBold(true);
    title->setFont(titleFont);
    title->adjustSize();
    title->move((layoutPanel_->width() - title->width()) / 2, title->y());
    for (int slot = 1; slot <= kReportSlotCount; ++slot) {
        auto* list = new platform::ComboBox(layoutPanel_);
        list->SetListOnly(true);
        // Slots count from 1, but the object names and the Comboxm array count from 0: slot 1 is
        // Comboxm(0).
        list->setObjectName(QStringLiteral("Comboxm(%1)").arg(slot - 1));
        const QRect r = SlotPlace(slot);
        list->setGeometry(TwipsToPixels(r.x()), TwipsToPixels(r.y()), TwipsToPixels(r.width()),
                          TwipsToPixels(r.height()));
        connect(list, &platform::ComboBox::Click, this, [this, list] { SlotClicked(list); });
        Comboxm[std::size_t(slot - 1)] = list;
    }
    AddRule(layoutPanel_, "Line1", 1335);
    AddRule(layoutPanel_, "Line2", 2895);
    AddRule(layoutPanel_, "Line3", 7095);
    AddFields<Frmprintset, QLineEdit>(
        this, layoutPanel_,
        {{&Frmprintset::Tdjj1, "Label15", "段距一", 5160, 3405, "Tdjj1", 5760, 3360, 495, 300},
         {&Frmprintset::Tdjj2, "Label16", "段距二", 5160, 4125, "Tdjj2", 5760, 4080, 495, 300},
         {&Frmprintset::Tdjj3, "Label17", "段距三", 5160, 4845, "Tdjj3", 5760, 4800, 495, 300},
         {&Frmprintset::Tdjj4, "Label18", "段距四", 5160, 5565, "Tdjj4", 5760, 5520, 495, 300},
         {&Frmprintset::Txtfoot, nullptr, nullptr, 0, 0, "Txtfoot", 240, 7200, 6015, 270}});
    // Hidden, so the user cannot edit it here; it carries the saved rpthead text from LoadSettings
    // to WriteSettings, which would otherwise have nothing to write for that key.
    Txthead = new QLineEdit(layoutPanel_);
    Txthead->setObjectName(QStringLiteral("Txthead"));
    Txthead->hide();

    // The bottom bar: the notes and the two buttons.
    AddLabel(bottomBar_, "Label19", QStringLiteral("行距一： 指报告基本信息项目间距"), 240, 150);
    AddLabel(bottomBar_, "Label20", QStringLiteral("行距二： 指报告内容的行距"), 240, 405);
    AddLabel(bottomBar_, "Label21", QStringLiteral("  单位： 毫米"), 240, 660);
    AddButtons(this, bottomBar_,
               {{&Frmprintset::ButtnQuit, "ButtnQuit", "退 出", 6720, 180, 1455, 540, 0, nullptr,
                 &Frmprintset::ButtnQuit_Click},
                {&Frmprintset::ButtnSave, "ButtnSave", "保 存", 8640, 180, 1455, 540, 0, nullptr,
                 &Frmprintset::ButtnSave_Click}});
    ApplyTabOrder();

    // The picker is handed the five list pointers by value, so this has to follow the AddFields
    // call that creates them.
    picker_ = new PrinterPicker(cboPrinter, ComboPaper, ComboColor, ComboDirection, ComboQuality, this);
    CentreOnScreen();
}

void Frmprintset::ApplySkin() {
    const core::SkinPalette& pal = core::Skin();
    core::SetBackColor(this, pal.FormBackColor);
    bottomBar_->SetBackColor(pal.ToolbarBackColor);
    {
        // The painter has a block of its own so that it has finished with the surface before
        // Refresh is called.
        QPainter p(&bottomBar_->Surface());
        core::DrawPixelLine(p, 0, 0, bottomBar_->width(), 0, pal.FrameColor);
    }
    bottomBar_->Refresh();
    // The panels read the skin each time they paint, so a repaint is enough for them to take on
    // new colours.
    for (QWidget* panel : {static_cast<QWidget*>(fontPanel_), static_cast<QWidget*>(printerPanel_),
                           static_cast<QWidget*>(layoutPanel_)})
        panel->update();
    core::DialogButtonStyle(ButtnSave);
    core::DialogButtonStyle(ButtnQuit);
}

// The order matters: LoadSettings selects entries by position in the item lists and hands the
// saved printer codes to the picker, so both must be ready before it runs.
void Frmprintset::Load() {
    ApplySkin();
    ListReportItems();
    picker_->InitPrintCodeTables();
    LoadSettings();
}

// Gives every slot the same list of item names. On an error, an empty result or a wrong count the
// lists stay unfilled, and the count check in LoadSettings then selects nothing.
void Frmprintset::ListReportItems() {
    const auto r = core::ReadReportItemNames();
    if (r.failed()) {
        core::ShowQueryError(r, this, platform::kErrorTitle);
        return;
    }
    if (r.noRows()) return;
    // Exactly this many names are required because a saved choice is only a position; with a name
    // missing, later positions would mean other items.
    if (r.value.size() != core::kReportItemCount) {
        platform::ShowMessage(platform::MsgIcon::Error, kErrorTitle, QStringLiteral("打印项目设置错误"),
                              platform::MsgButtons::Ok, this);
        return;
    }
    const QStringList& names = r.value;
    for (platform::ComboBox* list : Comboxm) {
        list->Clear();
        // <无> takes index 0, so item n stands at index n, the number saved under xm. The item data
        // next to it is what gets saved under id.
        list->AddItem(kNoItem, 0);
        for (int n = 1; n <= names.size(); ++n) list->AddItem(names.at(n - 1), ReportItemFieldMap(n));
    }
}

void Frmprintset::LoadSettings() {
    const QString printer = QStringLiteral("printer");
    const QString printerName = Read(printer, QStringLiteral("mPrinter"));
    // A saved code that is missing or no number matches no entry, so its
    // list stays without a choice.
    constexpr int kNone = std::numeric_limits<int>::min();
    // Kept optional, unlike the other three codes, because the last step has to know whether a
    // paper was saved at all.
    const std::optional<int> paper = ReadInt32(printer, QStringLiteral("mPaper"));
    const int color = ReadInt32(printer, QStringLiteral("mColor")).value_or(kNone);
    const int direction = ReadInt32(printer, QStringLiteral("mDirection")).value_or(kNone);
    const int quality = ReadInt32(printer, QStringLiteral("mQuality")).value_or(kNone);

    const QString parameter = QStringLiteral("parameter");
    // The text is shown just as stored, even when it is no number; ValidateSettings deals with it
    // when the user saves.
    for (const TextKey& key : kLengthKeys) (this->*key.box)->setText(Read(parameter, QString::fromLatin1(key.key)));
    const std::optional<std::int32_t> bpic = ReadInt32(parameter, QStringLiteral("bpic"));
    // Only the value 1 ticks the box; a missing key counts as 0.
    Chkpic->setChecked(bpic.value_or(0) == 1);
    // The file holds the colour as a signed number, so system colours are negative: 0x8000000D is
    // stored as -2147483635, and the cast restores its bits.
    EditedRuleColor = platform::WinColorValue(ReadInt32(parameter, QStringLiteral("LineColor")).value_or(0));
    ShowRuleColor();
    Txthead->setText(Read(parameter, QStringLiteral("rpthead")));
    Txtfoot->setText(Read(parameter, QStringLiteral("rptfoot")));

    for (int k = 1; k <= kReportFontCount; ++k) {
        const QString section = FontSection(k);
        // EditedFonts is indexed by the font number itself, from 1, unlike Comboxm, which is
        // indexed by slot - 1.
        ReportFont& f = EditedFonts[std::size_t(k)];
        f.FontName = Read(section, QStringLiteral("mFontname"));
        // A size the loader would refuse stays unset, so a save writes none back.
        ParseSettingSingle(Read(section, QStringLiteral("mFontsize")), &f.FontSize);
        // Missing or unreadable values fall back to black and to a style switched off.
        f.ForeColor = ReadInt32(section, QStringLiteral("mforecolor")).value_or(0);
        f.FontBold = ReadBoolean(section, QStringLiteral("mFontBold")).value_or(false);
        f.FontItalic = ReadBoolean(section, QStringLiteral("mFontItalic")).value_or(false);
        f.FontStrikethru = ReadBoolean(section, QStringLiteral("mFontStrikethru")).value_or(false);
        f.FontUnderline = ReadBoolean(section, QStringLiteral("mFontUnderline")).value_or(false);
    }

    for (int slot = 1; slot <= kReportSlotCount; ++slot) {
        platform::ComboBox* list = Comboxm[std::size_t(slot - 1)];
        double v = 0;
        if (!ParseSettingNumber(Read(QStringLiteral("rptxm"), QStringLiteral("xm%1").arg(slot)), &v)) continue;
        // A fraction is cut down, so 3.7 selects item 3; ReadInt32, used for the other whole
        // numbers, would round it to 4.
        const double n = std::floor(v);
        // The range is tested before the cast to int, so a huge stored number is never converted.
        // The count check covers lists that ListReportItems could not fill, and starting at 1
        // keeps <无> from being selected.
        if (n >= 1 && n <= core::kReportItemCount && int(n) < list->ListCount())
            list->SetListIndex(int(n));
    }

    picker_->ShowSavedPrinterChoice(printerName, paper.value_or(kNone), color, direction, quality);
    // Has to follow the picker's call, so that a missing paper ends with nothing selected whatever
    // that call has left in the list.
    if (!paper) ComboPaper->SetListIndex(-1);
}

// Choosing <无> empties the box instead of showing the entry. Should the change to -1 raise Click
// again, the first test fails and nothing repeats. WriteSettings treats -1 and 0 alike.
void Frmprintset::SlotClicked(platform::ComboBox* list) {
    if (list->ListIndex() == 0 && list->List(0) == kNoItem) list->SetListIndex(-1);
}

void Frmprintset::ShowRuleColor() {
    QPalette pal = Tlinecolor->palette();
    // Both roles are set because a line edit paints its field with Base, while the automatic
    // background fill uses Window.
    pal.setColor(QPalette::Base, platform::WinColor(EditedRuleColor));
    pal.setColor(QPalette::Window, platform::WinColor(EditedRuleColor));
    Tlinecolor->setPalette(pal);
}

void Frmprintset::ChooseReportFont(int k) {
    // k is used directly as an array index, so numbers outside 1 to kReportFontCount are turned
    // away.
    if (k < 1 || k > kReportFontCount) return;
    ReportFont& f = EditedFonts[std::size_t(k)];
    // Filled by position: the values must keep the order of FontChoice's fields, and swapping two
    // styles would still compile.
    FontChoice choice{f.FontName,  f.FontSize,       platform::WinColorValue(f.ForeColor), f.FontBold,
                      f.FontItalic, f.FontStrikethru, f.FontUnderline};
    // On cancel the stored font is not touched. On OK the change stays in memory until
    // WriteSettings runs.
    if (!ChooseFont(this, choice)) return;
    f.FontName = choice.name;
    f.FontSize = choice.size;
    f.ForeColor = std::int32_t(choice.color);
    f.FontBold = choice.bold;
    f.FontItalic = choice.italic;
    f.FontStrikethru = choice.strikethru;
    f.FontUnderline = choice.underline;
}

void Frmprintset::LineSet_Click() {
    // The dialog works on a copy, so the edited colour and its swatch change only when it returns
    // true.
    platform::WinColorValue color = EditedRuleColor;
    if (!ChooseColor(this, color)) return;
    EditedRuleColor = color;
    ShowRuleColor();
}

// The printer choice is checked first, then the boxes in table order; the first failure ends the
// check, so the user sees one message at a time.
bool Frmprintset::ValidateSettings() {
    if (!picker_->CheckPrinterChoice()) return false;
    for (const NumberCheck& check : kNumberChecks) {
        QLineEdit* box = this->*check.box;
        // The loader's own reading, range included: nothing is saved that
        // would stop every later preview.
        const bool zoom = box == Tzoom;
        const SettingNumber parsed = zoom ? ParseSettingZoom(box->text()) : ParseSettingSingle(box->text());
        if (parsed == SettingNumber::Fits) continue;
        // Only the zoom has a message for its range. Another box whose number is out of range gets
        // the same text as one that holds no number.
        const QString message = zoom && parsed == SettingNumber::OutOfRange
                                    ? QStringLiteral("预览倍数应在%1到%2之间").arg(kZoomMin).arg(kZoomMax)
                                    : QString::fromUtf8(check.message);
        platform::ShowMessage(platform::MsgIcon::Error, kErrorTitle, message, platform::MsgButtons::Ok, this);
        // With the focus set and the text selected, typing replaces the rejected value at once.
        box->setFocus();
        box->selectAll();
        return false;
    }
    return true;
}

bool Frmprintset::WriteSettings() {
    // Every key goes into one change of the file: a write that fails leaves
    // the settings as they were, never half old and half new.
    core::IniEdit edit(platform::OptionsFile());
    // Only gathers the key in the edit; nothing is in the file before Commit at the end.
    const auto write = [&](const QString& section, const QString& key, const QString& value) {
        edit.Set(section, key, value);
    };

    const QString parameter = QStringLiteral("parameter");
    // The text is written as typed, not as the number that the check parsed from it.
    for (const TextKey& key : kLengthKeys) write(parameter, QString::fromLatin1(key.key), (this->*key.box)->text());
    write(parameter, QStringLiteral("bpic"), Chkpic->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    // Written as a signed number, because ReadInt32 refuses values above 2147483647 and a system
    // colour would otherwise come back as 0.
    write(parameter, QStringLiteral("LineColor"), QString::number(std::int32_t(EditedRuleColor)));
    write(parameter, QStringLiteral("rpthead"), Txthead->text());
    write(parameter, QStringLiteral("rptfoot"), Txtfoot->text());

    const PrinterChoice choice = picker_->Choice();
    const QString printer = QStringLiteral("printer");
    write(printer, QStringLiteral("mPrinter"), choice.printer);
    write(printer, QStringLiteral("mPaper"), QString::number(choice.paper));
    write(printer, QStringLiteral("mColor"), QString::number(choice.color));
    write(printer, QStringLiteral("mDirection"), QString::number(choice.direction));
    write(printer, QStringLiteral("mQuality"), QString::number(choice.quality));

    for (int k = 1; k <= kReportFontCount; ++k) {
        const QString section = FontSection(k);
        const ReportFont& f = EditedFonts[std::size_t(k)];
        write(section, QStringLiteral("mFontname"), f.FontName);
        // QString::number writes six significant digits with a decimal point in any locale: 10.5
        // stays "10.5".
        write(section, QStringLiteral("mFontsize"), QString::number(f.FontSize));
        write(section, QStringLiteral("mforecolor"), QString::number(f.ForeColor));
        write(section, QStringLiteral("mFontBold"), BooleanText(f.FontBold));
        write(section, QStringLiteral("mFontItalic"), BooleanText(f.FontItalic));
        write(section, QStringLiteral("mFontStrikethru"), BooleanText(f.FontStrikethru));
        write(section, QStringLiteral("mFontUnderline"), BooleanText(f.FontUnderline));
    }

    const QString rptxm = QStringLiteral("rptxm");
    for (int slot = 1; slot <= kReportSlotCount; ++slot) {
        const platform::ComboBox* list = Comboxm[std::size_t(slot - 1)];
        const int chosen = list->ListIndex();
        // Covers both no selection (-1) and <无> (0). Such a slot is set to empty text under both
        // keys, which replaces an earlier choice instead of leaving it in the file.
        const bool none = chosen <= 0;
        write(rptxm, QStringLiteral("xm%1").arg(slot), none ? QString() : QString::number(chosen));
        // xm holds the position in the list, which LoadSettings reads back; id holds the item's
        // data. With entry 5 chosen in slot 2, xm2 is 5 and id2 is ReportItemFieldMap(5).
        write(rptxm, QStringLiteral("id%1").arg(slot), none ? QString() : QString::number(list->ItemData(chosen).toInt()));
    }

    return edit.Commit();
}

// A failed check or write leaves the window open with the edits in place, so the user can correct
// them or try again.
void Frmprintset::ButtnSave_Click() {
    if (!ValidateSettings()) return;
    if (!WriteSettings()) {
        platform::ShowMessage(platform::MsgIcon::Error, kErrorTitle,
                              QStringLiteral("设置文件options.ini无法写入，设置未保存"), platform::MsgButtons::Ok,
                              this);
        return;
    }
    // Set before accept, so the result is already there when the modal run ends.
    Bset = true;
    accept();
}

// Writes nothing; font and colour edits made in this window are dropped.
void Frmprintset::ButtnQuit_Click() {
    Bset = false;
    reject();
}

bool OpenPrintSettings(QWidget* opener) {
    // Load is handed over as a member pointer for RunModal to call on the window; the result is
    // then taken from the static flag.
    core::RunModal<Frmprintset>(opener, &Frmprintset::Load);
    return Frmprintset::Bset;
}

}  // namespace printing
