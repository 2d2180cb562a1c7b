#pragma once
// The line along the bottom of the window that shows where the window works: the
// working folder (its middle elided when long, the whole path as tooltip), the state of
// its department list and anything that keeps a run from writing there, and the button
// that chooses another folder.

#include <QLabel>
#include <QPushButton>
#include <QWidget>

namespace tessaly {

class ElidedLabel;

class WorkFolderBar : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kHeight = 26;

  explicit WorkFolderBar(QWidget* parent = nullptr);

  // `problem` marks a state that keeps a run from its work.
  void ShowFolder(const QString& folder, const QString& state, bool problem);
  QString Folder() const { return folder_; }
  QString State() const;
  QPushButton& ChangeButton() { return *change_; }

 signals:
  void ChangeRequested();

 private:
  QString folder_;
  ElidedLabel* path_;
  QLabel* state_;
  QPushButton* change_;
};

}  // namespace tessaly
