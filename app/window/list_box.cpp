#include "app/window/list_box.h"

#include <algorithm>
#include <set>

#include <QFontMetrics>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include "app/window/display_text.h"

namespace tessaly {
namespace {

constexpr int kBytesRole = Qt::UserRole;

QByteArray Bytes(const std::string& text) { return QByteArray(text.data(), static_cast<qsizetype>(text.size())); }

std::string ItemText(const QListWidgetItem* item) { return item->data(kBytesRole).toByteArray().toStdString(); }

// Rows of one height, whatever the font's line spacing.
class FixedHeightDelegate : public QStyledItemDelegate {
 public:
  FixedHeightDelegate(int height, QObject* parent) : QStyledItemDelegate(parent), height_(height) {}

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    return QSize(QStyledItemDelegate::sizeHint(option, index).width(), height_);
  }

 private:
  int height_;
};

}  // namespace

ListBox::ListBox(QWidget* parent) : QListWidget(parent) {
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  setUniformItemSizes(true);
}

void ListBox::SetItemHeight(int height) { setItemDelegate(new FixedHeightDelegate(height, this)); }

void ListBox::AddItem(const std::string& gbk) {
  auto* item = new QListWidgetItem(DisplayText(gbk), this);
  item->setData(kBytesRole, Bytes(gbk));
}

void ListBox::SetItem(int row, const std::string& gbk) {
  item(row)->setText(DisplayText(gbk));
  item(row)->setData(kBytesRole, Bytes(gbk));
}

void ListBox::MarkItem(int row, const QIcon& mark, const QString& label) {
  item(row)->setIcon(mark);
  item(row)->setText(label + "  " + DisplayText(ItemBytes(row)));
}

std::string ListBox::ItemBytes(int row) const { return ItemText(item(row)); }

std::vector<std::string> ListBox::AllItems() const {
  std::vector<std::string> items;
  items.reserve(static_cast<std::size_t>(count()));
  for (int row = 0; row < count(); ++row) items.push_back(ItemBytes(row));
  return items;
}

std::vector<std::string> ListBox::SelectedItems() const {
  std::vector<std::string> selected;
  for (int row = 0; row < count(); ++row) {
    if (item(row)->isSelected()) selected.push_back(ItemBytes(row));
  }
  return selected;
}

void ListBox::ShowItems(const std::vector<std::string>& items) {
  const auto before = SelectedItems();
  const std::set<std::string> selected(before.begin(), before.end());
  clear();
  for (const auto& text : items) {
    AddItem(text);
    if (selected.contains(text)) item(count() - 1)->setSelected(true);
  }
}

void ListBox::SetHorizontalExtent(int extent) {
  extent_ = extent;
  updateGeometries();
}

void ListBox::updateGeometries() {
  QListWidget::updateGeometries();
  horizontalScrollBar()->setRange(0, std::max(0, extent_ - viewport()->width()));
  horizontalScrollBar()->setPageStep(viewport()->width());
}

void FitListBoxExtent(ListBox& list) {
  const QFontMetrics metrics(list.font());
  int widest = 0;
  for (int row = 0; row < list.count(); ++row)
    widest = std::max(widest, metrics.horizontalAdvance(list.item(row)->text()));
  list.SetHorizontalExtent(widest + 2);
}

}  // namespace tessaly
