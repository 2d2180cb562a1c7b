/*
 * Checks CanonicalLabelLines, which joins the lines of a recognised label and cuts them again
 * where the field reading expects the breaks. Values, empty lines and the header have to come
 * through unchanged, even when a value reads just like a label. Which breaks are expected depends
 * on the form: the header names it, and when it names two kinds, the labels found in the text
 * decide. The tables are in UTF-8, so Encoded prepares the input and Decoded turns the result back
 * for comparison.
 */
#include "form/label_lines.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "form/template_text.h"
#include "text/gbk.h"
#include "text/normalise.h"

namespace tessaly {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// Normalising comes after the encoding and turns full-width brackets into plain ones, so the
// page's "（英" can match a label spelled "(英文)".
Lines Encoded(const Lines& utf8) {
  Lines lines;
  for (const auto& line : utf8) lines.push_back(NormaliseLine(Gbk(line)));
  return lines;
}

Lines Decoded(const Lines& gbk) {
  Lines lines;
  for (const auto& line : gbk) lines.push_back(GbkToUtf8Lossy(line));
  return lines;
}

// The number of lines may change in either direction: a scope label on one line becomes two, and
// "*完成年", "限" becomes one. The expected lines list the whole text, so a value that was moved or
// swallowed fails as well.
struct Case {
  const char* what;
  Lines page;      // the lines as the page laid them out (UTF-8)
  Lines expected;  // as the reading gets them
};

// The header names the kind; "v" lines are values.
const Case kCases[] = {
    {"a label wrapped at another place",
     {"推荐", "*范围和主要技术", "内容", "v"},
     {"推荐", "*范围和主要", "技术内容", "v"}},
    {"a label on one line", {"推荐", "*范围和主要技术内容", "v"}, {"推荐", "*范围和主要", "技术内容", "v"}},
    {"a one-line label wrapped by the page", {"推荐", "*完成年", "限", "2027年"}, {"推荐", "*完成年限", "2027年"}},
    {"a label in one character per line",
     {"推荐", "全", "国", "T", "C", "/", "S", "C", "号", "TC 28"},
     {"推荐", "全国", "TC/SC号", "TC 28"}},
    {"manual breaks at other places",
     {"推荐", "*与有关法律、", "法规和强制性", "标准的关系", "v"},
     {"推荐", "*与有关法律、法规", "和强制性标准的", "关系", "v"}},
    {"full-width brackets, normalised",
     {"推荐", "*项目名称（英", "文）", "name"},
     {"推荐", "*项目名称", "(英文)", "name"}},
    {"labels as the reading expects them stay",
     {"推荐", "*范围和主要", "技术内容", "v", "*国内外情况", "简要说明", "v"},
     {"推荐", "*范围和主要", "技术内容", "v", "*国内外情况", "简要说明", "v"}},
    {"other lines the reading takes the same way stay",
     {"强制", "*主要强制的", "内容", "v"},
     {"强制", "*主要强制的", "内容", "v"}},
    {"other wraps get the expected lines", {"强制", "*主要强制的内", "容", "v"}, {"强制", "*主要强制", "的内容", "v"}},
    {"a value that equals its own label stays a value",
     {"推荐", "*范围和主要技术内容", "*范围和主要技术内容"},
     {"推荐", "*范围和主要", "技术内容", "*范围和主要技术内容"}},
    {"a value that equals a later label stays a value",
     {"推荐", "*项目名称1(中文)", "项目成本预算(万元)", "*项目名称(英文)", "n", "*目的﹑意义", "p"},
     {"推荐", "*项目名称1", "(中文)", "项目成本预算(万元)", "*项目名称", "(英文)", "n", "*目的﹑意义", "p"}},
    {"a value that equals an earlier label stays a value",
     {"推荐", "*范围和主要技术内容", "s", "*国内外情况简要说明", "t", "*范围和主要技术内容"},
     {"推荐", "*范围和主要", "技术内容", "s", "*国内外情况", "简要说明", "t", "*范围和主要技术内容"}},
    {"an empty line is no part of a label",
     {"推荐", "*范围和主要", "", "技术内容"},
     {"推荐", "*范围和主要", "", "技术内容"}},
    {"the header is no label", {"*范围和主要技术内容", "v"}, {"*范围和主要技术内容", "v"}},
    {"the plan form reads its technical unit on one line",
     {"推荐", "*制定或修订", "1 制定", "技术归口", "单位", "v", "*起草单位", "u"},
     {"推荐", "*制定或修订", "1 制定", "技术归口单位", "v", "*起草单位", "u"}},
    {"the sample form reads it on two",
     {"样品", "*研制或复制", "1 研制", "技术归口单位", "v", "*研复制单位", "u"},
     {"样品", "*研制或复制", "1 研制", "技术归口", "单位", "v", "*研复制单位", "u"}},
    {"a header naming two kinds: the form whose labels the text holds",
     {"推荐样品", "*研制或复制", "1 研制", "技术归口单位", "v", "*研复制单位", "u"},
     {"推荐样品", "*研制或复制", "1 研制", "技术归口", "单位", "v", "*研复制单位", "u"}},
    {"a header naming no kind", {"建议书", "*范围和主要技术内容", "v"}, {"建议书", "*范围和主要技术内容", "v"}},
    {"the legal relation where the mandatory form prints it",
     {"强制", "*强制的理由", "r", "*与有关法律、法规和强制性标准的关系", "l", "*标准所涉及的产品清单", "p"},
     {"强制", "*强制的理由", "r", "*与有关法律、法规", "和强制性标准的", "关系", "l", "*标准所涉及", "的产品清单",
      "p"}},
};

TEST(CanonicalLabelLines, GivesRecognisedLabelsTheLinesTheReadingExpects) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    // The input is already normalised, so any difference to the page beyond the brackets comes
    // from the regrouping of labels.
    EXPECT_EQ(Decoded(CanonicalLabelLines(Encoded(c.page))), c.expected);
  }
}

// Thousands of lines that join into labels are no form: such a text keeps its lines.
TEST(CanonicalLabelLines, LeavesATextOfMostlyLabelsAlone) {
  Lines page = {"推荐", "*范围和主要技术内容", "v"};
  // "备注" already fits on one line and would look the same either way. The one-line scope label
  // above makes the difference visible: in a short text it would be split in two, but among these
  // 6003 lines it has to stay.
  for (int i = 0; i < 3000; ++i) page.insert(page.end(), {"备注", "v"});
  const Lines lines = Encoded(page);
  EXPECT_EQ(CanonicalLabelLines(lines), lines);
}

TEST(CanonicalLabelLines, LeavesTheExampleTextsByteForByte) {
  const char* source = std::getenv("TESSALY_SOURCE_DIR");
  // Building a path from a null pointer is undefined, so an unset variable has to end the test
  // before the folder is opened.
  if (source == nullptr) GTEST_SKIP() << "TESSALY_SOURCE_DIR is not set";
  int texts = 0;
  for (const auto& entry : fs::directory_iterator(fs::path(source) / "examples" / "texts")) {
    SCOPED_TRACE(entry.path().filename().string());
    // The expected lines are the normalised ones, so changes made by normalising do not count as a
    // difference; only a label cut differently does.
    const Lines lines = NormaliseLines(TemplateText::Load(entry.path()).Lines());
    EXPECT_EQ(CanonicalLabelLines(lines), lines);
    ++texts;
  }
  // Without this count a folder with no texts would pass, since the loop would compare nothing.
  // Adding or removing an example means changing the number.
  EXPECT_EQ(texts, 8);
}

}  // namespace
}  // namespace tessaly
