/*
 * Checks how text is cut into lines and how a list of lines goes to a file and back: reading
 * accepts CR, LF or CR LF, writing ends each line with CR LF.
 */
#include "text/line_file.h"

#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"

namespace tessaly {
namespace {

using Lines = std::vector<std::string>;

TEST(SplitLinesTest, EndsLinesAtCrLfOrBoth) {
  EXPECT_EQ(SplitLines("a\r\nb\nc\rd"), (Lines{"a", "b", "c", "d"}));
  EXPECT_EQ(SplitLines("a\r\n"), (Lines{"a"}));
  EXPECT_EQ(SplitLines("a\r\n\r\n"), (Lines{"a", ""}));
  // LF before CR is no pair, so it ends two lines and leaves an empty one between them.
  EXPECT_EQ(SplitLines("a\n\rb"), (Lines{"a", "", "b"}));
  EXPECT_EQ(SplitLines("\r\r"), (Lines{"", ""}));
  EXPECT_EQ(SplitLines(""), Lines{});
  EXPECT_EQ(SplitLines(std::string("a\0b", 3)), Lines{std::string("a\0b", 3)});
}

TEST(LineFileTest, WritesCrLfAndReadsItBack) {
  test::TempDir dir;
  const auto path = dir.Path() / "list.txt";
  WriteLines(path, {"a", "", "b"});
  EXPECT_EQ(test::ReadFileBytes(path), "a\r\n\r\nb\r\n");
  EXPECT_EQ(ReadLines(path), (Lines{"a", "", "b"}));
  WriteLines(path, {});
  EXPECT_EQ(test::ReadFileBytes(path), "");
}

TEST(LineFileTest, ErrorsNameTheFile) {
  test::TempDir dir;
  // The second path is the folder itself: it exists, but cannot be read as a list.
  for (const auto& path : {dir.Path() / "missing.txt", dir.Path()}) {
    try {
      ReadLines(path);
      FAIL() << "no error reading " << path;
    } catch (const std::runtime_error& error) {
      EXPECT_NE(std::string(error.what()).find(path.string()), std::string::npos);
    }
  }
  EXPECT_THROW(WriteLines(dir.Path() / "no-folder" / "x.txt", {"a"}), std::runtime_error);
}

}  // namespace
}  // namespace tessaly
