/*
 * Keeps a hash from key to item beside the tree's own items and stores the key in the item too, so
 * lookups work in both directions. AddNode and ClearNodes change tree and hash together, and the
 * hash never owns its items.
 */
#include "platform/treeview.h"

#include <QMouseEvent>

namespace platform {

namespace {
constexpr int kKeyRole = Qt::UserRole + 1;
}

TreeView::TreeView(QWidget* parent) : QTreeWidget(parent) {
    setHeaderHidden(true);
    setColumnCount(1);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setRootIsDecorated(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
}

bool TreeView::AddNode(const QString& key, const QString& text, int image, const QString& parentKey) {
    // Refused before an item is created, so the node already under this key stays untouched.
    if (nodes_.contains(key)) return false;
    QTreeWidgetItem* parentNode = nullptr;
    if (!parentKey.isEmpty()) {
        parentNode = nodes_.value(parentKey);
        if (!parentNode) return false;
    }
    // The item's constructor appends it to its parent, which then owns it.
    auto* node = parentNode ? new QTreeWidgetItem(parentNode) : new QTreeWidgetItem(this);
    node->setText(0, text);
    node->setData(0, kKeyRole, key);
    if (image >= 1 && image <= images_.size()) node->setIcon(0, images_[image - 1]);
    nodes_.insert(key, node);
    return true;
}

void TreeView::ClearNodes() {
    // This deletes the items, so the hash must be emptied with it or its pointers would dangle.
    clear();
    nodes_.clear();
}

QString TreeView::KeyOf(const QTreeWidgetItem* item) const {
    return item ? item->data(0, kKeyRole).toString() : QString();
}

QString TreeView::SelectedKey() const {
    const QList<QTreeWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? QString() : KeyOf(selected.first());
}

void TreeView::SelectNode(const QString& key) {
    if (QTreeWidgetItem* node = nodes_.value(key)) {
        setCurrentItem(node);
        node->setSelected(true);
    }
}

void TreeView::mousePressEvent(QMouseEvent* event) {
    // Outside the nodes the selection stays as it is.
    if (!itemAt(event->position().toPoint())) {
        event->accept();
        return;
    }
    QTreeWidget::mousePressEvent(event);
}

void TreeView::mouseReleaseEvent(QMouseEvent* event) {
    // The base class goes first, so a Click receiver reads the settled selection.
    QTreeWidget::mouseReleaseEvent(event);
    emit Click();
}

}  // namespace platform
