#include "workflow/processing_run.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <map>
#include <thread>

#include "presentation/failure_text.h"
#include "presentation/shown_jobs.h"
#include "tests/support/recording_ui.h"
#include "tests/support/scripted_converter.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tiny_file_system.h"
#include "text/gbk.h"
#include "text/interruption.h"
#include "text/line_file.h"
#include "text/regular_file.h"
#include "workflow/run_record.h"

namespace tessaly {
namespace {

using test::ReadFileBytes;
using test::RecordingUi;
using test::ScriptedConverter;
using test::TempDir;
using test::TinyFileSystem;

std::filesystem::path ExamplesDir() { return std::filesystem::path(std::getenv("TESSALY_SOURCE_DIR")) / "examples"; }

// A template text of kind 推荐 that passes every check.
std::string PassingText() { return ReadFileBytes(ExamplesDir() / "texts" / "智能电表通信协议建议书.txt"); }

std::string HeaderlessText() { return Gbk("国家标准项目建议书\r\n*项目名称1\r\n"); }

class ProcessingRunTest : public ::testing::Test {
 protected:
  void SetUp() override { std::filesystem::copy_file(ExamplesDir() / "branch.txt", dir.Path() / "branch.txt"); }

  // Creates a document file and lists it; returns its GBK path.
  std::string List(const std::string& utf8_name) {
    const auto path = dir.Write("docs/" + utf8_name, "doc");
    workspace.List().Insert(path);
    return PathText(path);
  }

  // Lists a proposal with its draft; the proposal converts to the given text.
  std::string ListPair(const std::string& utf8_stem, const std::string& text) {
    std::string proposal = List(utf8_stem + "建议书.doc");
    List(utf8_stem + "草案.doc");
    converter.texts[proposal] = text;
    return proposal;
  }

  RunOutcome RunIt() { return RunShown(workspace, converter, ui).Outcome(); }
  // The documents' folder holds the documents and nothing else: no template text, no lock.
  bool OnlyDocumentsBesideDocuments() const {
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path() / "docs")) {
      if (!workspace.List().Holds(entry.path())) return false;
    }
    return true;
  }
  std::filesystem::path CommandFile() const { return workspace.CommandFilePath(); }
  std::filesystem::path FileList() const { return workspace.FileListPath(); }

  TempDir dir;
  Workspace workspace{dir.Path()};
  ScriptedConverter converter;
  RecordingUi ui;
};

TEST_F(ProcessingRunTest, PairingFailureShowsAPlainBoxAndLeavesTheInformationListAlone) {
  const std::string proposal = List("A建议书.doc");
  ui.information = {"earlier"};
  EXPECT_EQ(RunIt(), RunOutcome::kStopped);
  EXPECT_EQ(ui.messages, (std::vector<test::ShownMessage>{{MessageKind::kPlain, proposal + Gbk("没有对应的草案！")}}));
  EXPECT_EQ(ui.information, std::vector<std::string>{"earlier"});
  EXPECT_EQ(converter.connects, 0);
}

TEST_F(ProcessingRunTest, EmptyListClearsTheInformationAndSaysSo) {
  ui.information = {"earlier"};
  EXPECT_EQ(RunIt(), RunOutcome::kStopped);
  EXPECT_TRUE(ui.information.empty());
  EXPECT_EQ(ui.messages.back(), (test::ShownMessage{MessageKind::kInformation, Gbk(" 没有任何文件需要处理打包!")}));
}

TEST_F(ProcessingRunTest, MissingDocumentStopsBeforeTheConverterStarts) {
  ListPair("A", PassingText());
  const std::string missing = PathText(dir.Path() / "docs" / "B建议书.doc");
  workspace.List().Insert(GbkPath(missing));
  List("B草案.doc");
  EXPECT_EQ(RunIt(), RunOutcome::kStopped);
  const std::string text = Gbk("文件不存在::") + missing;
  EXPECT_EQ(ui.information, std::vector<std::string>{text});
  EXPECT_EQ(ui.messages.back(), (test::ShownMessage{MessageKind::kError, text}));
  EXPECT_EQ(ui.progress_label, text + "...");
  EXPECT_EQ(converter.connects, 0);
}

// A document put back as a pipe after it was listed would block the conversion: the run
// stops first, saying what it is.
TEST_F(ProcessingRunTest, DocumentThatIsNoPlainFileStopsBeforeTheConverterStarts) {
  ListPair("A", PassingText());
  const std::string pipe = PathText(dir.Path() / "docs" / "B草案.doc");
  ASSERT_EQ(mkfifo(GbkPath(pipe).c_str(), 0600), 0);
  workspace.List().Insert(GbkPath(pipe));
  List("B建议书.doc");
  EXPECT_EQ(RunIt(), RunOutcome::kStopped);
  const std::string text = NotRegularText(pipe, FileKindText(FileKind::kPipe));
  EXPECT_EQ(ui.information, std::vector<std::string>{text});
  EXPECT_EQ(ui.messages.back(), (test::ShownMessage{MessageKind::kError, text}));
  EXPECT_EQ(converter.connects, 0);
}

TEST_F(ProcessingRunTest, CleanRunWritesOneStatementPerProposalInListOrder) {
  const std::string first = ListPair("A", PassingText());
  const std::string second = ListPair("B", PassingText());
  EXPECT_EQ(RunIt(), RunOutcome::kSucceeded);

  const auto lines = SplitLines(ReadFileBytes(CommandFile()));
  ASSERT_EQ(lines.size(), 2u);
  // Each draft sorts before its proposal, so the drafts hold positions 0 and 2.
  EXPECT_NE(lines[0].find("~~draft0.doc~~"), std::string::npos);
  EXPECT_NE(lines[1].find("~~draft2.doc~~"), std::string::npos);
  const auto& spellings = workspace.List().Spellings();
  EXPECT_EQ(ReadFileBytes(FileList()),
            spellings[0] + "\r\n" + spellings[1] + "\r\n" + spellings[2] + "\r\n" + spellings[3] + "\r\n");
  EXPECT_TRUE(OnlyDocumentsBesideDocuments());
  EXPECT_EQ(converter.converted, (std::vector<std::string>{first, second}));
  EXPECT_EQ(converter.connects, 1);
  EXPECT_EQ(converter.quits, 1);

  EXPECT_EQ(ui.information[0], Gbk("             数据处理,完成!"));
  EXPECT_EQ(ui.information[2], Gbk("【文件“") + first + Gbk("”】"));
  const std::size_t n = ui.information.size();
  EXPECT_EQ(ui.information[n - 2], Gbk("    OK!   数据处理,完成!"));
  EXPECT_EQ(ui.information[n - 1].substr(0, 38), std::string(37, ' ') + "2");
  EXPECT_EQ(ui.messages.back(),
            (test::ShownMessage{MessageKind::kQuestion, Gbk("数据处理,完成!　\r\r是否进行打包？ ")}));
  EXPECT_EQ(ui.state, WorkspaceState::kAnalysed);
  EXPECT_TRUE(ui.findings_offered);
  EXPECT_FALSE(ui.lines_drawn_attention);
  EXPECT_EQ(ui.gauge_max, 10);
  EXPECT_EQ(ui.gauge_history, (std::vector<int>{1, 2, 5, 6, 9, 10}));
}

TEST_F(ProcessingRunTest, FailingProposalsAreListedForCorrectionAndNoCommandFileRemains) {
  const std::string first = ListPair("A", HeaderlessText());
  const std::string second = ListPair("B", Gbk("推荐\r\n"));
  EXPECT_EQ(RunIt(), RunOutcome::kFailed);

  EXPECT_FALSE(std::filesystem::exists(CommandFile()));
  EXPECT_TRUE(std::filesystem::exists(FileList()));
  EXPECT_TRUE(OnlyDocumentsBesideDocuments());
  EXPECT_EQ(ui.information[0], Gbk("         ERROR::数据处理有错误发生!上报文档处理未完成!"));
  const std::vector<std::string> tail(ui.information.end() - 16, ui.information.end() - 1);
  const std::string rule(180, '-');
  EXPECT_EQ(tail, (std::vector<std::string>{"", "", Gbk("    ERROR::数据处理有错误发生!未完成!"), "", "", rule, rule,
                                            "", Gbk("请改正以下文件中的错误，重新进行上报文档处理："), "",
                                            "1: " + first + ";", "", "2: " + second + ";", "", ""}));
  EXPECT_EQ(ui.information.back().substr(0, 36), std::string(35, ' ') + "2");
  EXPECT_EQ(ui.messages.back(),
            (test::ShownMessage{MessageKind::kError, Gbk("数据处理有错误发生!\r\r\r 请查看【信息提示】！")}));
  EXPECT_EQ(ui.run_status, Gbk("ERR:数据处理有错误发生!未完成!"));
  EXPECT_TRUE(ui.lines_drawn_attention);
  EXPECT_EQ(ui.state, WorkspaceState::kListed);
  EXPECT_TRUE(ui.findings_offered);
}

TEST_F(ProcessingRunTest, MoreThanThirtySixFailuresAreAllListed) {
  for (int i = 0; i < 40; ++i) ListPair("D" + std::to_string(100 + i), HeaderlessText());
  EXPECT_EQ(RunIt(), RunOutcome::kFailed);
  const std::string last = PathText(dir.Path() / "docs" / "D139建议书.doc");
  EXPECT_NE(std::find(ui.information.begin(), ui.information.end(), "40: " + last + ";"), ui.information.end());
}

TEST_F(ProcessingRunTest, ConversionFailureIsReportedCountedAndTheRunGoesOn) {
  const std::string broken = ListPair("A", "");
  converter.failures[broken] = ConversionReason::kNotWordDocument;
  const std::string good = ListPair("B", PassingText());
  EXPECT_EQ(RunIt(), RunOutcome::kFailed);
  EXPECT_EQ(converter.converted, (std::vector<std::string>{broken, good}));
  EXPECT_NE(std::find(ui.information.begin(), ui.information.end(),
                      Gbk("    文档转换失败：不是 Word 97-2003 文档（.doc），或文件已损坏")),
            ui.information.end());
  EXPECT_NE(std::find(ui.information.begin(), ui.information.end(), "1: " + broken + ";"), ui.information.end());
  EXPECT_FALSE(std::filesystem::exists(CommandFile()));
}

TEST_F(ProcessingRunTest, EveryProposalIsToldOnceWithItsHeaderAndResult) {
  const std::string broken = ListPair("A", "");
  converter.failures[broken] = ConversionReason::kNotWordDocument;
  const std::string headerless = ListPair("B", HeaderlessText());
  const std::string failing = ListPair("C", Gbk("推荐\r\n"));
  const std::string good = ListPair("D", PassingText());
  EXPECT_EQ(RunIt(), RunOutcome::kFailed);
  ASSERT_EQ(ui.proposals.size(), 4u);
  EXPECT_EQ(ui.proposals[0], (test::ProcessedProposal{broken, "", std::nullopt}));
  EXPECT_EQ(ui.proposals[1].path, headerless);
  EXPECT_EQ(ui.proposals[1].result, AnalysisResult::Without(AnalysisOutcome::kHeaderRejected));
  EXPECT_EQ(ui.proposals[2].path, failing);
  EXPECT_EQ(ui.proposals[2].header, Gbk("推荐"));
  ASSERT_EQ(ui.proposals[2].result->outcome, AnalysisOutcome::kCheckFailed);
  EXPECT_FALSE(ui.proposals[2].result->notes.empty());
  EXPECT_EQ(ui.proposals[3].path, good);
  ASSERT_EQ(ui.proposals[3].result->outcome, AnalysisOutcome::kStatement);
  EXPECT_TRUE(ui.proposals[3].result->statement.starts_with("insert into t_item_Plan_temp("));
}

TEST_F(ProcessingRunTest, BrokenConversionEndsTheLoop) {
  // The note mark on an early line means the conversion lost most of the form.
  std::string text = PassingText();
  text.insert(text.find("\r\n") + 2, Gbk("[注1]\r\n"));
  const std::string broken = ListPair("A", text);
  ListPair("B", PassingText());
  EXPECT_EQ(RunIt(), RunOutcome::kFailed);
  EXPECT_EQ(converter.converted, std::vector<std::string>{broken});
  // Its text went with the run's private folder.
  EXPECT_FALSE(std::filesystem::exists(converter.text_paths[0].parent_path()));
  const std::size_t n = ui.information.size();
  EXPECT_EQ(ui.information[n - 4], Gbk("请改正以下文件中的错误，重新进行上报文档处理："));
  EXPECT_EQ(ui.information[n - 3], "");
  EXPECT_EQ(ui.information[n - 2], "");
  EXPECT_FALSE(std::filesystem::exists(CommandFile()));
}

TEST_F(ProcessingRunTest, DocumentRemovedDuringTheLoopLeavesNoCommandFile) {
  ListPair("A", PassingText());
  const std::string second = ListPair("B", PassingText());
  dir.Write("SQLCommand.SQL", "stale\r\n");
  dir.Write("AddList.Txt", "stale\r\n");
  // The second proposal disappears while the first one is converted.
  converter.while_converting = [&](const std::string&) { std::filesystem::remove(GbkPath(second)); };
  EXPECT_EQ(RunIt(), RunOutcome::kStopped);
  EXPECT_EQ(ui.messages.back(), (test::ShownMessage{MessageKind::kError, Gbk("文件不存在::") + second}));
  EXPECT_EQ(converter.quits, 1);
  EXPECT_FALSE(std::filesystem::exists(CommandFile()));
  EXPECT_FALSE(std::filesystem::exists(FileList()));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 2);  // branch.txt and docs/
}

TEST_F(ProcessingRunTest, ConverterThatCannotStartEndsTheProgramWithItsReason) {
  ListPair("A", PassingText());
  converter.can_connect = false;
  converter.start_failure = EngineFailed{"25.2", EngineFault::kPipeFailed, std::nullopt};
  EXPECT_EQ(RunIt(), RunOutcome::kProgramEnds);
  EXPECT_EQ(ui.messages.back(),
            (test::ShownMessage{MessageKind::kError, Gbk("转换程序启动失败：办公软件 25.2 独立办公进程没有应答")}));
}

// A notice of the converter's start, such as a profile folder it refused, stays in the
// list when the summary takes the first line.
TEST_F(ProcessingRunTest, TheConvertersNoticesOutliveTheSummary) {
  ListPair("A", PassingText());
  converter.notices = {ProfileRefused{"/c/profile", FolderFault::kSymbolicLink, {}}};
  EXPECT_EQ(RunIt(), RunOutcome::kSucceeded);
  ASSERT_GE(ui.information.size(), 2u);
  EXPECT_EQ(ui.information[0], Gbk("             数据处理,完成!"));
  EXPECT_EQ(ui.information[1],
            Gbk("    办公软件的配置文件夹不能使用：/c/profile 是符号链接；本次改用新建的私有配置文件夹。"));
}

TEST_F(ProcessingRunTest, TemplateTextsLieInAPrivateFolderUnderTheNamesTheRulesExpect) {
  ListPair("A", PassingText());
  ListPair("B", PassingText());
  EXPECT_EQ(RunIt(), RunOutcome::kSucceeded);

  ASSERT_EQ(converter.text_paths.size(), 2u);
  const auto scratch = converter.text_paths[0].parent_path();
  EXPECT_EQ(converter.text_paths[1].parent_path(), scratch);
  EXPECT_EQ(scratch.filename().string().rfind("tessaly-run-", 0), 0u) << scratch;
  EXPECT_FALSE(std::filesystem::exists(scratch));
  EXPECT_TRUE(OnlyDocumentsBesideDocuments());
  // The draft markers come from the template text's name as the rules see it.
  const auto lines = SplitLines(ReadFileBytes(CommandFile()));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("'~~draft0.doc~~')"), std::string::npos);
  EXPECT_NE(lines[1].find("'~~draft2.doc~~')"), std::string::npos);
}

TEST_F(ProcessingRunTest, AFolderHeldByAnotherRunIsRefusedAndLeftAlone) {
  ListPair("A", PassingText());
  dir.Write("SQLCommand.SQL", "the other run's statements\r\n");
  dir.Write("AddList.Txt", "the other run's list\r\n");
  const Workspace other(dir.Path());
  const FolderHold held = other.Hold();
  ASSERT_TRUE(held);

  EXPECT_EQ(RunIt(), RunOutcome::kBusy);
  EXPECT_EQ(ui.messages, (std::vector<test::ShownMessage>{{MessageKind::kError, BusyText(PathText(dir.Path()))}}));
  EXPECT_EQ(converter.connects, 0);
  EXPECT_EQ(ReadFileBytes(CommandFile()), "the other run's statements\r\n");
  EXPECT_EQ(ReadFileBytes(FileList()), "the other run's list\r\n");
}

TEST_F(ProcessingRunTest, TheLockFileGoesWithTheRun) {
  ListPair("A", PassingText());
  converter.while_converting = [&](const std::string&) {
    EXPECT_TRUE(std::filesystem::exists(workspace.LockFilePath()));
    EXPECT_FALSE(Workspace(dir.Path()).Hold());
  };
  EXPECT_EQ(RunIt(), RunOutcome::kSucceeded);
  EXPECT_FALSE(std::filesystem::exists(workspace.LockFilePath()));
  EXPECT_TRUE(Workspace(dir.Path()).Hold());
}

TEST_F(ProcessingRunTest, RefusedDocumentsCountAsErrors) {
  ListPair("A", PassingText());
  const auto unlistable = dir.Write("docs/B\n建议书.doc", "doc");
  const std::string refused = PathText(dir.Path() / "docs" / "B?建议书.doc");
  EXPECT_EQ(RunDocumentsShown(workspace, converter, {unlistable}, std::nullopt, ui).Outcome(), RunOutcome::kFailed);
  EXPECT_EQ(ui.messages.front().kind, MessageKind::kError);
  EXPECT_FALSE(std::filesystem::exists(CommandFile()));
  EXPECT_NE(std::find(ui.information.begin(), ui.information.end(), "1: " + refused + ";"), ui.information.end());
  EXPECT_EQ(ui.state, WorkspaceState::kListed);
}

TEST_F(ProcessingRunTest, ACleanRunLeavesTheRecordThatTiesItsResultFilesTogether) {
  ListPair("A", PassingText());
  EXPECT_EQ(RunIt(), RunOutcome::kSucceeded);
  EXPECT_EQ(ResultFilesMismatch(workspace), std::nullopt);
  const auto record = ParseMarkedRunRecord(ReadFileBytes(workspace.RunRecordPath()), RunRecordKey());
  ASSERT_TRUE(record);
  EXPECT_EQ(record->statements, 1u);
  EXPECT_EQ(record->documents, StampDocuments(workspace.List().Items()));
}

// Another user who may write the documents' folder swaps a proposal after the run read it.
TEST_F(ProcessingRunTest, TheConverterLoadsTheBytesTheRunTookWhateverHappensToTheDocument) {
  const std::string proposal = ListPair("A", PassingText());
  const std::string taken = ReadFileBytes(GbkPath(proposal));
  std::string loaded_bytes;
  // Swapped in while converting and swapped back: the run converts and records what it took.
  converter.while_converting = [&](const std::string&) {
    loaded_bytes = ReadFileBytes(GbkPath(converter.loaded.back()));
    dir.Write("docs/A建议书.doc", "another form");
    dir.Write("docs/A建议书.doc", "doc");
  };
  EXPECT_EQ(RunIt(), RunOutcome::kSucceeded);
  EXPECT_NE(converter.loaded.back(), proposal);
  EXPECT_EQ(loaded_bytes, taken);
  EXPECT_EQ(ResultFilesMismatch(workspace), std::nullopt);
  EXPECT_TRUE(OnlyDocumentsBesideDocuments());

  // Left swapped: no statement of bytes the document no longer holds.
  converter.while_converting = [&](const std::string&) { dir.Write("docs/A建议书.doc", "another form"); };
  EXPECT_EQ(RunIt(), RunOutcome::kStopped);
  const std::string changed =
      Gbk("文件 ") + proposal + Gbk(" 在上报文档处理过程中已被修改或移走，请重新进行上报文档处理！");
  EXPECT_EQ(ui.messages.back(), (test::ShownMessage{MessageKind::kError, changed}));
  EXPECT_EQ(ui.information.back(), "    ERROR::" + changed);
  EXPECT_FALSE(std::filesystem::exists(CommandFile()));
  EXPECT_FALSE(std::filesystem::exists(workspace.RunRecordPath()));
  EXPECT_EQ(ui.state, WorkspaceState::kListed);
}

// A signal during the loop: the documents so far are reported, then the run ends in order.
TEST_F(ProcessingRunTest, AnInterruptedRunListsItsFindingsAndLeavesNothing) {
  ListPair("A", PassingText());
  const std::string second = ListPair("B", PassingText());
  ListPair("C", PassingText());
  dir.Write("SQLCommand.SQL", "an earlier run's statements\r\n");
  EXPECT_EXIT(
      {
        CatchInterruptions();
        converter.while_converting = [&](const std::string& path) {
          if (path == second) raise(SIGTERM);
        };
        const RunOutcome outcome = RunIt();
        const bool orderly =
            outcome == RunOutcome::kInterrupted && converter.converted.size() == 2 && converter.quits == 1 &&
            !std::filesystem::exists(CommandFile()) && !std::filesystem::exists(FileList()) &&
            !std::filesystem::exists(converter.text_paths[0].parent_path()) &&
            std::distance(std::filesystem::directory_iterator(dir.Path()), {}) == 2 &&
            std::count(ui.information.begin(), ui.information.end(), Gbk("           OK!文件格式正确！")) == 1 &&
            ui.information.back() == Gbk("    ERROR::上报文档处理被中断(SIGTERM)，未完成!");
        std::exit(orderly ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

// The user's Cancel ends the run as a signal does, and, once the request is cleared, the
// next run goes through.
TEST_F(ProcessingRunTest, ACancelledRunEndsInOrderAndTheNextRunWorks) {
  ListPair("A", PassingText());
  const std::string second = ListPair("B", PassingText());
  ListPair("C", PassingText());
  converter.while_converting = [&](const std::string& path) {
    if (path == second) RequestInterruption();
  };
  EXPECT_EQ(RunIt(), RunOutcome::kInterrupted);
  ClearInterruptionRequest();
  EXPECT_EQ(converter.converted.size(), 2u);
  EXPECT_EQ(converter.quits, 1);
  EXPECT_FALSE(std::filesystem::exists(CommandFile()));
  EXPECT_FALSE(std::filesystem::exists(FileList()));
  EXPECT_FALSE(std::filesystem::exists(converter.text_paths[0].parent_path()));
  EXPECT_EQ(ui.information.back(), Gbk("    ERROR::上报文档处理被中断(用户取消)，未完成!"));

  converter.while_converting = nullptr;
  EXPECT_EQ(RunIt(), RunOutcome::kSucceeded);
}

// Whatever room the disk has left, the working folder ends with the complete new result
// files or none, never a half-written or temporary file, and a full disk is named.
TEST_F(ProcessingRunTest, AFullDiskNeverLeavesAHalfWrittenResult) {
  // A page (4 KB) more each time: full while writing statements, the list, the record.
  for (const int kilobytes : {8, 12, 16, 20, 24}) {
    SCOPED_TRACE(kilobytes);
    TinyFileSystem disk(dir.Path() / ("work" + std::to_string(kilobytes)), kilobytes);
    if (!disk.Mounted()) GTEST_SKIP() << "mounting a small file system needs root";
    std::filesystem::copy_file(dir.Path() / "branch.txt", disk.Path() / "branch.txt");
    Workspace work(disk.Path());
    for (const char* stem : {"A", "B", "C"}) {
      work.List().Insert(GbkPath(List(std::string(stem) + "建议书.doc")));
      work.List().Insert(GbkPath(List(std::string(stem) + "草案.doc")));
      converter.texts[PathText(dir.Path() / "docs" / (std::string(stem) + "建议书.doc"))] = PassingText();
    }
    RecordingUi disk_ui;
    const RunOutcome outcome = RunShown(work, converter, disk_ui).Outcome();

    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(disk.Path())) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    if (outcome == RunOutcome::kSucceeded) {
      EXPECT_EQ(names, (std::vector<std::string>{".tessaly-run", "AddList.Txt", "SQLCommand.SQL", "branch.txt"}));
      EXPECT_EQ(ResultFilesMismatch(work), std::nullopt);
      continue;
    }
    EXPECT_EQ(outcome, RunOutcome::kWriteFailed);
    EXPECT_EQ(std::count(names.begin(), names.end(), "SQLCommand.SQL"), 0);
    for (const auto& name : names) EXPECT_EQ(name.find(".part"), std::string::npos) << name;
    EXPECT_NE(disk_ui.information.back().find("No space left on device"), std::string::npos)
        << disk_ui.information.back();
    EXPECT_EQ(disk_ui.messages.back().kind, MessageKind::kError);
    EXPECT_NE(std::count(disk_ui.information.begin(), disk_ui.information.end(), Gbk("           OK!文件格式正确！")),
              0);
  }
}

// A converter the run makes for a further worker: it hands the work to one the test
// keeps, so that the test sees what each did once the run has ended.
class Borrowed : public DocumentConverter {
 public:
  explicit Borrowed(ScriptedConverter& lent) : lent_(lent) {}
  bool Start() override { return lent_.Start(); }
  ConverterStartFailure StartFailure() const override { return lent_.StartFailure(); }
  std::optional<ConversionProblem> ConvertDocument(const std::filesystem::path& document,
                                                   const std::filesystem::path& text) override {
    return lent_.ConvertDocument(document, text);
  }
  void Quit() override { lent_.Quit(); }
  std::vector<ConverterNotice> TakeNotices() override { return lent_.TakeNotices(); }

 private:
  ScriptedConverter& lent_;
};

// What a run showed and left in the working folder.
struct RunSeen {
  RunOutcome outcome;
  std::vector<std::string> information;  // without the last line, the time stamp
  std::vector<test::ShownMessage> messages;
  std::vector<test::ProcessedProposal> proposals;
  std::map<std::string, std::string> files;
  bool operator==(const RunSeen&) const = default;
};

class RunOnSeveralConvertersTest : public ProcessingRunTest {
 protected:
  // Two further converters with the first one's texts and failures, kept in `further`.
  ConversionWorkers FurtherLikeTheFirst() {
    for (auto& each : further) {
      each = ScriptedConverter();
      each.texts = converter.texts;
      each.failures = converter.failures;
    }
    made = 0;
    return {further.size() + 1, [this] { return std::make_unique<Borrowed>(further[made++]); }};
  }
  RunSeen RunAndSee(const ConversionWorkers& workers, const TextCacheSetting& text_cache = {}) {
    RecordingUi seen_ui;
    RunSeen seen{RunShown(workspace, converter, seen_ui, workers, text_cache).Outcome(),
                 seen_ui.information,
                 seen_ui.messages,
                 seen_ui.proposals,
                 {}};
    if (!seen.information.empty()) seen.information.pop_back();
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
      if (entry.is_regular_file()) seen.files[entry.path().filename()] = ReadFileBytes(entry.path());
    }
    return seen;
  }

  std::array<ScriptedConverter, 2> further;
  std::atomic<std::size_t> made = 0;
};

// However quick each converter is, the run reports and writes what it does on one. The
// further converters start once the first has converted a document; that one takes far
// longer than the first's start, so that they pay however busy the machine, and the
// first holds its second until a further one has converted one, so that the further
// ones surely take part.
TEST_F(RunOnSeveralConvertersTest, ReportsAndWritesWhatARunOnOneConverterDoes) {
  const std::string broken = ListPair("A", "");
  converter.failures[broken] = ConversionReason::kNotWordDocument;
  ListPair("B", HeaderlessText());
  ListPair("C", Gbk("推荐\r\n"));
  ListPair("D", PassingText());
  ListPair("E", PassingText());
  const auto& items = workspace.List().Items();
  const std::vector<std::vector<std::filesystem::path>> batches = {items,
                                                                   {items.end() - 4, items.end()}};  // D and E: clean
  for (const auto& batch : batches) {
    workspace.List().Clear();
    for (const auto& path : batch) workspace.List().Insert(path);
    converter.while_converting = nullptr;
    const RunSeen on_one = RunAndSee({});

    std::atomic<int> converted_by_further = 0;
    auto workers = FurtherLikeTheFirst();
    for (auto& each : further) each.while_converting = [&](const std::string&) { ++converted_by_further; };
    int converted_by_first = 0;
    converter.while_converting = [&](const std::string&) {
      if (++converted_by_first == 1) std::this_thread::sleep_for(std::chrono::milliseconds(200));
      const bool second_document = converted_by_first == 2;
      for (int waited_ms = 0; second_document && converted_by_further == 0 && waited_ms < 10'000; waited_ms += 10) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
    };
    EXPECT_EQ(RunAndSee(workers), on_one);
    EXPECT_GT(converted_by_further, 0);
    for (const auto& each : further) EXPECT_EQ(each.quits, each.connects);
  }
}

// A converter started before the run (the window's, kept warm) says what its start took:
// the run weighs further converters against that, not against its own short wait, so a
// batch one converter finishes sooner than a start gets no further one.
TEST_F(RunOnSeveralConvertersTest, FurtherConvertersAreWeighedAgainstTheStartOfAConverterStartedBefore) {
  ListPair("D", PassingText());
  ListPair("E", PassingText());
  const RunSeen on_one = RunAndSee({});
  const std::vector<std::pair<std::chrono::steady_clock::duration, std::size_t>> cases = {
      {std::chrono::hours(1), 0},  // a start far longer than the batch: none made
      {{}, 2},                     // a start that took nothing: they start at once
  };
  for (const auto& [start_cost, further_made] : cases) {
    converter.start_cost = start_cost;
    EXPECT_EQ(RunAndSee(FurtherLikeTheFirst()), on_one);
    EXPECT_EQ(made, further_made);
  }
}

// A signal while the further converters work ends the run as it ends a run on one: the
// findings so far, no result files, no template text, and every converter quit.
TEST_F(RunOnSeveralConvertersTest, ASignalEndsTheRunAndEveryConverter) {
  for (const char* stem : {"A", "B", "C", "D", "E"}) ListPair(stem, PassingText());
  EXPECT_EXIT(
      {
        CatchInterruptions();
        const auto workers = FurtherLikeTheFirst();
        for (auto& each : further) each.while_converting = [](const std::string&) { raise(SIGTERM); };
        // After its first document, which lets the further ones start, the first converter
        // waits for the signal, as a helper's conversion is cut short by it.
        int converted_by_first = 0;
        converter.while_converting = [&](const std::string&) {
          const bool waits = ++converted_by_first > 1;
          for (int waited_ms = 0; waits && InterruptionSignal() == 0 && waited_ms < 10'000; waited_ms += 10) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
          }
        };
        const RunOutcome outcome = RunShown(workspace, converter, ui, workers).Outcome();
        const auto text_paths = further[0].text_paths.empty() ? further[1].text_paths : further[0].text_paths;
        const bool orderly = outcome == RunOutcome::kInterrupted && converter.quits == 1 &&
                             further[0].quits == further[0].connects && further[1].quits == further[1].connects &&
                             !text_paths.empty() && !std::filesystem::exists(text_paths[0].parent_path()) &&
                             !std::filesystem::exists(CommandFile()) && !std::filesystem::exists(FileList()) &&
                             ui.information.back() == Gbk("    ERROR::上报文档处理被中断(SIGTERM)，未完成!");
        std::exit(orderly ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

// Runs that keep the template texts in a cache folder of the test's own.
class RunWithTextCacheTest : public RunOnSeveralConvertersTest {
 protected:
  void SetUp() override {
    RunOnSeveralConvertersTest::SetUp();
    converter.text_version = "office 7.4\nfonts a";
  }
  // A proposal that does not convert, one whose header is refused, one that fails its
  // check, two that give statements; each document with a content of its own, as real
  // ones have, for the cache knows a text by its document's content.
  void ListEveryOutcome() {
    broken = ListPair("A", "");
    converter.failures[broken] = ConversionReason::kNotWordDocument;
    ListPair("B", HeaderlessText());
    ListPair("C", Gbk("推荐\r\n"));
    ListPair("D", PassingText());
    ListPair("E", PassingText());
    for (const auto& path : workspace.List().Items()) Rewrite(path, PathText(path));
  }
  static void Rewrite(const std::filesystem::path& document, const std::string& content) {
    std::ofstream(document, std::ios::binary | std::ios::trunc) << content;
  }
  void Relist(const std::vector<std::filesystem::path>& batch) {
    workspace.List().Clear();
    for (const auto& path : batch) workspace.List().Insert(path);
  }
  TextCacheSetting Cache() const { return {PrivateFolderPath{dir.Path(), "cache/texts"}, kTextCacheBytes}; }
  std::filesystem::path CacheFolder() const { return dir.Path() / "cache/texts"; }
  // The documents converted since the last call.
  std::vector<std::string> Converted() { return std::exchange(converter.converted, {}); }

  std::string broken;
};

// What a run found kept is what it would have converted: it shows, reports and writes
// the same, on one converter and on several. Only the text that did not convert is
// tried again.
TEST_F(RunWithTextCacheTest, ReportsAndWritesWhatARunThatConvertsEverythingDoes) {
  ListEveryOutcome();
  const auto items = workspace.List().Items();
  const std::vector<std::vector<std::filesystem::path>> batches = {items,
                                                                   {items.end() - 4, items.end()}};  // D and E: clean
  for (const auto& batch : batches) {
    Relist(batch);
    const RunSeen converting = RunAndSee({});
    EXPECT_EQ(RunAndSee({}, Cache()), converting);
    Converted();
    EXPECT_EQ(RunAndSee({}, Cache()), converting);
    EXPECT_EQ(RunAndSee(FurtherLikeTheFirst(), Cache()), converting);
    const auto again = Converted();
    EXPECT_EQ(std::count(again.begin(), again.end(), broken), static_cast<long>(again.size()));
  }
}

TEST_F(RunWithTextCacheTest, ARunThatFindsEveryTextStartsNoConverter) {
  ListPair("D", PassingText());
  ListPair("E", PassingText());
  for (const auto& path : workspace.List().Items()) Rewrite(path, PathText(path));
  ASSERT_EQ(RunAndSee({}, Cache()).outcome, RunOutcome::kSucceeded);
  ASSERT_EQ(converter.connects, 1);
  // Not even a converter that cannot start keeps it from its results.
  converter.can_connect = false;
  Converted();
  EXPECT_EQ(RunAndSee({}, Cache()).outcome, RunOutcome::kSucceeded);
  EXPECT_EQ(converter.connects, 1);
  EXPECT_EQ(Converted(), std::vector<std::string>{});
}

// The office, the helper or the fonts changed (each in the converter's text version), a
// damaged entry, the document itself changed: the proposal is converted again, and the
// results are those of a run that converts everything.
TEST_F(RunWithTextCacheTest, AnythingThatShapesTheTextChangedConvertsAgain) {
  const std::string proposal = ListPair("D", PassingText());
  for (const auto& path : workspace.List().Items()) Rewrite(path, PathText(path));
  const std::vector<std::pair<const char*, std::function<void()>>> changes = {
      {"office release", [&] { converter.text_version = "office 25.2\nfonts a"; }},
      {"font set", [&] { converter.text_version = "office 7.4\nfonts b"; }},
      {"helper", [&] { converter.text_version = "office 7.4\nhelper 2\nfonts a"; }},
      {"damaged entry",
       [&] {
         for (const auto& entry : std::filesystem::directory_iterator(CacheFolder())) {
           std::ofstream(entry.path(), std::ios::binary | std::ios::app) << "x";
         }
       }},
      {"document", [&] { Rewrite(GbkPath(proposal), "changed"); }},
  };
  for (const auto& [change, apply] : changes) {
    SCOPED_TRACE(change);
    std::filesystem::remove_all(CacheFolder());
    converter.text_version = "office 7.4\nfonts a";
    const RunSeen converting = RunAndSee({});
    ASSERT_EQ(RunAndSee({}, Cache()), converting);
    apply();
    Converted();
    RunSeen seen = RunAndSee({}, Cache());
    EXPECT_EQ(Converted(), std::vector<std::string>{proposal});
    EXPECT_EQ(seen.files, RunAndSee({}).files);
  }
}

// The information list without the one notice of the text cache, which must be there;
// before the first document it comes with the blank line that opens the list.
std::vector<std::string> WithoutCacheNotice(std::vector<std::string> information) {
  const auto notice =
      std::ranges::find_if(information, [](const std::string& line) { return line.starts_with(Gbk("    文本缓存")); });
  EXPECT_NE(notice, information.end());
  if (notice == information.end()) return information;
  EXPECT_EQ(std::count_if(notice + 1, information.end(),
                          [](const std::string& line) { return line.starts_with(Gbk("    文本缓存")); }),
            0);
  const bool opens_the_list = notice == information.begin() + 1;
  information.erase(notice, notice + (opens_the_list ? 2 : 1));
  return information;
}

// A cache folder the run cannot use is told once, and everything else is as without it.
TEST_F(RunWithTextCacheTest, AnUnusableCacheIsToldOnceAndChangesNothingElse) {
  ListEveryOutcome();
  const std::vector<std::pair<const char*, std::function<bool()>>> spoilers = {
      {"others may write in it",
       [&] {
         std::filesystem::create_directories(CacheFolder());
         std::filesystem::permissions(CacheFolder(), std::filesystem::perms::all);
         return true;
       }},
      {"a file in its place",
       [&] {
         dir.Write("cache/texts", "");
         return true;
       }},
      {"not writable",
       [&] {
         std::filesystem::create_directories(CacheFolder());
         std::filesystem::permissions(CacheFolder(),
                                      std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
         return geteuid() != 0;  // root writes anyway
       }},
      {"damaged entries",
       [&] {
         RunAndSee({}, Cache());
         for (const auto& entry : std::filesystem::directory_iterator(CacheFolder())) {
           std::filesystem::resize_file(entry.path(), 10);
         }
         return true;
       }},
  };
  const RunSeen converting = RunAndSee({});
  for (const auto& [spoiler, spoil] : spoilers) {
    SCOPED_TRACE(spoiler);
    std::filesystem::remove_all(dir.Path() / "cache");
    if (!spoil()) continue;
    RunSeen seen = RunAndSee({}, Cache());
    seen.information = WithoutCacheNotice(seen.information);
    EXPECT_EQ(seen, converting);
    std::filesystem::permissions(dir.Path() / "cache", std::filesystem::perms::owner_all);
    if (std::filesystem::is_directory(CacheFolder())) {
      std::filesystem::permissions(CacheFolder(), std::filesystem::perms::owner_all);
    }
  }
}

// A full disk under the cache: told once, and the texts that do not fit are only converted again next time.
TEST_F(RunWithTextCacheTest, AFullCacheDiskIsToldOnceAndChangesNothingElse) {
  ListEveryOutcome();
  const TinyFileSystem disk(dir.Path() / "cache", 8);
  if (!disk.Mounted()) GTEST_SKIP() << "mounting a small file system needs root";
  dir.Write("cache/filler", std::string(std::size_t{6} * 1024, 'x'));
  const RunSeen converting = RunAndSee({});
  RunSeen seen = RunAndSee({}, Cache());
  seen.information = WithoutCacheNotice(seen.information);
  EXPECT_EQ(seen, converting);
}

}  // namespace
}  // namespace tessaly
