// The example forms through the real office engine. What must hold on every office
// release and on both of the helper's routes: each proposal reads to exactly the
// findings and statement of its committed template text. The committed texts themselves
// are the page layout of the office releases below, pinned byte for byte there.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "conversion/office_converter.h"
#include "conversion/office_release.h"
#include "form/template_text.h"
#include "presentation/conversion_text.h"
#include "tests/conversion/converter_test_options.h"
#include "tests/support/recording_ui.h"
#include "tests/support/temp_dir.h"
#include "text/gbk.h"
#include "text/normalise.h"
#include "workflow/analysis.h"

namespace tessaly {
namespace {

namespace fs = std::filesystem;
using test::ReadFileBytes;
using test::TempDir;

// The office releases whose page layout of the examples is the committed template texts:
// 7.4 and 25.2 lay them out alike, line for line.
bool LaysOutAsTheCommittedTexts(const std::string& release) { return release == "7.4" || release == "25.2"; }

fs::path Examples() { return fs::path(std::getenv("TESSALY_SOURCE_DIR")) / "examples"; }

struct ExampleProposal {
  std::string stem;  // UTF-8, "…建议书"
  fs::path document;
};

std::vector<ExampleProposal> ExampleProposals() {
  std::vector<ExampleProposal> proposals;
  for (const auto& entry : fs::directory_iterator(Examples() / "docs")) {
    const std::string stem = entry.path().stem().string();
    if (stem.ends_with("建议书")) proposals.push_back({stem, entry.path()});
  }
  return proposals;
}

// Converts every example proposal into `folder`, each to "<stem>.txt".
void ConvertExamples(const fs::path& folder) {
  OfficeConverter converter(test::ConverterTestOptions());
  ASSERT_TRUE(converter.Start()) << GbkToUtf8Lossy(ConverterStartText(converter.StartFailure()));
  for (const auto& proposal : ExampleProposals()) {
    const fs::path document = folder / (proposal.stem + ".doc");
    fs::copy_file(proposal.document, document);
    ASSERT_EQ(converter.ConvertDocument(document, folder / (proposal.stem + ".txt")), std::nullopt) << proposal.stem;
  }
  converter.Quit();
}

// What the run makes of a template text: its information lines and its result.
struct Reading {
  std::vector<std::string> information;
  AnalysisResult result;
  bool operator==(const Reading&) const = default;
};

Reading Read(const fs::path& text_file, const std::string& stem) {
  TemplateText text(NormaliseLines(TemplateText::Load(text_file).Lines()));
  const std::string proposal = Gbk("/批次/" + stem + ".doc");
  const std::string draft = Gbk("/批次/" + stem.substr(0, stem.size() - std::string("建议书").size()) + "草案.doc");
  Reading reading;
  reading.result = AnalyseDocText(text, Gbk(stem + ".doc100200.txt"), {Examples() / "branch.txt", {proposal, draft}});
  reading.information = test::ShownAnalysis(reading.result).information;
  return reading;
}

void PrintTo(const Reading& reading, std::ostream* out) {
  for (const auto& line : reading.information) *out << GbkToUtf8Lossy(line) << "\n";
  *out << GbkToUtf8Lossy(reading.result.statement);
}

class ExampleFormsOnRoute : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    if (*GetParam()) {
      setenv("TESSALY_OFFICE_ROUTE", GetParam(), 1);
    } else {
      unsetenv("TESSALY_OFFICE_ROUTE");
    }
  }
  void TearDown() override { unsetenv("TESSALY_OFFICE_ROUTE"); }
};

TEST_P(ExampleFormsOnRoute, ReadAsTheirCommittedTemplateTexts) {
  TempDir folder;
  ConvertExamples(folder.Path());
  ASSERT_EQ(ExampleProposals().size(), 8u);
  for (const auto& proposal : ExampleProposals()) {
    EXPECT_EQ(Read(folder.Path() / (proposal.stem + ".txt"), proposal.stem),
              Read(Examples() / "texts" / (proposal.stem + ".txt"), proposal.stem))
        << proposal.stem;
  }
}

INSTANTIATE_TEST_SUITE_P(Routes, ExampleFormsOnRoute, ::testing::Values("", "public"),
                         [](const auto& route) { return std::string(*route.param ? "PublicRoute" : "InProcess"); });

// The first line at which two template texts differ, readable in a failure message.
std::string FirstDifference(const std::string& actual, const std::string& expected) {
  std::size_t line = 1;
  std::size_t start = 0;
  for (std::size_t end = actual.find("\r\n"); end != std::string::npos; end = actual.find("\r\n", start)) {
    if (expected.compare(start, end + 2 - start, actual, start, end + 2 - start) != 0) break;
    start = end + 2;
    ++line;
  }
  const auto line_at = [start](const std::string& text) {
    return GbkToUtf8Lossy(text.substr(start, text.find("\r\n", start) - start));
  };
  return "line " + std::to_string(line) + ": \"" + line_at(actual) + "\" where the committed text has \"" +
         line_at(expected) + "\"";
}

// On the office releases above, every example proposal converts to exactly
// its committed template text: a line for each line the page lays out. With
// TESSALY_UPDATE_EXAMPLE_TEXTS=1 the test writes the texts instead, after a change of the
// example forms; read them before committing.
TEST(ExampleForms, ConvertToTheirTemplateTextsOnTheirOfficeRelease) {
  const std::string release = OfficeRelease(OfficeProgramFolder());
  if (!LaysOutAsTheCommittedTexts(release)) GTEST_SKIP() << "office " << release << "'s layout was never compared";
  const bool update = std::getenv("TESSALY_UPDATE_EXAMPLE_TEXTS") != nullptr;
  TempDir folder;
  ConvertExamples(folder.Path());
  for (const auto& proposal : ExampleProposals()) {
    const fs::path converted = folder.Path() / (proposal.stem + ".txt");
    const fs::path committed = Examples() / "texts" / (proposal.stem + ".txt");
    if (update) fs::copy_file(converted, committed, fs::copy_options::overwrite_existing);
    const std::string text = ReadFileBytes(converted);
    const std::string expected = ReadFileBytes(committed);
    EXPECT_TRUE(text == expected) << proposal.stem << ", " << FirstDifference(text, expected);
  }
}

}  // namespace
}  // namespace tessaly
