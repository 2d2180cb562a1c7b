#pragma once
// The desktop's style, with a focus mark on flat buttons too: most styles draw the mark
// with the button's frame, which a flat button has none of, so the keyboard's place was
// lost on the window's buttons.

#include <QProxyStyle>

namespace tessaly {

class FocusMarkStyle : public QProxyStyle {
  Q_OBJECT

 public:
  // Over the style named `base`, the application's unless told.
  explicit FocusMarkStyle(const QString& base);

  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override;
};

}  // namespace tessaly
