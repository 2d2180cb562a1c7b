/*
 * Checks how a mixed list of given paths expands: a folder is replaced by the .doc files directly
 * in it, while other paths pass through unchanged and in their places.
 */
#include "workflow/given_documents.h"

#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"

namespace tessaly {
namespace {

using test::TempDir;

TEST(DocumentsInTest, AFolderGivesItsDocFilesAndEverythingElseStaysAsGiven) {
  TempDir root;
  // Written before a草案.DOC but expected after it, so the result cannot simply follow creation
  // order; the capital extension must match too.
  const auto b = root.Write("forms/b建议书.doc", "b");
  const auto a = root.Write("forms/a草案.DOC", "a");
  root.Write("forms/notes.txt", "not a document");
  root.Write("forms/nested/c建议书.doc", "in a folder below: not taken");
  // A directory whose name ends in .doc must not be taken for a document.
  std::filesystem::create_directories(root.Path() / "forms/folder.doc");
  const auto loose = root.Write("loose.txt", "given by name: the list decides");
  const auto empty = root.Path() / "empty";
  std::filesystem::create_directories(empty);
  const auto missing = root.Path() / "missing建议书.doc";

  EXPECT_EQ(DocumentsIn({root.Path() / "forms", loose, empty, missing}),
            (std::vector<std::filesystem::path>{a, b, loose, empty, missing}));
}

TEST(DocumentsInTest, AFolderWithoutDocFilesStaysForTheListToRefuse) {
  TempDir root;
  root.Write("texts/a.txt", "text");
  EXPECT_EQ(DocumentsIn({root.Path() / "texts"}), (std::vector<std::filesystem::path>{root.Path() / "texts"}));
}

}  // namespace
}  // namespace tessaly
