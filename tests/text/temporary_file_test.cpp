#include "text/temporary_file.h"

#include <gtest/gtest.h>
#include <limits.h>

#include <string>

#include "tests/support/temp_dir.h"

namespace tessaly {
namespace {

namespace fs = std::filesystem;
using test::ReadFileBytes;
using test::TempDir;

// Every name a file can have can be a target: the temporary name is cut to fit, and a
// leftover of that name is still found.
TEST(TemporaryFileBeside, TargetsOfTheLongestNameAreWrittenAndTheirLeftoversFound) {
  TempDir dir;
  const fs::path target = dir.Path() / std::string(NAME_MAX, 'a');
  ReplaceFile(target, "content");
  EXPECT_EQ(ReadFileBytes(target), "content");
  const fs::path leftover = dir.Write(std::string(NAME_MAX - 12, 'a') + ".123456.part", "half");
  const fs::path other = dir.Write(std::string(NAME_MAX - 12, 'b') + ".123456.part", "another's");
  TemporaryFileBeside::RemoveStale(target);
  EXPECT_FALSE(fs::exists(leftover));
  EXPECT_TRUE(fs::exists(other));
  EXPECT_TRUE(fs::exists(target));
}

}  // namespace
}  // namespace tessaly
