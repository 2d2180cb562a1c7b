#include "presentation/listed_document.h"

#include <gtest/gtest.h>

#include "text/gbk.h"

namespace tessaly {
namespace {

TEST(ListedDocumentTest, SplitsNameFromFolderAndTellsDraftsFromProposals) {
  const struct {
    const char* path;  // UTF-8
    const char* file_name;
    const char* folder;
    ListedKind kind;
  } cases[] = {
      {"/home/clerk/申报/a建议书.doc", "a建议书.doc", "/home/clerk/申报", ListedKind::kProposal},
      {"/home/clerk/申报/a草案.doc", "a草案.doc", "/home/clerk/申报", ListedKind::kDraft},
      {"/说明.txt", "说明.txt", "/", ListedKind::kOther},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const ListedDocument document = ListedDocumentOf(Gbk(c.path));
    EXPECT_EQ(document.file_name, Gbk(c.file_name));
    EXPECT_EQ(document.folder, Gbk(c.folder));
    EXPECT_EQ(document.kind, c.kind);
  }
}

}  // namespace
}  // namespace tessaly
