/*
 * Lets the user pick a font or a colour, either in a real dialog or through a function put in its
 * place. ChooseFont and ChooseColor first look at the replacement held in a static; when it is
 * empty they show the dialog and write to the caller's variable only after OK. FontDialog is
 * preset from a FontChoice, redraws its sample on every change, and gives the values back through
 * Read, which the sample uses as well.
 */
#include "printing/fontdialog.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace printing {

namespace {
// Holds the replacement for the font dialog, created empty on first use; empty means the real
// dialog is shown.
FontDialogFunction& fontFunction() {
    static FontDialogFunction f;
    return f;
}
ColorDialogFunction& colorFunction() {
    static ColorDialogFunction f;
    return f;
}

// The sixteen colours the effects part of the font dialog offers.
const struct {
    const char* name;
    platform::WinColorValue value;
} kFontColors[] = {
    {"黑色", platform::Rgb(0, 0, 0)},         {"褐红色", platform::Rgb(128, 0, 0)},
    {"绿色", platform::Rgb(0, 128, 0)},       {"橄榄色", platform::Rgb(128, 128, 0)},
    {"深蓝色", platform::Rgb(0, 0, 128)},     {"紫色", platform::Rgb(128, 0, 128)},
    {"深青色", platform::Rgb(0, 128, 128)},   {"灰色", platform::Rgb(128, 128, 128)},
    {"银色", platform::Rgb(192, 192, 192)},   {"红色", platform::Rgb(255, 0, 0)},
    {"酸橙色", platform::Rgb(0, 255, 0)},     {"黄色", platform::Rgb(255, 255, 0)},
    {"蓝色", platform::Rgb(0, 0, 255)},       {"紫红色", platform::Rgb(255, 0, 255)},
    {"水绿色", platform::Rgb(0, 255, 255)},   {"白色", platform::Rgb(255, 255, 255)},
};

// Suggestions only: the size box is editable, so a size outside this list, such as 13, can be
// shown and typed.
const float kSizes[] = {5, 5.5f, 6.5f, 7.5f, 8, 9, 10, 10.5f, 11, 12, 14, 15, 16, 18, 20, 22, 24, 26, 28, 36, 42, 48, 72};

// The dialog: typeface, size, styles, effects and colour, with a sample.
class FontDialog : public QDialog {
public:
    // The widgets are filled before any signal is connected, and the sample is drawn once at the
    // end. Qt's parent ownership deletes them with the dialog.
    FontDialog(QWidget* parent, const FontChoice& font) : QDialog(parent) {
        setObjectName(QStringLiteral("Cdfont"));
        setWindowTitle(QStringLiteral("字体"));
        setModal(true);
        family_ = new QFontComboBox(this);
        family_->setObjectName(QStringLiteral("FontName"));
        family_->setEditable(true);
        family_->setCurrentText(font.name);
        size_ = new QComboBox(this);
        size_->setObjectName(QStringLiteral("FontSize"));
        size_->setEditable(true);
        for (float s : kSizes) size_->addItem(QString::number(s));
        size_->setCurrentText(QString::number(font.size));
        bold_ = new QCheckBox(QStringLiteral("粗体"), this);
        bold_->setObjectName(QStringLiteral("FontBold"));
        bold_->setChecked(font.bold);
        italic_ = new QCheckBox(QStringLiteral("斜体"), this);
        italic_->setObjectName(QStringLiteral("FontItalic"));
        italic_->setChecked(font.italic);
        strike_ = new QCheckBox(QStringLiteral("删除线"), this);
        strike_->setObjectName(QStringLiteral("FontStrikethru"));
        strike_->setChecked(font.strikethru);
        underline_ = new QCheckBox(QStringLiteral("下划线"), this);
        underline_->setObjectName(QStringLiteral("FontUnderline"));
        underline_->setChecked(font.underline);
        color_ = new QComboBox(this);
        color_->setObjectName(QStringLiteral("FontColor"));
        for (const auto& c : kFontColors) addColor(QString::fromUtf8(c.name), c.value);
        // Searched as uint, the type addColor stores. findData gives -1 for a colour outside the
        // sixteen, which is then added as an entry; otherwise OK would replace the caller's colour
        // with a listed one.
        int found = color_->findData(QVariant::fromValue(uint(font.color)));
        if (found < 0) {
            addColor(QStringLiteral("自定义"), font.color);  // a colour of its own stays offered
            found = color_->count() - 1;
        }
        color_->setCurrentIndex(found);
        sample_ = new QLabel(QStringLiteral("超声检查报告 AaBbYyZz"), this);
        sample_->setObjectName(QStringLiteral("FontSample"));
        sample_->setMinimumSize(260, 60);
        sample_->setAlignment(Qt::AlignCenter);

        auto* form = new QFormLayout;
        const auto row = [&](const QString& caption, QWidget* box) {
            auto* label = new QLabel(caption, this);
            // The buddy makes the & letter in the caption a shortcut that moves the focus to the
            // box.
            label->setBuddy(box);
            form->addRow(label, box);
        };
        row(QStringLiteral("字体(&F)："), family_);
        row(QStringLiteral("大小(&S)："), size_);
        auto* styles = new QHBoxLayout;
        styles->addWidget(bold_);
        styles->addWidget(italic_);
        form->addRow(QStringLiteral("字形："), styles);
        auto* effects = new QGroupBox(QStringLiteral("效果"), this);
        auto* effectsLayout = new QFormLayout(effects);
        auto* lines = new QHBoxLayout;
        lines->addWidget(strike_);
        lines->addWidget(underline_);
        effectsLayout->addRow(lines);
        auto* colorLabel = new QLabel(QStringLiteral("颜色(&C)："), effects);
        colorLabel->setBuddy(color_);
        effectsLayout->addRow(colorLabel, color_);
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
        buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("确定"));
        buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        auto* layout = new QVBoxLayout(this);
        layout->addLayout(form);
        layout->addWidget(effects);
        layout->addWidget(sample_);
        layout->addWidget(buttons);

        // Connected only now because showSample reads all the input widgets and writes to sample_;
        // a signal raised while the boxes were being filled would have reached pointers not yet
        // set.
        for (QCheckBox* box : {bold_, italic_, strike_, underline_})
            connect(box, &QCheckBox::toggled, this, &FontDialog::showSample);
        connect(family_, &QComboBox::currentTextChanged, this, &FontDialog::showSample);
        connect(size_, &QComboBox::currentTextChanged, this, &FontDialog::showSample);
        connect(color_, &QComboBox::currentIndexChanged, this, &FontDialog::showSample);
        showSample();
    }

    // The values shown; a size that is no number keeps the one it had.
    void Read(FontChoice& font) const {
        font.name = family_->currentText();
        bool ok = false;
        // toFloat reads the C locale's decimal point whatever the desktop's language: "10.5" is
        // taken, while "10,5" fails and leaves the size alone.
        const float size = size_->currentText().trimmed().toFloat(&ok);
        if (ok && size > 0) font.size = size;
        font.color = color_->currentData().toUInt();
        font.bold = bold_->isChecked();
        font.italic = italic_->isChecked();
        font.strikethru = strike_->isChecked();
        font.underline = underline_->isChecked();
    }

private:
    // The entry's data is the raw colour value, which Read returns unchanged; WinColor is applied
    // only to the swatch, so a system colour keeps its number.
    void addColor(const QString& name, platform::WinColorValue value) {
        QPixmap swatch(16, 12);
        swatch.fill(platform::WinColor(value));
        color_->addItem(QIcon(swatch), name, QVariant::fromValue(uint(value)));
    }
    void showSample() {
        FontChoice f;
        // Read into a fresh choice whose size is 0, so a size box without a usable number leaves
        // the sample at the default size instead of passing 0 to setPointSizeF.
        Read(f);
        QFont font(f.name);
        if (f.size > 0) font.setPointSizeF(f.size);
        font.setBold(f.bold);
        font.setItalic(f.italic);
        font.setStrikeOut(f.strikethru);
        font.setUnderline(f.underline);
        sample_->setFont(font);
        QPalette pal = sample_->palette();
        // The text colour goes through the label's palette, since the font cannot carry it.
        pal.setColor(QPalette::WindowText, platform::WinColor(f.color));
        sample_->setPalette(pal);
    }

    QFontComboBox* family_;
    QComboBox* size_;
    QCheckBox *bold_, *italic_, *strike_, *underline_;
    QComboBox* color_;
    QLabel* sample_;
};
}  // namespace

// The values are read after exec returns but while the dialog still exists; on cancel Read is not
// called, which keeps the caller's font as it was.
bool ChooseFont(QWidget* parent, FontChoice& font) {
    if (fontFunction()) return fontFunction()(parent, font);
    FontDialog dialog(parent, font);
    if (dialog.exec() != QDialog::Accepted) return false;
    dialog.Read(font);
    return true;
}

// Stays in force for later calls until another function is set; an empty one brings the real
// dialog back.
void SetFontDialogFunction(FontDialogFunction function) { fontFunction() = std::move(function); }

bool ChooseColor(QWidget* parent, platform::WinColorValue& color) {
    if (colorFunction()) return colorFunction()(parent, color);
    const QColor chosen = QColorDialog::getColor(platform::WinColor(color), parent, QStringLiteral("颜色"));
    // getColor reports a cancel as an invalid colour.
    if (!chosen.isValid()) return false;
    // The result is a plain colour even when the start was a system colour: 0x8000000D opens at
    // (10, 36, 106), and OK on that gives 0x006A240A.
    color = platform::ToWinColor(chosen);
    return true;
}

void SetColorDialogFunction(ColorDialogFunction function) { colorFunction() = std::move(function); }

}  // namespace printing
