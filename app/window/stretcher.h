#pragma once
// How the controls follow the window when the user makes it larger than it starts: each
// control moves and grows by given shares of what the window grew, so that the lists
// get the room and the buttons stay where the hand expects them.

#include <vector>

#include <QRect>
#include <QSize>
#include <QWidget>

namespace tessaly {

// Shares of the window's growth, 0 to 1.
struct Stretch {
  double move_right = 0;
  double move_down = 0;
  double grow_wide = 0;
  double grow_high = 0;
};

class Stretcher {
 public:
  explicit Stretcher(QSize base) : base_(base) {}

  // The control's present geometry is its geometry at the base size.
  void Add(QWidget* control, Stretch stretch);
  // Places every control for a window of `size`; no smaller than the base.
  void Fit(QSize size) const;

 private:
  struct Entry {
    QWidget* control;
    QRect base;
    Stretch stretch;
  };

  QSize base_;
  std::vector<Entry> entries_;
};

}  // namespace tessaly
