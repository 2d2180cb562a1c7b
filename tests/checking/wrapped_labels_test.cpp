// The example template texts with their labels wrapped at other places, as other page
// layouts wrap them, analysed as the run analyses them: every text must give exactly
// what its own layout gives (the statement, or the same findings).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "form/submission_list.h"
#include "form/template_text.h"
#include "tests/support/recording_ui.h"
#include "text/gbk.h"
#include "text/normalise.h"
#include "workflow/analysis.h"

namespace tessaly {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// The labels as the example texts hold them (UTF-8, normalised).
const std::vector<Lines> kPrintedLabels = {
    {"*项目名称1", "(中文)"},
    {"*项目名称", "(英文)"},
    {"*制定或修订"},
    {"被修订标准号"},
    {"*研制或复制"},
    {"被复制标样号"},
    {"采用国外标样"},
    {"标样分类号"},
    {"采用国际标准"},
    {"采标号"},
    {"一致性程度标识"},
    {"采标中文名称"},
    {"采用快速程序"},
    {"快速程序代码"},
    {"*标准类别"},
    {"ICS分类号"},
    {"*技术委员会"},
    {"全国", "TC/SC号"},
    {"技术归口单位"},
    {"技术归口", "单位"},
    {"*起草单位"},
    {"*研复制单位"},
    {"*主管部门"},
    {"*计划起始年"},
    {"*完成年限"},
    {"*与有关法律、法规", "和强制性标准的", "关系"},
    {"*目的﹑意义"},
    {"*范围和主要", "技术内容"},
    {"*主要强制", "的内容"},
    {"*强制的理由"},
    {"*标准所涉及", "的产品清单"},
    {"*国内外情况", "简要说明"},
    {"项目成本预算", "(万元)"},
    {"备注"},
};

// The characters of a UTF-8 text.
Lines Characters(const std::string& text) {
  // Needs valid UTF-8, since the first byte of each character alone decides its length: "*" is one
  // byte, while "项" starts with 0xE9 and takes three.
  Lines characters;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    characters.push_back(text.substr(i, length));
    i += length;
  }
  return characters;
}

// The label's characters cut into lines of the given lengths, the last taking the rest.
Lines Cut(const std::string& label, const std::vector<std::size_t>& lengths) {
  const Lines characters = Characters(label);
  Lines lines;
  std::size_t at = 0;
  for (const std::size_t length : lengths) {
    // Stops when a cut would reach the end, so that the rest is never empty for a label that has
    // characters. Ten characters cut by fours give lines of 4, 4 and 2; eight give 4 and 4, with
    // no empty line after them.
    if (at + length >= characters.size()) break;
    std::string line;
    for (std::size_t i = 0; i < length; ++i) line += characters[at + i];
    lines.push_back(line);
    at += length;
  }
  std::string rest;
  for (; at < characters.size(); ++at) rest += characters[at];
  lines.push_back(rest);
  return lines;
}

// One way to lay out labels. The lines that wrap returns must join up to the label again, or the
// analysis would see another text and not just another layout.
struct Family {
  const char* name;
  std::function<Lines(const std::string&)> wrap;  // the label's lines in this layout
};

// Halving and splitting off the last character need labels of at least two characters, which the
// shortest, "备注", just has. Nine cuts of four are more than enough: the longest label has 18
// characters and ends after five lines.
const Family kFamilies[] = {
    {"every label on one line", [](const std::string& label) { return Lines{label}; }},
    {"cut in halves", [](const std::string& label) { return Cut(label, {Characters(label).size() / 2}); }},
    {"the last character on a line of its own",
     [](const std::string& label) { return Cut(label, {Characters(label).size() - 1}); }},
    {"four characters a line", [](const std::string& label) { return Cut(label, std::vector<std::size_t>(9, 4)); }},
    {"one character a line", [](const std::string& label) { return Characters(label); }},
};

// Gives the text with each printed label it finds wrapped by the family. The first line, the
// header, is copied as it is, so the text must not be empty. Labels are matched by whole lines, so
// a label that is only part of a longer line stays untouched.
Lines Rewrapped(const Lines& lines, const Family& family) {
  Lines result = {lines.front()};
  for (std::size_t i = 1; i < lines.size();) {
    const Lines* found = nullptr;
    for (const Lines& label : kPrintedLabels) {
      // The size test has to come first, because std::equal would otherwise read past the last
      // line of the text.
      if (i + label.size() <= lines.size() &&
          std::equal(label.begin(), label.end(), lines.begin() + static_cast<std::ptrdiff_t>(i))) {
        found = &label;
        break;
      }
    }
    if (found == nullptr) {
      result.push_back(lines[i++]);
      continue;
    }
    std::string joined;
    for (const std::string& line : *found) joined += line;
    for (const std::string& line : family.wrap(joined)) result.push_back(line);
    // Steps over the lines the label had in the source, not those just written: "*范围和主要" and
    // "技术内容" are two lines here, even when they became ten.
    i += found->size();
  }
  return result;
}

struct Outcome {
  AnalysisOutcome outcome;
  std::string statement;
  Lines information;  // UTF-8
};

// The list, the file name and the branch file depend only on the stem and the folder, so two calls
// for one example can differ only through the lines.
Outcome Analyse(const Lines& utf8_lines, const std::string& stem, const fs::path& examples) {
  SubmissionList list;
  list.Insert("/批次/" + stem + "建议书.doc");
  list.Insert("/批次/" + stem + "草案.doc");
  Lines lines;
  for (const std::string& line : utf8_lines) lines.push_back(Gbk(line));
  TemplateText text(lines);
  const AnalysisResult result =
      AnalyseDocText(text, Gbk(stem + "建议书.doc100200.txt"), {examples / "branch.txt", list.Items()});
  Lines information;
  for (const std::string& line : test::ShownAnalysis(result).information) information.push_back(GbkToUtf8Lossy(line));
  return {result.outcome, GbkToUtf8Lossy(result.statement), information};
}

TEST(WrappedLabels, EveryExampleGivesWhatItsOwnLayoutGives) {
  const char* source = std::getenv("TESSALY_SOURCE_DIR");
  if (source == nullptr) GTEST_SKIP() << "TESSALY_SOURCE_DIR is not set";
  const fs::path examples = fs::path(source) / "examples";
  int statements = 0;
  for (const auto& entry : fs::directory_iterator(examples / "texts")) {
    const std::string name = entry.path().filename().string();
    // Cuts by length without looking at the ending, so every file in the folder has to be named
    // with "建议书.txt" at its end.
    const std::string stem = name.substr(0, name.size() - std::string("建议书.txt").size());
    Lines lines;
    // The labels in kPrintedLabels are in normalised form, so the lines must be normalised before
    // Rewrapped can find them.
    for (const std::string& line : NormaliseLines(TemplateText::Load(entry.path()).Lines())) {
      lines.push_back(GbkToUtf8Lossy(line));
    }
    const Outcome own = Analyse(lines, stem, examples);
    if (own.outcome == AnalysisOutcome::kStatement) ++statements;
    for (const Family& family : kFamilies) {
      SCOPED_TRACE(name + ", " + family.name);
      const Lines wrapped = Rewrapped(lines, family);
      // Guards against an empty test: if no label were found, the text would be compared with
      // itself and always agree. It also means that no example may already have the layout of a
      // family throughout.
      ASSERT_NE(wrapped, lines);
      const Outcome outcome = Analyse(wrapped, stem, examples);
      EXPECT_EQ(outcome.outcome, own.outcome);
      EXPECT_EQ(outcome.statement, own.statement);
      EXPECT_EQ(outcome.information, own.information);
    }
  }
  // Shows that the examples cover both kinds of result and were really read. An example added or
  // changed so that the number of statements differs needs a new count here.
  EXPECT_EQ(statements, 4);
}

}  // namespace
}  // namespace tessaly
