/*
 * Checks TemplateText, a reader that moves a current line through the lines of a form. FindLabel
 * starts again from the top, while SeekLabel and SeekUpperCased go on from the current line, and
 * CollectUntil joins lines from there up to a stop text. ReadField and LineAfter combine these
 * steps. Running out of text is no error: the reader ends on the last line, and reading further
 * gives empty lines.
 */
#include "form/template_text.h"

#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"

namespace tessaly {
namespace {

using Lines = std::vector<std::string>;

TEST(TemplateTextReader, ReadingPastTheEndYieldsEmptyLines) {
  TemplateText text({"head", "last"});
  text.Rewind();
  EXPECT_FALSE(text.Exhausted());
  text.NextLine();
  EXPECT_EQ(text.Current(), "head");
  EXPECT_FALSE(text.Exhausted());
  text.NextLine();
  EXPECT_EQ(text.Current(), "last");
  EXPECT_TRUE(text.Exhausted());  // exhausted once the last line has been read
  text.NextLine();
  EXPECT_EQ(text.Current(), "");
  EXPECT_TRUE(text.Exhausted());
}

TEST(TemplateTextReader, FindLabelStopsOnFirstMatchOrLastLine) {
  TemplateText text({"first label", "x", "label again", "end"});
  text.FindLabel("label");
  EXPECT_EQ(text.Current(), "first label");  // the first line is tested too
  // The count includes the current line, so a match on the first line gives 1.
  EXPECT_EQ(text.LinesRead(), 1u);
  text.FindLabel("missing");
  EXPECT_EQ(text.Current(), "end");
  EXPECT_TRUE(text.Exhausted());
  text.NextLine();
  EXPECT_EQ(text.Current(), "");
}

TEST(TemplateTextReader, SeekLabelDoesNotMoveWhenAlreadyOnAMatch) {
  TemplateText text({"h", "label", "label 2"});
  text.FindLabel("label");
  text.SeekLabel("label");
  EXPECT_EQ(text.LinesRead(), 2u);
  text.NextLine();
  // The line after "label" already matches, so the reader stays on it; a seek that moved first
  // would run off the end.
  text.SeekLabel("label");
  EXPECT_EQ(text.Current(), "label 2");
}

TEST(TemplateTextReader, CollectUntilJoinsUntrimmedLinesWithoutSeparator) {
  TemplateText text({"h", "name", " a ", "b", "c", "stop", "tail"});
  EXPECT_EQ(text.ReadField("name", "stop"), " a bc");
  EXPECT_EQ(text.Current(), "stop");
  // The reader stood on "stop", below the label, so finding "name" again needs a search from the
  // top. The 2 starts the value two lines below the label, which skips " a ".
  EXPECT_EQ(text.ReadField("name", "stop", 2), "bc");
}

TEST(TemplateTextReader, CollectUntilLeavesOutTheLastLineWhenTheTextRunsOut) {
  TemplateText text({"h", "name", "a", "b", "last"});
  // With no stop text found, the last line counts as the end and not as part of the value, so
  // "last" is missing from the result.
  EXPECT_EQ(text.ReadField("name", "never"), "ab");
  EXPECT_EQ(text.ReadField("missing", "never"), "");
  EXPECT_EQ(text.LineAfter("missing"), "");
  EXPECT_EQ(text.LineAfter("name"), "a");
}

TEST(TemplateTextReader, SeekUpperCasedCollectsFromTheUpperCasedLine) {
  TemplateText text({"h", "label", "none", "gsb 01-12ab-", "2005x", "stop"});
  text.FindLabel("label");
  text.NextLine();
  text.SeekUpperCased("GSB");
  EXPECT_EQ(text.Current(), "GSB 01-12AB-");
  // Collecting begins with the current line in its upper-cased form and adds "2005x" from the
  // text, hence the mixed case.
  EXPECT_EQ(text.CollectUntil("stop"), "GSB 01-12AB-2005x");  // later lines stay as written
  text.FindLabel("label");
  text.SeekUpperCased("never");
  EXPECT_EQ(text.Current(), "STOP");  // the last line, upper-cased
  EXPECT_TRUE(text.Exhausted());
}

TEST(TemplateTextReader, EmptyTextIsExhaustedAtOnce) {
  TemplateText text({});
  EXPECT_EQ(text.Header(), "");
  text.FindLabel("x");
  EXPECT_TRUE(text.Exhausted());
  EXPECT_EQ(text.Current(), "");
  EXPECT_EQ(text.CollectUntil("x"), "");
}

TEST(TemplateTextReader, LoadReadsAFileAndNamesAMissingOne) {
  test::TempDir dir;
  const auto path = dir.Write("t.txt", "h\r\nv\r\n");
  // Both bytes of each line end are removed, and the final one does not add an empty third line.
  EXPECT_EQ(TemplateText::Load(path).Lines(), (Lines{"h", "v"}));
  try {
    TemplateText::Load(dir.Path() / "none.txt");
    FAIL() << "no error for a missing file";
  } catch (const std::runtime_error& error) {
    // The message has to name the file, so that a failed load can be traced to its path.
    EXPECT_NE(std::string(error.what()).find("none.txt"), std::string::npos);
  }
}

}  // namespace
}  // namespace tessaly
