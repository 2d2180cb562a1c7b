// The progress bar as a terminal shows it: redrawn in place, never wider than the
// terminal, the document at the label's end kept when the label is shortened.

#include "app/cli/progress_bar.h"

#include <gtest/gtest.h>

#include <sstream>

#include "text/gbk.h"

namespace tessaly::cli {
namespace {

constexpr std::string_view kErase = "\r\033[K";

// The line the terminal shows: what was written after the last erase.
std::string ShownLine(const std::string& written) {
  const auto last = written.rfind(kErase);
  return last == std::string::npos ? written : written.substr(last + kErase.size());
}

TEST(ProgressBarTest, DrawsBarPercentAndDocumentInPlace) {
  std::ostringstream terminal;
  ProgressBar bar(terminal, 100);
  bar.SetMaximum(10);
  bar.SetLabel(Gbk("分析/docs/智能电表通信协议建议书.doc文件..."));
  bar.SetProgress(5);
  EXPECT_TRUE(terminal.str().starts_with(kErase));
  EXPECT_EQ(ShownLine(terminal.str()), "[############------------]  50% 分析/docs/智能电表通信协议建议书.doc文件...");
}

TEST(ProgressBarTest, ShortensTheLabelAtItsStartToTheTerminalWidth) {
  for (const int columns : {48, 50, 51, 60}) {
    std::ostringstream terminal;
    ProgressBar bar(terminal, columns);
    bar.SetLabel(Gbk("分析/home/user/申报/电动自行车用锂离子蓄电池安全要求建议书.doc文件..."));
    const std::string line = ShownLine(terminal.str());
    EXPECT_LT(DisplayWidth(line), columns) << line;  // the last column stays free: no wrap
    EXPECT_TRUE(line.ends_with("书.doc文件...")) << line;
    EXPECT_NE(line.find("% …"), std::string::npos) << line;
  }
}

TEST(ProgressBarTest, HideClearsTheLineAndTheNextUpdateDrawsAgain) {
  std::ostringstream terminal;
  ProgressBar bar(terminal, 80);
  bar.SetMaximum(4);
  bar.SetProgress(1);
  bar.Hide();
  EXPECT_TRUE(terminal.str().ends_with(kErase));
  bar.Hide();  // nothing drawn: nothing written
  const std::size_t written = terminal.str().size();
  bar.SetProgress(1);
  EXPECT_GT(terminal.str().size(), written);
  EXPECT_TRUE(ShownLine(terminal.str()).starts_with("[######------------------]  25%"));
}

TEST(ProgressBarTest, AnUnchangedLineIsNotWrittenAgain) {
  std::ostringstream terminal;
  ProgressBar bar(terminal, 80);
  bar.SetMaximum(1000);
  bar.SetProgress(1);
  const std::size_t written = terminal.str().size();
  bar.SetProgress(2);  // still 0 % and no more bar
  EXPECT_EQ(terminal.str().size(), written);
}

TEST(ProgressBarTest, ProgressBeyondTheEndsStaysWithinTheBar) {
  std::ostringstream terminal;
  ProgressBar bar(terminal, 80);
  bar.SetMaximum(0);
  bar.SetProgress(7);
  EXPECT_EQ(ShownLine(terminal.str()), "[########################] 100%");
  bar.SetMaximum(10);
  bar.SetProgress(-3);
  EXPECT_EQ(ShownLine(terminal.str()), "[------------------------]   0%");
}

TEST(DisplayWidthTest, CountsWideCharactersTwice) {
  EXPECT_EQ(DisplayWidth(""), 0);
  EXPECT_EQ(DisplayWidth("abc"), 3);
  EXPECT_EQ(DisplayWidth("建议书"), 6);
  EXPECT_EQ(DisplayWidth("a建b"), 4);
  EXPECT_EQ(DisplayWidth("ＡＢ"), 4);  // full-width Latin letters
  EXPECT_EQ(DisplayWidth("\xff"
                         "a"),
            2);  // a byte that is no UTF-8 takes one column
}

}  // namespace
}  // namespace tessaly::cli
