#include "app/window/window_fonts.h"

#include <QStringList>

namespace tessaly {

QFont SongFont(int pixel_height, bool bold) {
  QFont font;
  font.setFamilies({QString::fromUtf8("宋体"), "SimSun", "NSimSun", "Noto Serif CJK SC", "Noto Sans CJK SC"});
  font.setPixelSize(pixel_height);
  font.setBold(bold);
  return font;
}

QFont SansSerifFont() {
  QFont font;
  font.setFamilies({"MS Sans Serif", "Microsoft Sans Serif", "DejaVu Sans", "Noto Sans CJK SC"});
  font.setPixelSize(11);
  return font;
}

}  // namespace tessaly
