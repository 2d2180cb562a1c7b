#pragma once
// A row of the submission list on two lines: the result mark, the file name and the
// result label above, the folder below, elided in its middle so that both of its ends
// stay readable. A draft is tagged as one, and stands indented below its proposal.

#include <QStyledItemDelegate>

namespace tessaly {

// What a row shows besides its mark, in the list item's data.
enum DocumentRowRole {
  kFileNameRole = Qt::UserRole + 1,  // QString
  kFolderRole,                       // QString
  kResultLabelRole,                  // QString: the last run's label, empty for none
  kDraftRole,                        // bool
  kUnderProposalRole,                // bool: a draft right below its proposal
};

class DocumentRowDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace tessaly
