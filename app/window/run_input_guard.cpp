/*
 * Filters events for the whole application while the guard lives and swallows user input meant for
 * one window; paint, timer and other events pass.
 */
#include "app/window/run_input_guard.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWindow>

namespace tessaly {
namespace {

bool IsUserInput(QEvent::Type type) {
  switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::Close:
      return true;
    default:
      return false;
  }
}

}  // namespace

RunInputGuard::RunInputGuard(QWidget* window) : window_(window) {
  QCoreApplication::instance()->installEventFilter(this);
}

RunInputGuard::~RunInputGuard() {
  // Runs while the filter is still installed, so input already queued is delivered now and
  // dropped. Removing the filter first would let those clicks act.
  QCoreApplication::processEvents();
  QCoreApplication::instance()->removeEventFilter(this);
}

bool RunInputGuard::eventFilter(QObject* watched, QEvent* event) {
  if (!IsUserInput(event->type())) return false;
  // window() is the top-level widget, so children of the guarded window are blocked, while a
  // dialog is its own window and passes.
  if (auto* widget = qobject_cast<QWidget*>(watched)) return widget->window() == window_;
  // Input reaches the native window before any widget, so it is stopped there too.
  if (auto* window = qobject_cast<QWindow*>(watched)) return window == window_->windowHandle();
  return false;
}

}  // namespace tessaly
