#include "presentation/listed_document.h"

#include "form/document_names.h"
#include "form/submission_list.h"

namespace tessaly {

ListedDocument ListedDocumentOf(const std::string& path) {
  ListedDocument document{FileNameOf(path), {}, ListedKind::kOther};
  document.folder = path.substr(0, path.size() - document.file_name.size());
  if (document.folder.size() > 1 && document.folder.back() == '/') document.folder.pop_back();
  if (IsProposalName(document.file_name)) document.kind = ListedKind::kProposal;
  if (IsDraftName(document.file_name)) document.kind = ListedKind::kDraft;
  return document;
}

}  // namespace tessaly
