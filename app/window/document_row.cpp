/*
 * Paints a row of the submission list from the item's data roles and tells the list how much room
 * it wants. The style draws the background and the selection; mark, tag, name and folder are laid
 * over it. Painting and sizing use the same lead, tag and font metrics, so a change to the layout
 * has to be made in both.
 */
#include "app/window/document_row.h"

#include <algorithm>

#include <QApplication>
#include <QPainter>

#include "presentation/window_words.h"

namespace tessaly {
namespace {

constexpr int kMargin = 4;

QFont NameFont(const QFont& font) {
  QFont bold = font;
  bold.setBold(true);
  return bold;
}

int MarkSize(const QStyleOptionViewItem& option) { return option.decorationSize.height(); }

// Room left of the name: the mark, and for a draft below its proposal the indent.
int Lead(const QStyleOptionViewItem& option, const QModelIndex& index) {
  const bool indented = index.data(kUnderProposalRole).toBool();
  // With a mark 12 high the lead is 4 + 12 + 4 = 20, and for an indented draft 4 + 16 + 12 + 4 =
  // 36.
  return kMargin + (indented ? MarkSize(option) + kMargin : 0) + MarkSize(option) + kMargin;
}

QString Tag(const QModelIndex& index) {
  // The result label wins; the draft tag stands in only while there is none, so a row shows one of
  // them at most.
  QString label = index.data(kResultLabelRole).toString();
  if (!label.isEmpty() || !index.data(kDraftRole).toBool()) return label;
  return QString::fromUtf8(window_words::kDraftTag);
}

}  // namespace

void DocumentRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  QStyleOptionViewItem background = option;
  initStyleOption(&background, index);
  // Kept before the icon is cleared: the style must draw neither icon nor text, or they would show
  // under the row's own.
  const QIcon mark = background.icon;
  background.text.clear();
  background.icon = QIcon();
  const QStyle* style = background.widget ? background.widget->style() : QApplication::style();
  style->drawControl(QStyle::CE_ItemViewItem, &background, painter, background.widget);

  const bool selected = (option.state & QStyle::State_Selected) != 0;
  const QFontMetrics metrics(option.font);
  const QFontMetrics name_metrics(NameFont(option.font));
  const int line = std::max(metrics.height(), name_metrics.height());
  const QRect inside = option.rect.adjusted(0, kMargin / 2, -kMargin, -kMargin / 2);
  const int lead = Lead(option, index);
  // The mark ends one margin before the name: a lead of 20 puts it at 4, a lead of 36 at 20.
  const QRect mark_place(inside.left() + lead - MarkSize(option) - kMargin,
                         inside.top() + (line - MarkSize(option)) / 2, MarkSize(option), MarkSize(option));
  mark.paint(painter, mark_place);

  painter->save();
  const QColor text = option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text);
  const QColor faint = selected ? text : option.palette.color(QPalette::PlaceholderText);
  const QString tag = Tag(index);
  const int tag_width = tag.isEmpty() ? 0 : metrics.horizontalAdvance(tag) + 2 * kMargin;
  const QRect first(inside.left() + lead, inside.top(), inside.width() - lead, line);
  // A result label gets the text colour, the mere draft tag the faint one.
  painter->setPen(index.data(kResultLabelRole).toString().isEmpty() ? faint : text);
  painter->drawText(first, Qt::AlignRight | Qt::AlignVCenter, tag);
  painter->setFont(NameFont(option.font));
  painter->setPen(text);
  const QString name = index.data(kFileNameRole).toString();
  painter->drawText(first.adjusted(0, 0, -tag_width, 0), Qt::AlignLeft | Qt::AlignVCenter,
                    name_metrics.elidedText(name, Qt::ElideRight, first.width() - tag_width));
  painter->setFont(option.font);
  painter->setPen(faint);
  // QRect::bottom is the last row inside the rectangle, so the next line starts one below it.
  const QRect second(first.left(), first.bottom() + 1, first.width(), metrics.height());
  painter->drawText(second, Qt::AlignLeft | Qt::AlignVCenter,
                    metrics.elidedText(index.data(kFolderRole).toString(), Qt::ElideMiddle, second.width()));
  painter->restore();
}

QSize DocumentRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const QFontMetrics metrics(option.font);
  const QFontMetrics name_metrics(NameFont(option.font));
  const int line = std::max(metrics.height(), name_metrics.height());
  // Only the name asks for width; the folder is elided to what the row has.
  const int width = Lead(option, index) + name_metrics.horizontalAdvance(index.data(kFileNameRole).toString()) +
                    3 * kMargin + metrics.horizontalAdvance(Tag(index));
  // The one margin is the two halves that paint leaves above and below.
  return {width, line + metrics.height() + kMargin};
}

}  // namespace tessaly
