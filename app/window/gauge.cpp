/*
 * Paints a progress bar with its percentage centred over it; the setters keep progress between 0
 * and the maximum, then schedule the repaint that reads both.
 */
#include "app/window/gauge.h"

#include <algorithm>

#include <QPainter>

namespace tessaly {
namespace {

const QColor kBarColour(255, 128, 0);
const QColor kTextColour(255, 0, 255);

}  // namespace

Gauge::Gauge(QWidget* parent) : QWidget(parent) {}

int Gauge::PercentDone() const {
  if (max_value_ <= 0) return 0;
  // Widened first, as progress times 100 can overflow int; division truncates, so 2 of 3 gives 66.
  return static_cast<int>(static_cast<long long>(progress_) * 100 / max_value_);
}

void Gauge::SetMaxValue(int max_value) {
  max_value_ = std::max(max_value, 0);
  progress_ = std::min(progress_, max_value_);
  update();
}

void Gauge::SetProgress(int progress) {
  // The maximum must be set first: while it is 0, progress clamps to 0.
  progress_ = std::clamp(progress, 0, max_value_);
  update();
}

void Gauge::SetCaption(const QString& caption) {
  caption_ = caption;
  update();
}

void Gauge::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // A one-pixel pen draws the right and bottom edges one pixel further out, hence the shrinking.
  const QRect frame = rect().adjusted(0, 0, -1, -1);
  const QRect inside = rect().adjusted(1, 1, -1, -1);
  painter.fillRect(inside, Qt::white);
  if (max_value_ > 0) {
    const int bar_width = static_cast<int>(static_cast<long long>(inside.width()) * progress_ / max_value_);
    painter.fillRect(QRect(inside.topLeft(), QSize(bar_width, inside.height())), kBarColour);
  }
  painter.setPen(Qt::black);
  painter.drawRect(frame);
  painter.setPen(kTextColour);
  const QString percent = QString::number(PercentDone()) + '%';
  painter.drawText(inside, Qt::AlignCenter, caption_.isEmpty() ? percent : caption_ + "    " + percent);
}

}  // namespace tessaly
