/*
 * Builds three sunken labels and places them by hand on every resize, without a layout. The table
 * kPanels and the array panels_ share one index, which is also the panel number callers pass, so
 * the order of the table must match the constants in the header.
 */
#include "app/window/status_bar.h"

#include <algorithm>

#include "app/build_info.h"
#include "presentation/window_words.h"

namespace tessaly {
namespace {

struct PanelLayout {
  int width;
  Qt::Alignment alignment;
  QString initial_text;
};

// The last panel takes whatever width the bar has left.
const std::array<PanelLayout, 3> kPanels = {{
    {110, Qt::AlignCenter, " "},
    {300, Qt::AlignLeft | Qt::AlignVCenter, ""},
    {50, Qt::AlignCenter, QString::fromUtf8(window_words::kVersionPanel) + kVersion},
}};

}  // namespace

StatusBar::StatusBar(QWidget* parent) : QWidget(parent) {
  for (std::size_t i = 0; i < panels_.size(); ++i) {
    auto* panel = new QLabel(kPanels[i].initial_text, this);
    panel->setObjectName(QString("Panel%1").arg(i));
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setAlignment(kPanels[i].alignment);
    panels_[i] = panel;
  }
}

// A panel number out of range gives a null string.
QString StatusBar::PanelText(int panel) const {
  if (panel < 0 || panel >= static_cast<int>(panels_.size())) return QString();
  return panels_[static_cast<std::size_t>(panel)]->text();
}

void StatusBar::SetPanelText(int panel, const QString& text) {
  if (panel < 0 || panel >= static_cast<int>(panels_.size())) return;
  panels_[static_cast<std::size_t>(panel)]->setText(text);
}

void StatusBar::resizeEvent(QResizeEvent*) {
  int left = 0;
  for (std::size_t i = 0; i < panels_.size(); ++i) {
    const bool last = i + 1 == panels_.size();
    // In a bar 600 wide the last panel starts at 410 and gets 190. At 420 it keeps its 50 and runs
    // past the edge.
    const int width = last ? std::max(kPanels[i].width, this->width() - left) : kPanels[i].width;
    panels_[i]->setGeometry(left, 2, width, height() - 2);
    left += width;
  }
}

}  // namespace tessaly
