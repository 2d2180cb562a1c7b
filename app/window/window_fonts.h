#pragma once
// The window's fonts. 宋体 is a Windows font: its metric-compatible stand-ins on other
// systems follow it in the family list.

#include <QFont>

namespace tessaly {

// 宋体 at the given character height in pixels.
QFont SongFont(int pixel_height, bool bold = false);
// The window's default font, MS Sans Serif at 11 pixels.
QFont SansSerifFont();

}  // namespace tessaly
