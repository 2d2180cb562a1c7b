#pragma once
// A listed document as the submission list shows it: its file name and its folder
// apart, whether it is a proposal, a proposal's draft or neither, and where it stands.

#include <string>
#include <vector>

namespace tessaly {

enum class ListedKind { kProposal, kDraft, kOther };

struct ListedDocument {
  std::string file_name;  // code page 936
  std::string folder;     // code page 936, without the last separator
  ListedKind kind = ListedKind::kOther;
};

ListedDocument ListedDocumentOf(const std::string& path);

// A listed document at its place in the submission list as shown.
struct ShownDocument {
  std::string path;  // code page 936, as listed
  ListedDocument listed;
  bool under_proposal = false;  // a draft shown right below its proposal
};

// The listed documents in the order the submission list shows them: each proposal with
// the drafts of its stem right below it, the first proposal of a stem taking them all;
// every other document, a draft without its proposal too, where the list has it. Only
// the display: the list and AddList.Txt keep the list's own order.
std::vector<ShownDocument> ShownDocuments(const std::vector<std::string>& listed);

}  // namespace tessaly
