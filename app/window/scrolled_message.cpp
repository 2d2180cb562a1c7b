/*
 * Builds a dialog by hand in the shape of a message box: icon and first line on top, the remaining
 * lines in a read-only list, the buttons below. IsTooLongForPlainBox tells a caller when to use
 * it, and ShowScrolledMessage then lays out the parts, sizes the dialog to its text and the
 * screen, and blocks until it is answered.
 */
#include "app/window/scrolled_message.h"

#include <algorithm>

#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

namespace tessaly {
namespace {

QStyle::StandardPixmap IconPixmap(QMessageBox::Icon icon) {
  switch (icon) {
    case QMessageBox::Critical:
      return QStyle::SP_MessageBoxCritical;
    case QMessageBox::Warning:
      return QStyle::SP_MessageBoxWarning;
    case QMessageBox::Question:
      return QStyle::SP_MessageBoxQuestion;
    case QMessageBox::Information:
    case QMessageBox::NoIcon:
      return QStyle::SP_MessageBoxInformation;
  }
  return QStyle::SP_MessageBoxInformation;
}

QLabel* IconLabel(QDialog& dialog, QMessageBox::Icon icon) {
  auto* label = new QLabel(&dialog);
  // The empty label still takes its place in the grid, so the layout is the same with and without
  // an icon.
  if (icon == QMessageBox::NoIcon) return label;
  const int size = dialog.style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &dialog);
  label->setPixmap(dialog.style()->standardIcon(IconPixmap(icon), nullptr, &dialog).pixmap(size, size));
  return label;
}

// As wide as the longest line wants, as high as the lines want, within half the screen.
QSize FittingSize(const QWidget& parent_or_dialog, const QPlainTextEdit& lines, const QDialog& dialog) {
  const QScreen* screen = parent_or_dialog.screen() ? parent_or_dialog.screen() : QGuiApplication::primaryScreen();
  const QRect area = screen->availableGeometry();
  const QFontMetrics metrics(lines.font());
  int widest = 0;
  for (const QString& line : lines.toPlainText().split('\n'))
    widest = std::max(widest, metrics.horizontalAdvance(line));
  const int line_count = static_cast<int>(lines.document()->blockCount());
  const QSize wanted(widest + 80, metrics.lineSpacing() * line_count + 160);
  // On a free area of 1920 by 1080 the limit is 1280 by 540, so 30 lines of 20 pixels, wanting 760
  // in height, get 540 and scroll. The minimum size is applied last and wins over the limit, which
  // keeps the buttons whole.
  return wanted.boundedTo(QSize(area.width() * 2 / 3, area.height() / 2)).expandedTo(dialog.minimumSizeHint());
}

}  // namespace

// Counts line breaks, one fewer than lines: 12 lines have 11 and stay in a plain box, 13 lines
// have 12 and do not.
bool IsTooLongForPlainBox(const QString& text) { return text.count('\n') >= kMostLinesInPlainBox; }

bool ShowScrolledMessage(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text,
                         bool question) {
  // The text should hold a line break; without one this is -1, and both left() and mid() below
  // give the whole text.
  const qsizetype head_end = text.indexOf('\n');
  QDialog dialog(parent);
  dialog.setWindowTitle(title);
  auto* layout = new QGridLayout(&dialog);
  auto* head = new QLabel(text.left(head_end), &dialog);
  head->setWordWrap(true);
  auto* lines = new QPlainTextEdit(text.mid(head_end + 1).trimmed(), &dialog);
  lines->setObjectName("ScrolledLines");
  lines->setReadOnly(true);
  // Unwrapped, each line of text is one row on screen, which the width and height worked out in
  // FittingSize rely on.
  lines->setLineWrapMode(QPlainTextEdit::NoWrap);
  auto* buttons = new QDialogButtonBox(
      question ? QDialogButtonBox::Yes | QDialogButtonBox::No : QDialogButtonBox::StandardButtons(QDialogButtonBox::Ok),
      &dialog);
  // Yes and OK both arrive as accepted, No as rejected.
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  QPushButton* first = buttons->button(question ? QDialogButtonBox::Yes : QDialogButtonBox::Ok);
  first->setDefault(true);
  first->setFocus();
  layout->addWidget(IconLabel(dialog, icon), 0, 0, Qt::AlignTop);
  layout->addWidget(head, 0, 1);
  layout->addWidget(lines, 1, 0, 1, 2);
  layout->addWidget(buttons, 2, 0, 1, 2);
  layout->setColumnStretch(1, 1);
  // Comes after the layout is filled, because the minimum size is asked of the finished dialog.
  dialog.resize(FittingSize(parent ? *parent : static_cast<QWidget&>(dialog), *lines, dialog));
  // OK accepts the dialog too, so `question` is needed to make a plain message return false.
  return dialog.exec() == QDialog::Accepted && question;
}

}  // namespace tessaly
