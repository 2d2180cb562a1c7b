#pragma once
// A listed document as the submission list shows it: its file name and its folder
// apart, and whether it is a proposal, a proposal's draft or neither.

#include <string>

namespace tessaly {

enum class ListedKind { kProposal, kDraft, kOther };

struct ListedDocument {
  std::string file_name;  // code page 936
  std::string folder;     // code page 936, without the last separator
  ListedKind kind = ListedKind::kOther;
};

ListedDocument ListedDocumentOf(const std::string& path);

}  // namespace tessaly
