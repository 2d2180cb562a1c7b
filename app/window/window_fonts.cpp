#include "app/window/window_fonts.h"

#include <QGuiApplication>
#include <QStringList>

namespace tessaly {
namespace {

// The design's text height, at which a font takes the desktop's size.
constexpr double kDesignTextPixels = 13;

}  // namespace

QFont SongFont(int design_pixels, bool bold) {
  QFont font = QGuiApplication::font();
  font.setFamilies({QString::fromUtf8("宋体"), "SimSun", "NSimSun", "Noto Serif CJK SC", "Noto Sans CJK SC"});
  const double scale = design_pixels / kDesignTextPixels;
  // A desktop font given in pixels has no point size.
  if (font.pointSizeF() > 0) {
    font.setPointSizeF(font.pointSizeF() * scale);
  } else {
    font.setPixelSize(qRound(font.pixelSize() * scale));
  }
  font.setBold(bold);
  return font;
}

QFont SansSerifFont() { return QGuiApplication::font(); }

}  // namespace tessaly
