#pragma once
#include <QLabel>
#include <QStringList>
#include <QVector>
#include <QWidget>

// The word-suggestion pane (Piczymc): a grey strip inside the helper body
// that holds the suggested terms as clickable labels (Labelzych, one control
// array: every label has that object name and its index in the property
// "Index"). Its top and height are kept in twips; it scrolls inside the body
// by moving its top.
namespace editor {

class SuggestionLabel : public QLabel {
    Q_OBJECT
public:
    SuggestionLabel(int index, QWidget* parent);
    int Index() const { return index_; }
signals:
    void clicked(int index);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    int index_;
};

class SuggestionPane : public QWidget {
    Q_OBJECT
public:
    static constexpr int kDesignHeight = 15;  // twips, collapsed
    static constexpr int kScrollStep = 250;   // twips a click of the scroll buttons

    explicit SuggestionPane(QWidget* body);

    // Load: 50 labels with empty captions, the pane at its design height.
    void ResetLabels();
    int LabelCount() const { return static_cast<int>(labels_.size()); }
    SuggestionLabel* Label(int index) const { return labels_.value(index); }
    QString Caption(int index) const;

    // Empties every caption.
    void ClearCaptions();
    // Creates labels up to count (never removes any).
    void EnsureLabels(int count);
    // Captions of labels 0..n-1 laid out from the top; the pane's height follows.
    void ShowTerms(const QStringList& terms);

    void SetHeightTwips(int twips);
    int HeightTwips() const { return heightTwips_; }
    void SetTopTwips(int twips);
    int TopTwips() const { return topTwips_; }
    void ScrollOn();    // towards the last row
    void ScrollBack();  // towards the first row

    // Text width and height in the pane's font, twips.
    int TextWidthTwips(const QString& text) const;
    int TextHeightTwips(const QString& text) const;

signals:
    void labelClicked(int index);

protected:
    // A height set from outside (the save collapses the pane) becomes the pane's own.
    void resizeEvent(QResizeEvent* event) override;

private:
    void applyGeometry();
    QVector<SuggestionLabel*> labels_;
    int heightTwips_ = kDesignHeight;
    int topTwips_ = 0;
};

}  // namespace editor
