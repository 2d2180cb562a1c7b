/*
 * Draws the pictures in fixed small coordinate cells and scales them up to real pixels. Button
 * pictures are painted in a 16 by 16 cell and SVG files are rendered directly; both go once per
 * entry of kScales into a QIcon, which picks the fitting one. The two functions that return a
 * single pixmap use the application's current device pixel ratio instead. QPixmap needs a running
 * QGuiApplication, so nothing here may be called before it exists.
 */
#include "app/window/pictures.h"

#include <cmath>
#include <numbers>

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>

namespace tessaly {
namespace {

constexpr int kIconSize = 16;
// The program's emblem, also the icon of its menu entry.
constexpr const char* kEmblem = ":/tessaly/tessaly.svg";

const QColor kPaper(255, 255, 250);
const QColor kInk(60, 70, 90);
const QColor kSealRed(200, 30, 30);
const QColor kFolderBlue(40, 90, 170);

// A new QPixmap holds undefined pixels, so it is cleared before anything is painted on it.
QPixmap Blank(QSize size) {
  QPixmap pixmap(size);
  pixmap.fill(Qt::transparent);
  return pixmap;
}

// A sheet of paper with a folded corner and a few text lines, in a 16 by 16 cell.
void DrawSheet(QPainter& painter) {
  QPainterPath sheet;
  // Corners lie on half units because a pen one unit wide is centred on its path: at scale 1 a
  // line at 2.5 fills the pixel from 2 to 3 exactly, while one at 2 would smear over two.
  sheet.moveTo(2.5, 0.5);
  sheet.lineTo(9.5, 0.5);
  sheet.lineTo(12.5, 3.5);
  sheet.lineTo(12.5, 15.5);
  sheet.lineTo(2.5, 15.5);
  sheet.closeSubpath();
  painter.setPen(kInk);
  painter.setBrush(kPaper);
  painter.drawPath(sheet);
  // Gives four lines, at y 5.5, 7.5, 9.5 and 11.5.
  for (int y = 5; y <= 12; y += 2) painter.drawLine(QPointF(4.5, y + 0.5), QPointF(10.5, y + 0.5));
}

// A round badge in the lower right corner holding a plus or a minus.
void DrawBadge(QPainter& painter, const QColor& colour, bool plus) {
  painter.setPen(Qt::NoPen);
  painter.setBrush(colour);
  // The circle spans 8 to 16 both ways, so its centre is (12, 12), where the two strokes cross.
  painter.drawEllipse(QRectF(8, 8, 8, 8));
  painter.setPen(QPen(Qt::white, 1.6));
  painter.drawLine(QPointF(9.8, 12), QPointF(14.2, 12));
  if (plus) painter.drawLine(QPointF(12, 9.8), QPointF(12, 14.2));
}

void DrawRun(QPainter& painter) {
  DrawSheet(painter);
  QPainterPath arrow;
  arrow.moveTo(8, 7);
  arrow.lineTo(16, 11.5);
  arrow.lineTo(8, 16);
  arrow.closeSubpath();
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(30, 150, 60));
  painter.drawPath(arrow);
}

void DrawPack(QPainter& painter) {
  painter.setPen(QColor(110, 70, 20));
  painter.setBrush(QColor(210, 160, 90));
  painter.drawRect(QRectF(1.5, 5.5, 13, 10));
  painter.setBrush(QColor(230, 190, 120));
  painter.drawRect(QRectF(0.5, 2.5, 15, 3));
  painter.setPen(QPen(QColor(110, 70, 20), 2));
  painter.drawLine(QPointF(8, 3), QPointF(8, 15));
}

void DrawSave(QPainter& painter) {
  painter.setPen(kInk);
  painter.setBrush(kFolderBlue);
  painter.drawRect(QRectF(0.5, 0.5, 15, 15));
  painter.setBrush(Qt::white);
  painter.drawRect(QRectF(3.5, 0.5, 9, 6));
  painter.setBrush(QColor(200, 200, 210));
  painter.drawRect(QRectF(3.5, 9.5, 9, 6));
}

void DrawSeal(QPainter& painter, const QRectF& area) {
  painter.setPen(QPen(kSealRed, area.width() / 14));
  painter.setBrush(Qt::NoBrush);
  painter.drawEllipse(area);
  const QPointF centre = area.center();
  const double r = area.width() / 4;
  QPainterPath star;
  // Ten corners, 36 degrees apart, alternate between the outer radius and 0.4 of it, which makes a
  // five-pointed star. The start at minus 90 degrees points it upwards, as y grows downwards. For
  // an area 40 wide at (78, 102) the centre is (98, 122) and the radii are 10 and 4, so the first
  // corner is (98, 112).
  for (int i = 0; i < 10; ++i) {
    const double radius = i % 2 == 0 ? r : r * 0.4;
    const double angle = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
    const QPointF point(centre.x() + radius * std::cos(angle), centre.y() + radius * std::sin(angle));
    i == 0 ? star.moveTo(point) : star.lineTo(point);
  }
  star.closeSubpath();
  painter.setPen(Qt::NoPen);
  painter.setBrush(kSealRed);
  painter.drawPath(star);
}

void DrawButtonPicture(QPainter& painter, ButtonPicture picture) {
  switch (picture) {
    case ButtonPicture::kAdd:
      DrawSheet(painter);
      DrawBadge(painter, QColor(30, 150, 60), true);
      return;
    case ButtonPicture::kRemove:
      DrawSheet(painter);
      DrawBadge(painter, kSealRed, false);
      return;
    case ButtonPicture::kRun:
      DrawRun(painter);
      return;
    case ButtonPicture::kPack:
      DrawPack(painter);
      return;
    case ButtonPicture::kSave:
      DrawSave(painter);
      return;
  }
}

// The scales a desktop commonly runs at; an icon holds a picture for each, so that none
// is blown up from a smaller one.
constexpr qreal kScales[] = {1.0, 1.25, 1.5, 2.0, 3.0};

QPixmap SvgPixmap(const QString& resource, QSize size, qreal scale) {
  QSvgRenderer renderer(resource);
  // Size in real pixels: 16 by 16 at scale 1.25 gives 20 by 20.
  QPixmap pixmap = Blank((QSizeF(size) * scale).toSize());
  QPainter painter(&pixmap);
  renderer.render(&painter);
  // The painter must let go of the pixmap before the pixmap is changed or handed on.
  painter.end();
  // Set only after painting, so that the renderer fills the pixmap in real pixels; from here on it
  // counts as `size` again.
  pixmap.setDevicePixelRatio(scale);
  return pixmap;
}

QIcon SvgIcon(const QString& resource, QSize size) {
  QIcon icon;
  for (const qreal scale : kScales) icon.addPixmap(SvgPixmap(resource, size, scale));
  return icon;
}

const char* OutcomeResource(OutcomeMark mark) {
  switch (mark) {
    case OutcomeMark::kPassed:
      return ":/tessaly/outcome-passed.svg";
    case OutcomeMark::kFindings:
      return ":/tessaly/outcome-findings.svg";
    case OutcomeMark::kConversionFailed:
      return ":/tessaly/outcome-conversion-failed.svg";
    case OutcomeMark::kRefused:
      return ":/tessaly/outcome-refused.svg";
  }
  // Reached only by a value outside the enumeration, which then gets the refused mark.
  return ":/tessaly/outcome-refused.svg";
}

}  // namespace

QIcon OutcomeIcon(OutcomeMark mark) { return SvgIcon(OutcomeResource(mark), QSize(kIconSize, kIconSize)); }

QIcon ButtonIcon(ButtonPicture picture) {
  QIcon icon;
  for (const qreal scale : kScales) {
    QPixmap pixmap = Blank((QSizeF(kIconSize, kIconSize) * scale).toSize());
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // The pixmap's ratio is still 1 here, so this alone maps the 16-unit cell to real pixels.
    // Setting the ratio before painting as well would scale the drawing twice.
    painter.scale(scale, scale);
    DrawButtonPicture(painter, picture);
    painter.end();
    pixmap.setDevicePixelRatio(scale);
    icon.addPixmap(pixmap);
  }
  return icon;
}

QPixmap FormsPicture(QSize size) {
  const qreal scale = qApp->devicePixelRatio();
  QPixmap pixmap = Blank((QSizeF(size) * scale).toSize());
  // Set before painting, unlike in the icons, so the painter already works in logical units and
  // the scaling below only has to fit the 160 by 175 design to `size`.
  pixmap.setDevicePixelRatio(scale);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.scale(size.width() / 160.0, size.height() / 175.0);
  QLinearGradient sky(0, 0, 0, 175);
  sky.setColorAt(0, QColor(215, 230, 250));
  sky.setColorAt(1, QColor(245, 248, 255));
  painter.fillRect(QRectF(0, 0, 160, 175), sky);
  // Painted from back to front, each sheet covering part of the last: corners at (46, 34), (34,
  // 26) and (22, 18). The front one alone gets the paper colour.
  for (int sheet = 2; sheet >= 0; --sheet) {
    const QRectF page(22 + sheet * 12, 18 + sheet * 8, 96, 128);
    painter.setPen(kInk);
    painter.setBrush(sheet == 0 ? kPaper : QColor(235, 235, 228));
    painter.drawRect(page);
  }
  const QRectF front(22, 18, 96, 128);
  // Starts one unit inside the page so that the outline stays visible around the blue band.
  painter.fillRect(QRectF(front.left() + 1, front.top() + 1, front.width() - 1, 16), kFolderBlue);
  painter.setPen(QColor(150, 160, 175));
  for (int y = 46; y < 138; y += 9) painter.drawLine(QPointF(32, y), QPointF(front.right() - 12, y));
  DrawSeal(painter, QRectF(78, 102, 40, 40));
  return pixmap;
}

QPixmap EmblemPicture(QSize size) { return SvgPixmap(kEmblem, size, qApp->devicePixelRatio()); }

QIcon WindowIcon() {
  QIcon icon;
  // One picture for each side length at ratio 1, since these are sizes in pixels and not one size
  // at several scales.
  for (int side : {16, 24, 32, 48, 64, 128, 256}) icon.addPixmap(SvgPixmap(kEmblem, QSize(side, side), 1.0));
  return icon;
}

}  // namespace tessaly
