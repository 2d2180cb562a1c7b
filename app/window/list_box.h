#pragma once
// A list box whose items show text and keep the code page 936 bytes they stand for.
// Each row is as wide as its text, so the view's own horizontal scroll bar reaches the
// widest line.

#include <string>
#include <vector>

#include <QListWidget>

namespace tessaly {

class ListBox : public QListWidget {
  Q_OBJECT

 public:
  explicit ListBox(QWidget* parent = nullptr);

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

  // Shown in the middle of the list while it holds nothing.
  void SetPlaceholder(const QString& text);
  // Frames the list while something is dragged over it that it would take.
  void SetDropHighlight(bool highlighted);
  bool DropHighlight() const { return drop_highlight_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString placeholder_;
  bool drop_highlight_ = false;
};

}  // namespace tessaly
