#pragma once
// A list box whose items show text and keep the code page 936 bytes they stand for,
// with a horizontal scroll extent that is set, not derived from its items.

#include <string>
#include <vector>

#include <QListWidget>

namespace tessaly {

class ListBox : public QListWidget {
  Q_OBJECT

 public:
  explicit ListBox(QWidget* parent = nullptr);

  // Every row this many pixels high.
  void SetItemHeight(int height);

  void AddItem(const std::string& gbk);
  void SetItem(int row, const std::string& gbk);
  // The code page 936 bytes of the item at `row`.
  std::string ItemBytes(int row) const;
  std::vector<std::string> AllItems() const;
  // The selected items from top to bottom.
  std::vector<std::string> SelectedItems() const;
  // Shows the item with a mark and a label before its text; the bytes stay as they were.
  void MarkItem(int row, const QIcon& mark, const QString& label);
  // Replaces the items, keeping selected those that stay.
  void ShowItems(const std::vector<std::string>& items);

  // Width in pixels the list can be scrolled to; it shows a horizontal scroll bar when
  // the extent exceeds its visible width.
  int HorizontalExtent() const { return extent_; }
  void SetHorizontalExtent(int extent);

 protected:
  void updateGeometries() override;

 private:
  int extent_ = 0;
};

// Sets the horizontal extent to the width of the widest item in the list's font plus 2.
void FitListBoxExtent(ListBox& list);

}  // namespace tessaly
