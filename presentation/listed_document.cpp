/*
 * Splits listed paths into name, folder and kind, and works out the order in which they are shown.
 * ShownDocuments goes over the list twice: the first pass describes each path and gathers the
 * stems of the proposals, the second emits the rows. A draft listed above its proposal can
 * therefore still be held back and placed below it.
 */
#include "presentation/listed_document.h"

#include <set>

#include "form/document_names.h"
#include "form/submission_list.h"

namespace tessaly {
namespace {

bool IsDraftOf(const ListedDocument& document, const std::string& stem) {
  return document.kind == ListedKind::kDraft && DraftStem(document.file_name) == stem;
}

}  // namespace

ListedDocument ListedDocumentOf(const std::string& path) {
  ListedDocument document{FileNameOf(path), {}, ListedKind::kOther};
  // What is left of the path before its name: "/a/b.doc" gives "/a/", then "/a". The root "/"
  // keeps its separator, and a bare name gives an empty folder.
  document.folder = path.substr(0, path.size() - document.file_name.size());
  if (document.folder.size() > 1 && document.folder.back() == '/') document.folder.pop_back();
  if (IsProposalName(document.file_name)) document.kind = ListedKind::kProposal;
  if (IsDraftName(document.file_name)) document.kind = ListedKind::kDraft;
  return document;
}

std::vector<ShownDocument> ShownDocuments(const std::vector<std::string>& listed) {
  std::vector<ShownDocument> documents;
  std::set<std::string> proposal_stems;
  for (const std::string& path : listed) {
    documents.push_back({path, ListedDocumentOf(path)});
    const ListedDocument& document = documents.back().listed;
    if (document.kind == ListedKind::kProposal) proposal_stems.insert(ProposalStem(document.file_name));
  }
  std::vector<ShownDocument> shown;
  std::set<std::string> placed_stems;
  for (const ShownDocument& document : documents) {
    const ListedDocument& listed_document = document.listed;
    // Held back here because the first proposal of this stem emits it; without this the draft
    // would appear twice.
    if (listed_document.kind == ListedKind::kDraft && proposal_stems.contains(DraftStem(listed_document.file_name)))
      continue;
    shown.push_back(document);
    if (listed_document.kind != ListedKind::kProposal) continue;
    const std::string stem = ProposalStem(listed_document.file_name);
    // A second proposal of the same stem gets its own row but no drafts.
    if (!placed_stems.insert(stem).second) continue;
    for (const ShownDocument& draft : documents) {
      if (IsDraftOf(draft.listed, stem)) shown.push_back({draft.path, draft.listed, true});
    }
  }
  return shown;
}

}  // namespace tessaly
