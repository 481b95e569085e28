#pragma once
#include <QHash>
#include <QIcon>
#include <QTreeWidget>
#include <QVector>

namespace platform {

// The tree view with keyed nodes and an image list: nodes are added under a
// parent's key with a text and an image number (1-based, 0 for none); the
// selected node is the one the user clicked last, and a click on the empty
// area keeps it. Click comes after every mouse click anywhere in the tree.
class TreeView : public QTreeWidget {
    Q_OBJECT
public:
    explicit TreeView(QWidget* parent = nullptr);

    // The images that nodes name by number (image 1 is images[0]).
    void SetImages(const QVector<QIcon>& images) { images_ = images; }

    // Adds a root node, or the last child of the node keyed parentKey; false
    // when the key is taken or the parent is not there.
    bool AddNode(const QString& key, const QString& text, int image, const QString& parentKey = QString());
    void ClearNodes();
    int NodeCount() const { return nodes_.size(); }
    QTreeWidgetItem* Node(const QString& key) const { return nodes_.value(key); }
    QString KeyOf(const QTreeWidgetItem* item) const;

    // The selected node's key ("" when none is selected).
    QString SelectedKey() const;
    void SelectNode(const QString& key);

signals:
    void Click();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QVector<QIcon> images_;
    QHash<QString, QTreeWidgetItem*> nodes_;
};

}  // namespace platform
