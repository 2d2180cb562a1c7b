#pragma once
// The window's fonts, sized from the desktop's font so that they follow its settings.
// 宋体 is a Windows font: its metric-compatible stand-ins on other systems follow it in
// the family list.

#include <QFont>

namespace tessaly {

// 宋体 at the desktop's font size scaled by `design_pixels` / 13: the lists and labels,
// drawn at 13 pixels beside an 11-pixel window font, come at the desktop's size, the
// buttons' 12 pixels a little smaller.
QFont SongFont(int design_pixels, bool bold = false);
// The window's default font: the desktop's own.
QFont SansSerifFont();

}  // namespace tessaly
