#include "conversion/form_text.h"

#include <gtest/gtest.h>

#include "form/form_labels.h"
#include "tests/support/temp_dir.h"
#include "text/gbk.h"

namespace tessaly {
namespace {

using Lines = std::vector<std::string>;

Lines Gbks(std::initializer_list<const char*> utf8) {
  Lines lines;
  for (const char* line : utf8) lines.push_back(Gbk(line));
  return lines;
}

LaidOutParagraph Paragraph(std::u16string text, std::vector<std::size_t> line_ends,
                           std::vector<FormField> fields = {}) {
  return {std::move(text), std::move(line_ends), std::move(fields)};
}

TEST(FormTextLines, EveryLaidOutLineIsALineOfItsOwn) {
  struct Case {
    const char* what;
    LaidOutParagraph paragraph;
    Lines lines;
  };
  const std::vector<Case> cases = {
      {"one line", Paragraph(u"*项目名称", {5}), Gbks({"*项目名称"})},
      {"an empty paragraph", Paragraph(u"", {0}), Lines{""}},
      {"a label the cell wraps", Paragraph(u"*范围和主要技术内容", {6, 10}), Gbks({"*范围和主要", "技术内容"})},
      {"the blank at a wrap stays where the layout puts it", Paragraph(u"Electric vehicle charging", {17, 25}),
       Lines{"Electric vehicle ", "charging"}},
      {"a manual break ends a line; the break itself is no character", Paragraph(u"全国\nTC/SC号", {2, 9}),
       Gbks({"全国", "TC/SC号"})},
      {"a layout end just after a break adds no line", Paragraph(u"全国\nTC/SC号", {3, 9}), Gbks({"全国", "TC/SC号"})},
      {"a break at the end leaves an empty last line", Paragraph(u"甲\n", {1, 2}), Gbks({"甲", ""})},
      {"two breaks in a row", Paragraph(u"a\n\nb", {1, 2, 4}), Lines{"a", "", "b"}},
      {"no line ends at all: the whole paragraph", Paragraph(u"甲乙", {}), Gbks({"甲乙"})},
      {"ends beyond the text or out of order", Paragraph(u"甲乙丙", {99, 1}), Gbks({"甲", "乙丙"})},
  };
  for (const auto& c : cases) EXPECT_EQ(FormTextLines({c.paragraph}), c.lines) << c.what;
}

TEST(FormTextLines, FieldsStandOnTheLineOfTheCharacterAfterThem) {
  const auto ticked = [](std::size_t offset) { return FormField{offset, CheckBoxText(true)}; };
  const auto empty = [](std::size_t offset) { return FormField{offset, CheckBoxText(false)}; };
  EXPECT_EQ(FormTextLines({Paragraph(u" 制定  修订", {7}, {ticked(0), empty(4)})}), Gbks({"1 制定 0 修订"}));
  // Wrapped between the options: the second box starts the second line.
  EXPECT_EQ(FormTextLines({Paragraph(u" 制定  修订", {4, 7}, {ticked(0), empty(4)})}), Gbks({"1 制定 ", "0 修订"}));
  // The layout kept the second box last on the first line; a third box at the same
  // offset still starts the next line.
  FormField last = empty(2);
  last.ends_line = true;
  EXPECT_EQ(FormTextLines({Paragraph(u"制定修订", {2, 4}, {ticked(0), last, empty(2)})}), Gbks({"1制定0", "0修订"}));
  // A drop-down alone in its paragraph, and one before a manual break.
  EXPECT_EQ(FormTextLines({Paragraph(u"", {0}, {{0, "ISO/IEC"}})}), Lines{"ISO/IEC"});
  EXPECT_EQ(FormTextLines({Paragraph(u"\n后", {0, 2}, {{0, "IEC"}})}), (Lines{"IEC", Gbk("后")}));
  // An offset beyond the text stands at its end.
  EXPECT_EQ(FormTextLines({Paragraph(u"甲", {1}, {{7, "x"}})}), (Lines{Gbk("甲") + "x"}));
}

TEST(FormTextLines, ParagraphsFollowEachOtherInOrder) {
  EXPECT_EQ(FormTextLines({Paragraph(u"*起草单位", {5}), Paragraph(u"", {0}), Paragraph(u"甲乙", {1, 2})}),
            Gbks({"*起草单位", "", "甲", "乙"}));
  EXPECT_EQ(FormTextLines({}), Lines{});
}

TEST(FieldTexts, AsTheFormShowsThemInCodePage936) {
  EXPECT_EQ(CheckBoxText(true), "1");
  EXPECT_EQ(CheckBoxText(false), "0");
  const std::vector<std::string> entries = {"无", "ISO/IEC"};
  EXPECT_EQ(DropDownText(entries, 0), Gbk("无"));
  EXPECT_EQ(DropDownText(entries, 1), "ISO/IEC");
  for (const std::optional<std::int32_t> none :
       {std::optional<std::int32_t>(), std::optional<std::int32_t>(-1), std::optional<std::int32_t>(2)}) {
    EXPECT_EQ(DropDownText(entries, none), Gbk("请选择"));
  }
  // An emoji has no code page 936 form; the rest of the entry keeps its characters.
  EXPECT_EQ(DropDownText({"\xF0\x9F\x98\x80选"}, 0), "?" + Gbk("选"));
}

// The checks find what the converter writes for the fields.
TEST(FieldTexts, AreWhatTheChecksLookFor) {
  EXPECT_TRUE(IsTicked(CheckBoxText(true) + Gbk(" 制定"), Gbk("制定")));
  EXPECT_FALSE(IsTicked(CheckBoxText(false) + Gbk(" 制定"), Gbk("制定")));
}

TEST(FormTextLines, CharactersCodePage936CannotSpell) {
  // U+00A0 and U+2002 are blanks of other widths; an emoji has no code page 936 form, nor
  // has a surrogate without its partner.
  const std::u16string text = u"a\u00A0b\u2002c\U0001F600d全角Ａ" + std::u16string(1, char16_t(0xD800)) + u"e";
  EXPECT_EQ(FormTextLines({Paragraph(text, {})}), (Lines{"a b c?d" + Gbk("全角Ａ") + "?e"}));
}

TEST(FormTextLines, NoLineEndInsideALine) {
  // A CR in the text or a line end in a drop-down entry would split the line when the
  // template text is read back.
  EXPECT_EQ(FormTextLines({Paragraph(u"a\rb", {3}, {{1, "x\r\ny"}})}), (Lines{"ax  y b"}));
}

TEST(WriteTemplateText, ReplacesAnEarlierFileWithCrLfLines) {
  test::TempDir folder;
  const auto path = folder.Write("a.doc100200.txt", "old text that is longer than the new one");
  ASSERT_TRUE(WriteTemplateText(path, {Gbk("甲"), "", "b"}));
  EXPECT_EQ(test::ReadFileBytes(path), Gbk("甲") + "\r\n\r\nb\r\n");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
}

TEST(WriteTemplateText, FailsInAFolderThatDoesNotExist) {
  test::TempDir folder;
  EXPECT_FALSE(WriteTemplateText(folder.Path() / "missing" / "a.txt", {"x"}));
  EXPECT_FALSE(std::filesystem::exists(folder.Path() / "missing"));
}

}  // namespace
}  // namespace tessaly
