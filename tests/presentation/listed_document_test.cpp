/*
 * Checks how listed paths are split for display and how drafts are placed under their proposals.
 * Paths go in and come out in code page 936, so the UTF-8 literals are converted before the call
 * and the comparison is made in that code page. The order test marks a draft that stands under a
 * proposal with ">", which lets one list of strings check both order and nesting.
 */
#include "presentation/listed_document.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "text/gbk.h"

namespace tessaly {
namespace {

TEST(ListedDocumentTest, SplitsNameFromFolderAndTellsDraftsFromProposals) {
  // The kind follows the end of the name before its extension: 建议书 makes a proposal, 草案 a draft,
  // and anything else is other. A file directly under the root keeps "/" as its folder, not an
  // empty string.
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

// Each draft stands right below its proposal, whatever folder it is in; the list keeps its
// own order otherwise.
TEST(ShownDocumentsTest, PutsEachDraftBelowItsProposal) {
  const struct {
    const char* what;
    std::vector<const char*> listed;  // UTF-8, in the list's order
    std::vector<const char*> shown;   // a leading ">" marks a draft below its proposal
  } cases[] = {
      {"the draft sorted first", {"/d/a草案.doc", "/d/a建议书.doc"}, {"/d/a建议书.doc", ">/d/a草案.doc"}},
      {"the draft in another folder",
       {"/d/a建议书.doc", "/d/b建议书.doc", "/e/a草案.doc"},
       {"/d/a建议书.doc", ">/e/a草案.doc", "/d/b建议书.doc"}},
      {"a draft without its proposal, and no proposal or draft",
       {"/d/b草案.doc", "/d/c建议书.doc", "/d/说明.doc"},
       {"/d/b草案.doc", "/d/c建议书.doc", "/d/说明.doc"}},
      {"two drafts of a stem, two proposals of a stem",
       {"/d/a草案.doc", "/d/a建议书.doc", "/e/a草案.doc", "/e/a建议书.doc"},
       {"/d/a建议书.doc", ">/d/a草案.doc", ">/e/a草案.doc", "/e/a建议书.doc"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> listed;
    listed.reserve(c.listed.size());
    for (const char* path : c.listed) listed.push_back(Gbk(path));
    std::vector<std::string> expected;
    expected.reserve(c.shown.size());
    // The ">" is taken off before the conversion and put back after it, so that only the path
    // itself passes through Gbk.
    for (const std::string_view shown : c.shown)
      expected.push_back(shown.starts_with('>') ? ">" + Gbk(shown.substr(1)) : Gbk(shown));
    std::vector<std::string> shown;
    // Rebuilds the same notation from the result, so a draft in the right place but without
    // under_proposal set still fails.
    for (const ShownDocument& document : ShownDocuments(listed))
      shown.push_back((document.under_proposal ? ">" : "") + document.path);
    EXPECT_EQ(shown, expected);
  }
}

}  // namespace
}  // namespace tessaly
