/*
 * Checks that a command file appears under its final name only on commit, and that an uncommitted
 * run leaves nothing in the folder.
 */
#include "workflow/command_file.h"

#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"

namespace tessaly {
namespace {

using test::ReadFileBytes;
using test::TempDir;

// Counts the direct entries of the folder, subfolders included, so a leftover temporary file under
// whatever name shows up.
std::size_t FileCount(const std::filesystem::path& folder) {
  return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder), {}));
}

TEST(CommandFileTest, StatementsAppearOnlyWhenCommitted) {
  TempDir dir;
  const auto path = dir.Write("SQLCommand.SQL", "stale statement\r\n");
  CommandFile file(path);
  EXPECT_FALSE(std::filesystem::exists(path));  // an earlier command file never survives a new run
  file.WriteStatement("insert 1");
  file.WriteStatement("insert 2");
  EXPECT_FALSE(std::filesystem::exists(path));
  file.Commit();
  EXPECT_EQ(ReadFileBytes(path), "insert 1\r\ninsert 2\r\n");
  EXPECT_EQ(FileCount(dir.Path()), 1u);
}

TEST(CommandFileTest, AnAbandonedRunLeavesNoFileBehind) {
  TempDir dir;
  {
    CommandFile file(dir.Path() / "SQLCommand.SQL");
    file.WriteStatement("insert 1");
  }
  // Leaving the block destroyed the object without a Commit, which must remove what it had
  // written.
  EXPECT_EQ(FileCount(dir.Path()), 0u);
  CommandFile erased(dir.Path() / "SQLCommand.SQL");
  erased.Erase();
  // `erased` is still alive here, so the empty folder is due to Erase and not to the destructor.
  EXPECT_EQ(FileCount(dir.Path()), 0u);
}

TEST(CommandFileTest, AMissingFolderIsReported) {
  EXPECT_THROW(CommandFile("/nonexistent-folder-for-tessaly/SQLCommand.SQL"), std::runtime_error);
}

}  // namespace
}  // namespace tessaly
