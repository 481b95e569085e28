#pragma once
#include <QStringList>
#include <QVector>
#include <QWidget>

namespace platform { class Qvbotton; }

// The quick-button pane (Picts): one button per quick-button term (btnTS, a
// control array: every button has that object name and its index in the
// property "Index"). Button 0 is the design instance at (60, 60) twips.
namespace editor {

class QuickButtonPane : public QWidget {
    Q_OBJECT
public:
    explicit QuickButtonPane(QWidget* body);

    // Lays the captions out, perRow buttons a row; with no captions only the
    // empty design button stays at its design place.
    void Build(const QStringList& captions, int perRow);
    int ButtonCount() const { return static_cast<int>(buttons_.size()); }
    platform::Qvbotton* Button(int index) const { return buttons_.value(index); }

signals:
    void buttonClicked(int index);

private:
    platform::Qvbotton* addButton();
    QVector<platform::Qvbotton*> buttons_;
};

}  // namespace editor
