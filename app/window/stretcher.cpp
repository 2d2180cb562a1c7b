/*
 * Moves and resizes registered controls by their shares of the window's growth. Fit works from the
 * geometry stored by Add, never from the current one, so repeated calls do not add up.
 */
#include "app/window/stretcher.h"

#include <algorithm>
#include <cmath>

namespace tessaly {
namespace {

// Rounds to the nearest pixel: a growth of 101 at share 0.5 gives 51.
int Share(int growth, double share) { return static_cast<int>(std::lround(growth * share)); }

}  // namespace

// Only the pointer is kept, so the control must outlive later calls to Fit.
void Stretcher::Add(QWidget* control, Stretch stretch) { entries_.push_back({control, control->geometry(), stretch}); }

void Stretcher::Fit(QSize size) const {
  const int wider = std::max(0, size.width() - base_.width());
  const int higher = std::max(0, size.height() - base_.height());
  for (const Entry& entry : entries_) {
    const Stretch& stretch = entry.stretch;
    entry.control->setGeometry(
        entry.base.x() + Share(wider, stretch.move_right), entry.base.y() + Share(higher, stretch.move_down),
        entry.base.width() + Share(wider, stretch.grow_wide), entry.base.height() + Share(higher, stretch.grow_high));
  }
}

}  // namespace tessaly
