#pragma once
// A horizontal bar gauge showing how far the run has come, with its percentage.

#include <QWidget>

namespace tessaly {

class Gauge : public QWidget {
  Q_OBJECT

 public:
  explicit Gauge(QWidget* parent = nullptr);

  int MaxValue() const { return max_value_; }
  int Progress() const { return progress_; }
  // Whole percent of the range done, rounded down.
  int PercentDone() const;

  // A progress above the range is held at its end; a range below the progress pulls
  // the progress down with it.
  void SetMaxValue(int max_value);
  void SetProgress(int progress);
  // Shown before the percentage, such as how many documents are done; empty for none.
  void SetCaption(const QString& caption);
  QString Caption() const { return caption_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int max_value_ = 100;
  int progress_ = 0;
  QString caption_;
};

}  // namespace tessaly
