/*
 * Shows the working folder, its state and a button to change it in one row. ShowFolder fills the
 * row, and a click on the button only emits ChangeRequested, so whoever listens must choose the
 * folder and call ShowFolder again.
 */
#include "app/window/work_folder_bar.h"

#include <QHBoxLayout>
#include <QStyle>

#include "presentation/window_words.h"

namespace tessaly {

// A label that shows as much of its text as fits, the middle elided.
class ElidedLabel : public QLabel {
 public:
  explicit ElidedLabel(QWidget* parent) : QLabel(parent) {}
  void SetFullText(const QString& text) {
    full_text_ = text;
    setToolTip(text);
    Elide();
  }

 protected:
  // The room for the text changes with the width, so the text is cut anew.
  void resizeEvent(QResizeEvent* event) override {
    QLabel::resizeEvent(event);
    Elide();
  }

 private:
  // Cuts from the full text, not the shown one, so the path grows back when the label widens. The
  // label's Ignored width policy keeps the changing text from pushing the layout.
  void Elide() { setText(fontMetrics().elidedText(full_text_, Qt::ElideMiddle, width())); }

  QString full_text_;
};

WorkFolderBar::WorkFolderBar(QWidget* parent)
    : QWidget(parent), path_(new ElidedLabel(this)), state_(new QLabel(this)), change_(new QPushButton(this)) {
  auto* caption = new QLabel(QString::fromUtf8(window_words::kWorkFolderCaption), this);
  path_->setObjectName("WorkFolderPath");
  path_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  // The path gives way first, the state keeps its words.
  path_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  state_->setObjectName("WorkFolderState");
  change_->setObjectName("ChangeWorkFolder");
  change_->setText(QString::fromUtf8(window_words::kChangeWorkFolderButton));
  change_->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
  // Signal to signal: the button's checked argument is dropped.
  connect(change_, &QPushButton::clicked, this, &WorkFolderBar::ChangeRequested);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(4, 0, 2, 0);
  layout->addWidget(caption);
  layout->addWidget(path_, 1);
  layout->addWidget(state_);
  layout->addWidget(change_);
}

void WorkFolderBar::ShowFolder(const QString& folder, const QString& state, bool problem) {
  // Kept apart from the label, whose text may be elided.
  folder_ = folder;
  path_->SetFullText(folder);
  state_->setText(state);
  // The empty sheet clears the red of an earlier problem.
  state_->setStyleSheet(problem ? "color: #b00000; font-weight: bold;" : "");
}

QString WorkFolderBar::State() const { return state_->text(); }

}  // namespace tessaly
