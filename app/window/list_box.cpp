/*
 * Keeps two forms of each row: the item's text is what DisplayText makes of the bytes, while the
 * bytes themselves sit under a user role. Reading goes through the role and not the shown text, so
 * a label put before the text never reaches a caller. ShowItems rebuilds the rows from such bytes,
 * and paintEvent draws the placeholder and the drop frame over the finished list.
 */
#include "app/window/list_box.h"

#include <set>

#include <QPainter>

#include "app/window/display_text.h"

namespace tessaly {
namespace {

constexpr int kBytesRole = Qt::UserRole;

QByteArray Bytes(const std::string& text) { return QByteArray(text.data(), static_cast<qsizetype>(text.size())); }

std::string ItemText(const QListWidgetItem* item) { return item->data(kBytesRole).toByteArray().toStdString(); }

}  // namespace

ListBox::ListBox(QWidget* parent) : QListWidget(parent) {
  // ShowItems needs a mode that allows several selected rows; in single selection each
  // setSelected(true) would drop the one before.
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  // Rows of their own widths: the widest one sets how far the view scrolls.
  setUniformItemSizes(false);
}

void ListBox::AddItem(const std::string& gbk) {
  auto* item = new QListWidgetItem(DisplayText(gbk), this);
  item->setData(kBytesRole, Bytes(gbk));
}

// The row must exist, since item() gives null outside the list. Text and bytes are set together so
// that they stay in step; a label from MarkItem goes with the old text, but its icon stays.
void ListBox::SetItem(int row, const std::string& gbk) {
  item(row)->setText(DisplayText(gbk));
  item(row)->setData(kBytesRole, Bytes(gbk));
}

void ListBox::MarkItem(int row, const QIcon& mark, const QString& label) {
  item(row)->setIcon(mark);
  // Built from the stored bytes, not the current text, so marking a row again replaces the old
  // label instead of adding a second.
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
  // Taken before clear(), which destroys the items and their selection with them. Rows are matched
  // by bytes, so if a selected text occurs twice in the new list, both rows become selected.
  const auto before = SelectedItems();
  const std::set<std::string> selected(before.begin(), before.end());
  clear();
  for (const auto& text : items) {
    AddItem(text);
    if (selected.contains(text)) item(count() - 1)->setSelected(true);
  }
}

void ListBox::SetPlaceholder(const QString& text) {
  placeholder_ = text;
  viewport()->update();
}

void ListBox::SetDropHighlight(bool highlighted) {
  if (drop_highlight_ == highlighted) return;
  drop_highlight_ = highlighted;
  viewport()->update();
}

void ListBox::paintEvent(QPaintEvent* event) {
  QListWidget::paintEvent(event);
  if (count() > 0 && !drop_highlight_) return;
  QPainter painter(viewport());
  if (count() == 0 && !placeholder_.isEmpty()) {
    painter.setPen(palette().color(QPalette::PlaceholderText));
    painter.drawText(viewport()->rect().adjusted(8, 8, -8, -8), Qt::AlignCenter | Qt::TextWordWrap, placeholder_);
  }
  if (drop_highlight_) {
    painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
    painter.drawRect(viewport()->rect().adjusted(1, 1, -1, -1));
  }
}

}  // namespace tessaly
