/*
 * Checks what the presenter shows when packing ends and when a run stops early. Each case hands a
 * report to a Presenter writing to a fresh RecordingUi, then compares the box, the folder state,
 * the information lines or the progress label that it recorded. Expected texts are UTF-8, so the
 * recorded code page 936 text is converted before it is compared.
 */
#include "presentation/presenter.h"

#include <gtest/gtest.h>

#include <system_error>

#include "tests/support/recording_ui.h"
#include "text/gbk.h"

namespace tessaly {
namespace {

using test::RecordingUi;
using test::ShownMessage;

std::string Utf8(const std::string& gbk) { return GbkToUtf8Lossy(gbk); }

// How each way packing ends shows: its one box and, where the list must be processed
// again, the folder's state.
TEST(PresenterPackEnded, EachEndShowsItsBox) {
  const std::error_code full = std::make_error_code(std::errc::no_space_on_device);
  // The same failure kind reads differently by the ending that wraps it: kNotRegularFile inside
  // PackRefused names the document in one sentence, while inside PackFailed it follows the "文件:"
  // heading. The mismatch row puts its counts 2 and 1 into the text as 2 proposals and 1
  // statement. An empty report stands for a cancelled packing and shows no box.
  const struct {
    const char* what;
    PackReport report;
    const char* box;  // UTF-8; null for none
    // Nullopt means that the presenter must leave the folder state untouched, which differs from
    // setting it to any particular value.
    std::optional<WorkspaceState> state;
  } cases[] = {
      {"packed", {Packed{"/w/上传文件.zip"}}, "打包完成!\r\r文件为：/w/上传文件.zip", WorkspaceState::kEmpty},
      {"cancelled", {}, nullptr, std::nullopt},
      {"busy",
       {PackBusy{{FailureKind::kBusyFolder, "/w", {}, {}}}},
       "工作文件夹：\r\r/w\r\r正被另一个 Tessaly 程序使用（上报文档处理或文件打包）。\r\r请等它结束后再试!",
       std::nullopt},
      {"not analysed",
       {PackRefused{{FailureKind::kNotAnalysed, {}, {}, {}}}},
       "请先进行文档分析！\r\r",
       WorkspaceState::kListed},
      {"document missing",
       {PackRefused{{FailureKind::kMissingDocument, "/d/a.doc", {}, {}}}},
       "文件:\r\r/d/a.doc\r\r不存在。\r\r文件打包没有完成",
       std::nullopt},
      {"document no plain file",
       {PackRefused{{FailureKind::kNotRegularFile, "/d/a.doc", Gbk("文件夹"), {}}}},
       "不是普通文件：/d/a.doc（文件夹）\r\r文件打包没有完成",
       std::nullopt},
      {"document changed",
       {PackRefused{
           {FailureKind::kDocumentChanged, {}, {}, {}, ResultMismatch{MismatchKind::kCountsDiffer, {}, {}, 2, 1}}}},
       "建议书 2 份，SQLCommand.SQL 中的语句 1 条，数目不符，请重新进行上报文档处理！\r\r文件打包没有完成",
       WorkspaceState::kListed},
      {"disk full",
       {PackFailed{{FailureKind::kFileIo, "/w/x.zip", {}, full}}},
       "文件:\r\r/w/x.zip\r\rNo space left on device\r\r文件打包没有完成",
       std::nullopt},
      {"member swapped for a folder",
       {PackFailed{{FailureKind::kNotRegularFile, "/d/a.doc", Gbk("文件夹"), {}}}},
       "文件:\r\r/d/a.doc\r\r不是普通文件（文件夹）\r\r文件打包没有完成",
       std::nullopt},
      {"interrupted",
       {PackInterrupted{{FailureKind::kInterrupted, {}, "SIGINT", {}}}},
       "文件打包被中断(SIGINT)，未完成!",
       std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new interface for each row keeps a box or state from an earlier row out of the comparison.
    RecordingUi ui;
    Presenter(ui).PackEnded(c.report);
    if (c.box == nullptr) {
      EXPECT_TRUE(ui.messages.empty());
    } else {
      // The text of the first box is read next, so a missing box has to stop the test here. The
      // exact count also catches a second box.
      ASSERT_EQ(ui.messages.size(), 1u);
      EXPECT_EQ(Utf8(ui.messages[0].text), c.box);
    }
    EXPECT_EQ(ui.state, c.state);
  }
}

// A run that stops before any summary shows one box; a missing document also names
// itself under the list, and in the list when the run checked the documents first.
TEST(PresenterRunEnded, AStoppedRunShowsOneBox) {
  // The two rows for a missing document carry the same failure and differ only in stage, so the
  // extra list line depends on the stage, while the box and the label do not. The label adds "..."
  // to the words of the box. For the command file the box gives fixed words, and the path with the
  // system error goes into the list instead.
  const struct {
    const char* what;
    RunStage stage;
    Failure failure;
    ShownMessage box;                // UTF-8
    std::vector<std::string> lines;  // UTF-8
    std::string label;               // UTF-8
  } cases[] = {
      {"unpaired",
       RunStage::kStarting,
       {FailureKind::kUnpaired, "/x/A.doc", {}, {}, PairingProblem{PairingFault::kNotNamed, "/x/A.doc"}},
       {MessageKind::kPlain, "/x/A.doc文件不符合建议书或草案的命名规范——文件名称必须以草案或建议书结尾！"},
       {},
       ""},
      {"nothing listed",
       RunStage::kStarting,
       {FailureKind::kNothingListed, {}, {}, {}},
       {MessageKind::kInformation, " 没有任何文件需要处理打包!"},
       {},
       ""},
      {"missing before the start",
       RunStage::kCheckingDocuments,
       {FailureKind::kMissingDocument, "/d/a.doc", {}, {}},
       {MessageKind::kError, "文件不存在::/d/a.doc"},
       {"文件不存在::/d/a.doc"},
       "文件不存在::/d/a.doc..."},
      {"missing while converting",
       RunStage::kConverting,
       {FailureKind::kMissingDocument, "/d/a.doc", {}, {}},
       {MessageKind::kError, "文件不存在::/d/a.doc"},
       {},
       "文件不存在::/d/a.doc..."},
      {"command file",
       RunStage::kStarting,
       {FailureKind::kCommandFile, "/w/SQLCommand.SQL", {}, std::make_error_code(std::errc::permission_denied)},
       {MessageKind::kError, " 创建SQL命令行文件SQLCommand.SQL时发生I/O错误,请重新启动应用程序再试!"},
       {"    /w/SQLCommand.SQL: Permission denied"},
       ""},
      {"archive refused",
       RunStage::kStarting,
       {FailureKind::kArchiveNotZip, "/w/上传文件.zip", {}, {}},
       {MessageKind::kError, "文件：\r\r/w/上传文件.zip\r\r已存在，且不是zip压缩文件，不能用作上传文件，请另选文件名!"},
       {},
       ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Only the stage and the ending are set; the rest of the report keeps its defaults, as for a
    // run that stopped before it had results.
    RunReport report;
    report.stage = c.stage;
    report.ending = RunStopped{c.failure};
    RecordingUi ui;
    Presenter(ui).Ended(report);
    ASSERT_EQ(ui.messages.size(), 1u);
    // Kind and text are compared one by one because the expected box holds UTF-8 here and the
    // recorded one code page 936, so comparing them whole would fail.
    EXPECT_EQ(ui.messages[0].kind, c.box.kind);
    EXPECT_EQ(Utf8(ui.messages[0].text), c.box.text);
    std::vector<std::string> lines;
    lines.reserve(ui.information.size());
    for (const auto& line : ui.information) lines.push_back(Utf8(line));
    EXPECT_EQ(lines, c.lines);
    EXPECT_EQ(Utf8(ui.progress_label), c.label);
  }
}

}  // namespace
}  // namespace tessaly
