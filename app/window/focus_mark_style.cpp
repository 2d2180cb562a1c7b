/*
 * Lets the base style draw the control first, then adds a focus frame if it is a flat push button
 * holding the keyboard focus.
 */
#include "app/window/focus_mark_style.h"

#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>

namespace tessaly {

FocusMarkStyle::FocusMarkStyle(const QString& base) : QProxyStyle(base) {}

void FocusMarkStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                 const QWidget* widget) const {
  QProxyStyle::drawControl(element, option, painter, widget);
  const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
  if (element != CE_PushButton || button == nullptr || !button->features.testFlag(QStyleOptionButton::Flat) ||
      !option->state.testFlag(State_HasFocus)) {
    return;
  }
  QStyleOptionFocusRect focus;
  // Copies just the common base part, as the two options differ in type; rectangle and background
  // are then set for the frame.
  focus.QStyleOption::operator=(*option);
  focus.rect = subElementRect(SE_PushButtonFocusRect, option, widget);
  focus.backgroundColor = option->palette.button().color();
  drawPrimitive(PE_FrameFocusRect, &focus, painter, widget);
}

}  // namespace tessaly
