#pragma once
// A message box for texts too long for one, such as a question naming many documents:
// its first line above the others in a scrolled list, sized to the screen, so that the
// box and its buttons stay in sight whatever the count.

#include <QMessageBox>
#include <QString>
#include <QWidget>

namespace tessaly {

// Lines a plain message box shows; a longer text goes into a scrolled box.
inline constexpr int kMostLinesInPlainBox = 12;

bool IsTooLongForPlainBox(const QString& text);

// Shows the text with the icon and title; a question offers Yes (the default) and No and
// returns true for Yes; otherwise there is OK and it returns false.
bool ShowScrolledMessage(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text,
                         bool question);

}  // namespace tessaly
