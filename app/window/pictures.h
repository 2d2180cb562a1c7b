#pragma once
// The window's pictures, drawn in code so that they scale and need no image files.

#include <QIcon>
#include <QPixmap>

namespace tessaly {

enum class ButtonPicture { kAdd, kRemove, kRun, kPack, kSave };

QIcon ButtonIcon(ButtonPicture picture);
// The picture on the document tab: a stack of application forms with a seal.
QPixmap FormsPicture(QSize size);
// The emblem: the about tab's small picture and the window icon.
QPixmap EmblemPicture(QSize size);
QIcon WindowIcon();

}  // namespace tessaly
