#pragma once
// The window's pictures: the emblem and the outcome marks from their SVG files, the
// others drawn in code; each made at the desktop's scale, so that none is blurred at 200 %.

#include <QIcon>
#include <QPixmap>

#include "presentation/document_outcome.h"

namespace tessaly {

enum class ButtonPicture { kAdd, kRemove, kRun, kPack, kSave };

QIcon ButtonIcon(ButtonPicture picture);
// The picture on the document tab: a stack of application forms with a seal.
QPixmap FormsPicture(QSize size);
// The emblem: the about tab's small picture and the window icon.
QPixmap EmblemPicture(QSize size);
QIcon WindowIcon();
// The mark beside a proposal in the list after a run.
QIcon OutcomeIcon(OutcomeMark mark);

}  // namespace tessaly
