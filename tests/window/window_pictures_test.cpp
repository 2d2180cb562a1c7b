// The window's icons hold a picture made for each common scale of the desktop, so that
// none is blown up from a smaller one at 200 %.

#include <QTest>

#include "app/window/pictures.h"
#include "tests/window/window_tests.h"

namespace tessaly::test {

void WindowPicturesTest::iconsHaveAPictureForEachScale_data() {
  QTest::addColumn<QIcon>("icon");
  QTest::addColumn<int>("side");  // at a scale of 100 %
  QTest::newRow("passed") << OutcomeIcon(OutcomeMark::kPassed) << 16;
  QTest::newRow("findings") << OutcomeIcon(OutcomeMark::kFindings) << 16;
  QTest::newRow("conversion failed") << OutcomeIcon(OutcomeMark::kConversionFailed) << 16;
  QTest::newRow("refused") << OutcomeIcon(OutcomeMark::kRefused) << 16;
  QTest::newRow("add button") << ButtonIcon(ButtonPicture::kAdd) << 16;
  QTest::newRow("save button") << ButtonIcon(ButtonPicture::kSave) << 16;
  QTest::newRow("window") << WindowIcon() << 16;
}

void WindowPicturesTest::iconsHaveAPictureForEachScale() {
  QFETCH(QIcon, icon);
  QFETCH(int, side);
  for (const int scale : {1, 2, 3}) {
    QVERIFY2(icon.availableSizes().contains(QSize(side, side) * scale), qPrintable(QString::number(scale)));
  }
  // Drawn, not blank: the SVG files are found in the program's resources.
  const QImage picture = icon.pixmap(QSize(side, side), 2.0).toImage();
  QCOMPARE(picture.size(), QSize(side, side) * 2);
  bool drawn = false;
  for (int y = 0; y < picture.height() && !drawn; ++y) {
    for (int x = 0; x < picture.width() && !drawn; ++x) drawn = qAlpha(picture.pixel(x, y)) != 0;
  }
  QVERIFY(drawn);
}

}  // namespace tessaly::test
