#include "workflow/upload_package.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>

#include "packaging/zip_files.h"
#include "presentation/failure_text.h"
#include "presentation/shown_jobs.h"
#include "tests/support/gbk_path.h"
#include "tests/support/recorded_run.h"
#include "tests/support/recording_ui.h"
#include "tests/support/temp_dir.h"
#include "tests/support/zip_reader.h"
#include "text/gbk.h"
#include "text/interruption.h"
#include "text/regular_file.h"
#include "workflow/run_record.h"

namespace tessaly {
namespace {

using test::MemberNames;
using test::ReadArchive;
using test::ReadFileBytes;
using test::RecordingUi;
using test::ShownMessage;
using test::TempDir;

std::vector<std::filesystem::path> FolderEntries(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> entries;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) entries.push_back(entry.path().filename());
  std::sort(entries.begin(), entries.end());
  return entries;
}

class PackingTest : public ::testing::Test {
 protected:
  PackingTest() { std::filesystem::create_directory(WorkDir()); }

  std::filesystem::path WorkDir() const { return dir.Path() / "work"; }

  // Writes a document below the test folder and adds it to the list; returns its listed path.
  std::string AddDocument(const std::string& relative) { return List(dir.Write(relative, "content of " + relative)); }
  std::string List(const std::filesystem::path& document) {
    workspace.List().Insert(document);
    return test::GbkPathOf(document);
  }

  // What a run without errors leaves behind.
  void Analyse() { command_file = test::RecordRun(workspace); }

  // The dialog's answer for a path below the test folder; its folder is created.
  std::string ArchivePath(const std::string& relative) {
    const auto path = dir.Path() / relative;
    std::filesystem::create_directories(path.parent_path());
    return test::GbkPathOf(path);
  }

  // The listed path of a test file without the leading "/", as a full-path member name.
  std::string FullPathName(const std::string& relative) const {
    return test::GbkPathOf(dir.Path() / relative).substr(1);
  }

  // Replaces the statements and writes a record that fits them, unmarked or marked with `key`.
  void ForgeStatements(const std::optional<std::string>& key) {
    const std::string forged = "INSERT INTO t_item_Plan_temp VALUES ('forged');\r\n";
    dir.Write("work/SQLCommand.SQL", forged);
    const std::string list = ReadFileBytes(WorkDir() / "AddList.Txt");
    const RunRecord record{1, ContentDigest::Of(forged), ContentDigest::Of(list),
                           StampDocuments(workspace.List().Items())};
    dir.Write("work/.tessaly-run", key ? MarkedRunRecord(record, *key) : FormatRunRecord(record));
  }

  void ExpectNothingChanged(const std::vector<std::filesystem::path>& items) const {
    EXPECT_EQ(workspace.List().Items(), items);
    EXPECT_TRUE(workspace.ResultFilesExist());
    EXPECT_FALSE(ui.state.has_value());
    EXPECT_TRUE(ui.gauge_history.empty());
  }

  TempDir dir;
  Workspace workspace{WorkDir()};
  RecordingUi ui;
  std::string command_file;  // as the last run wrote it
};

struct MemberNameCase {
  const char* what;
  std::vector<std::string> documents;  // below the test folder, listed in this order
  std::vector<std::string> expected;   // member names before sqlcommand.sql; "/" marks a full path
};

TEST_F(PackingTest, MembersAreNamedByTheirListPositions) {
  const MemberNameCase cases[] = {
      {"draft at 0, proposal at 1", {"a/标准草案.doc", "b/标准建议书.doc"}, {"draft0.doc", "标准建议书.doc"}},
      {"draft at 4 after one other draft",
       {"a/甲建议书.doc", "b/乙建议书.doc", "c/甲草案.doc", "d/丙建议书.doc", "e/乙草案.doc"},
       {"甲建议书.doc", "乙建议书.doc", "draft2.doc", "丙建议书.doc", "draft4.doc"}},
      {"same proposal name twice", {"a/同名建议书.doc", "b/同名建议书.doc"}, {"同名建议书.doc", "/b/同名建议书.doc"}},
      {"upper-case ending is a draft", {"a/标准建议书.DOC", "b/标准建议书.doc"}, {"draft0.doc", "标准建议书.doc"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir case_dir;
    Workspace case_workspace(case_dir.Path());
    std::vector<std::string> expected_names;
    std::vector<std::string> expected_contents;
    for (std::size_t i = 0; i < c.documents.size(); ++i) {
      const auto document = case_dir.Write(c.documents[i], "content " + std::to_string(i));
      case_workspace.List().Insert(document);
      const bool full_path = c.expected[i].front() == '/';
      expected_names.push_back(full_path ? test::GbkPathOf(case_dir.Path() / c.expected[i].substr(1)).substr(1)
                                         : Gbk(c.expected[i]));
      expected_contents.push_back("content " + std::to_string(i));
    }
    expected_names.push_back("sqlcommand.sql");
    expected_contents.push_back(test::RecordRun(case_workspace));
    RecordingUi case_ui;
    case_ui.archive_paths = {test::GbkPathOf(case_dir.Path() / "上传文件.zip")};

    ASSERT_EQ(PackShown(case_workspace, case_ui).Outcome(), PackOutcome::kPacked);

    const auto read = ReadArchive(case_dir.Path() / "上传文件.zip");
    std::vector<std::string> names, contents;
    for (const auto& member : read) {
      names.push_back(member.raw_name);
      contents.push_back(member.content);
    }
    EXPECT_EQ(names, expected_names);
    EXPECT_EQ(contents, expected_contents);
  }
}

TEST_F(PackingTest, PackingResetsTheWorkingState) {
  AddDocument("docs/标准草案.doc");
  AddDocument("docs/标准建议书.doc");
  Analyse();
  ui.information = {"earlier line"};
  const std::string archive = ArchivePath("上传文件.zip");
  ui.archive_paths = {archive};

  ASSERT_EQ(PackShown(workspace, ui).Outcome(), PackOutcome::kPacked);

  EXPECT_TRUE(workspace.List().Empty());
  EXPECT_FALSE(std::filesystem::exists(WorkDir() / "SQLCommand.SQL"));
  EXPECT_FALSE(std::filesystem::exists(WorkDir() / "AddList.Txt"));
  EXPECT_EQ(ui.state, WorkspaceState::kEmpty);
  EXPECT_EQ(ui.messages, (std::vector<ShownMessage>{{MessageKind::kPlain, Gbk("打包完成!\r\r文件为：") + archive}}));
  EXPECT_EQ(ui.gauge_history, std::vector<int>{0});
  EXPECT_TRUE(ui.document_count.empty() && ui.status_history.empty());  // the document count keeps its text
  EXPECT_EQ(ui.information, std::vector<std::string>{"earlier line"});
  EXPECT_EQ(MemberNames(GbkPath(archive)),
            (std::vector<std::string>{"draft0.doc", Gbk("标准建议书.doc"), "sqlcommand.sql"}));
}

TEST_F(PackingTest, AsksAgainUntilThePathNamesUploadFile) {
  AddDocument("docs/标准建议书.doc");
  Analyse();
  const std::string in_named_folder = ArchivePath("上传文件/batch.zip");
  ui.archive_paths = {ArchivePath("batch.zip"), ArchivePath("out/上传.zip"), in_named_folder};

  ASSERT_EQ(PackShown(workspace, ui).Outcome(), PackOutcome::kPacked);

  EXPECT_TRUE(ui.archive_paths.empty());
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "batch.zip"));
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "out/上传.zip"));
  EXPECT_EQ(MemberNames(GbkPath(in_named_folder)), (std::vector<std::string>{Gbk("标准建议书.doc"), "sqlcommand.sql"}));
  EXPECT_EQ(ui.messages.size(), 1u);  // only the completion, no complaint about the names
}

TEST_F(PackingTest, CancellingTheDialogAtAnyShowingChangesNothing) {
  AddDocument("docs/标准建议书.doc");
  Analyse();
  const auto items = workspace.List().Items();
  const std::vector<std::vector<std::optional<std::string>>> answer_sets = {
      {std::nullopt},
      {ArchivePath("a.zip"), std::nullopt},
      {ArchivePath("a.zip"), ArchivePath("b.zip"), std::nullopt},
  };
  for (const auto& answers : answer_sets) {
    SCOPED_TRACE(answers.size());
    ui.archive_paths.assign(answers.begin(), answers.end());

    EXPECT_EQ(PackShown(workspace, ui).Outcome(), PackOutcome::kNotPacked);

    EXPECT_TRUE(ui.archive_paths.empty());
    EXPECT_TRUE(ui.messages.empty());
    ExpectNothingChanged(items);
  }
  EXPECT_EQ(FolderEntries(dir.Path()), (std::vector<std::filesystem::path>{"docs", "work"}));
}

TEST_F(PackingTest, MissingResultFileAsksForAnAnalysis) {
  for (const char* missing : {"AddList.Txt", "SQLCommand.SQL"}) {
    SCOPED_TRACE(missing);
    AddDocument("docs/标准建议书.doc");
    Analyse();
    std::filesystem::remove(WorkDir() / missing);
    RecordingUi fresh_ui;
    fresh_ui.archive_paths = {ArchivePath("上传文件.zip")};

    EXPECT_EQ(PackShown(workspace, fresh_ui).Outcome(), PackOutcome::kNotPacked);

    EXPECT_EQ(fresh_ui.messages, (std::vector<ShownMessage>{{MessageKind::kError, Gbk("请先进行文档分析！\r\r")}}));
    EXPECT_EQ(fresh_ui.state, WorkspaceState::kListed);
    EXPECT_EQ(fresh_ui.archive_paths.size(), 1u);  // the dialog was not shown
    EXPECT_EQ(std::filesystem::exists(WorkDir() / "AddList.Txt"), std::string(missing) != "AddList.Txt");
    EXPECT_EQ(workspace.List().Size(), 1u);
  }
}

// A document gone since the run, or put back as something that is no plain file (a link
// could lead anywhere, a pipe would block, a device never end), stops packing at once.
TEST_F(PackingTest, MissingDocumentStopsBeforeTheDialog) {
  AddDocument("docs/a建议书.doc");
  const std::string swapped = AddDocument("docs/b草案.doc");
  AddDocument("docs/c草案.doc");
  Analyse();
  const auto items = workspace.List().Items();
  const auto path = GbkPath(swapped);
  const std::string not_packed = Gbk("\r\r文件打包没有完成");
  const struct {
    const char* what;
    std::function<void()> swap;
    std::string message;
  } cases[] = {
      {"gone", [] {}, Gbk("文件:\r\r") + swapped + Gbk("\r\r不存在。") + not_packed},
      {"a folder", [&] { std::filesystem::create_directory(path); },
       NotRegularText(swapped, FileKindText(FileKind::kFolder)) + not_packed},
      {"a pipe", [&] { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); },
       NotRegularText(swapped, FileKindText(FileKind::kPipe)) + not_packed},
      {"a link to a device", [&] { std::filesystem::create_symlink("/dev/zero", path); },
       NotRegularText(swapped, FileKindText(FileKind::kSymbolicLink)) + not_packed},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(path);
    c.swap();
    ui.messages.clear();
    ui.archive_paths = {ArchivePath("上传文件.zip")};

    EXPECT_EQ(PackShown(workspace, ui).Outcome(), PackOutcome::kNotPacked);

    EXPECT_EQ(ui.messages, (std::vector<ShownMessage>{{MessageKind::kError, c.message}}));
    EXPECT_EQ(ui.archive_paths.size(), 1u);
    ExpectNothingChanged(items);
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "上传文件.zip"));
  }
}

// Each document is read from where it lies: files in the archive folder that share a
// member's name are neither overwritten nor deleted, and nothing is left behind.
TEST_F(PackingTest, FilesInTheArchiveFolderAreUntouched) {
  const std::string draft = AddDocument("docs/标准草案.doc");
  AddDocument("upload/标准建议书.doc");
  Analyse();
  dir.Write("upload/draft0.doc", "the user's own draft0.doc");
  dir.Write("upload/sqlcommand.sql", "the user's own sqlcommand.sql");
  ui.archive_paths = {ArchivePath("upload/上传文件.zip")};

  ASSERT_EQ(PackShown(workspace, ui).Outcome(), PackOutcome::kPacked);

  EXPECT_EQ(FolderEntries(dir.Path() / "upload"),
            (std::vector<std::filesystem::path>{"draft0.doc", "sqlcommand.sql", "上传文件.zip", "标准建议书.doc"}));
  EXPECT_EQ(ReadFileBytes(dir.Path() / "upload/draft0.doc"), "the user's own draft0.doc");
  EXPECT_EQ(ReadFileBytes(dir.Path() / "upload/sqlcommand.sql"), "the user's own sqlcommand.sql");
  EXPECT_EQ(ReadFileBytes(dir.Path() / "upload/标准建议书.doc"), "content of upload/标准建议书.doc");
  EXPECT_TRUE(std::filesystem::exists(GbkPath(draft)));
  const auto read = ReadArchive(dir.Path() / "upload/上传文件.zip");
  ASSERT_EQ(read.size(), 3u);
  EXPECT_EQ(read[0].content, "content of docs/标准草案.doc");
  EXPECT_EQ(read[1].content, "content of upload/标准建议书.doc");
  EXPECT_EQ(read[2].content, command_file);
}

TEST_F(PackingTest, FailedArchiveIsReportedAndChangesNothing) {
  // A document that is no plain file stops packing before this (MissingDocumentStopsBeforeTheDialog).
  AddDocument("docs/a建议书.doc");
  AddDocument("docs/b草案.doc");
  Analyse();
  const auto items = workspace.List().Items();
  dir.Write("plain-file", "");
  const std::string missing_folder = test::GbkPathOf(dir.Path() / "missing/上传文件.zip");
  const std::string file_as_folder = test::GbkPathOf(dir.Path() / "plain-file/上传文件.zip");
  const struct {
    const char* what;
    std::string archive;
    std::string reason;  // file and reason as the error box names them
  } cases[] = {
      {"missing folder", missing_folder, missing_folder + "\r\r" + Gbk("无法写入: No such file or directory")},
      {"folder is a file", file_as_folder, file_as_folder + "\r\r" + Gbk("无法写入: Not a directory")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ui.messages.clear();
    ui.archive_paths = {c.archive};

    EXPECT_EQ(PackShown(workspace, ui).Outcome(), PackOutcome::kFailed);

    EXPECT_EQ(
        ui.messages,
        (std::vector<ShownMessage>{{MessageKind::kError, Gbk("文件:\r\r") + c.reason + Gbk("\r\r文件打包没有完成")}}));
    ExpectNothingChanged(items);
  }
  EXPECT_EQ(FolderEntries(dir.Path()), (std::vector<std::filesystem::path>{"docs", "plain-file", "work"}));
}

// The archive never replaces an input or any file that is no zip archive: each such path
// gets an error box, and the dialog comes again. (The files of the working folder are
// refused the same way; the command line's tests show it.)
TEST_F(PackingTest, RefusesArchivePathsThatAreNoEarlierArchive) {
  const std::string proposal = AddDocument("上传文件/标准建议书.doc");
  const std::string draft = AddDocument("上传文件/标准草案.doc");
  Analyse();
  dir.Write("上传文件/notes.txt", "the user's notes");
  const auto notes = dir.Path() / "上传文件/notes.txt";
  ASSERT_EQ(ZipFiles(dir.Path() / "上传文件/earlier.zip", {{"draft1.doc", notes}, {"sqlcommand.sql", notes}}),
            std::nullopt);
  // A Word document of today is a zip container too.
  ASSERT_EQ(ZipFiles(dir.Path() / "上传文件/报告.docx", {{"[Content_Types].xml", notes}, {"word/document.xml", notes}}),
            std::nullopt);
  const struct {
    std::string path;
    const char* reason;
  } refused[] = {
      {proposal, "是上报文件"},
      {draft, "是上报文件"},
      {ArchivePath("上传文件/别的草案.doc"), "是上报文件"},
      {ArchivePath("上传文件/notes.txt"), "已存在，且不是zip压缩文件"},
      {ArchivePath("上传文件/报告.docx"), "已存在，且不是 Tessaly 打包的上传文件"},
      {ArchivePath("上传文件"), "已存在，且不是zip压缩文件"},
  };
  std::map<std::filesystem::path, std::string> before;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.Path())) {
    if (entry.is_regular_file()) before[entry.path()] = ReadFileBytes(entry.path());
  }
  for (const auto& c : refused) ui.archive_paths.push_back(c.path);
  const std::string earlier = ArchivePath("上传文件/earlier.zip");
  ui.archive_paths.push_back(earlier);

  ASSERT_EQ(PackShown(workspace, ui).Outcome(), PackOutcome::kPacked);

  ASSERT_EQ(ui.messages.size(), std::size(refused) + 1);
  for (std::size_t i = 0; i < std::size(refused); ++i) {
    EXPECT_EQ(ui.messages[i],
              (ShownMessage{MessageKind::kError, Gbk("文件：\r\r") + refused[i].path + "\r\r" + Gbk(refused[i].reason) +
                                                     Gbk("，不能用作上传文件，请另选文件名!")}));
  }
  for (const auto& [path, bytes] : before) {
    if (path.filename() == "earlier.zip" || path.parent_path() == WorkDir()) continue;
    EXPECT_EQ(ReadFileBytes(path), bytes) << path;
  }
  // Only an earlier archive is replaced.
  EXPECT_EQ(MemberNames(GbkPath(earlier)),
            (std::vector<std::string>{"draft0.doc", Gbk("标准建议书.doc"), "sqlcommand.sql"}));
}

// Packing takes result files only together with the record of the run that wrote them,
// for the list it walked and the documents as they were.
TEST_F(PackingTest, RefusesResultFilesThatDoNotBelongTogether) {
  const struct {
    const char* what;
    std::function<void()> change;
    const char* message;  // the part of the error box that names the mismatch
  } cases[] = {
      {"no record", [this] { std::filesystem::remove(WorkDir() / ".tessaly-run"); }, "没有找到上次上报文档处理的记录"},
      {"damaged record", [this] { dir.Write("work/.tessaly-run", "tessaly run record 1\n"); },
       "上次上报文档处理的记录已损坏"},
      // Another user who may write in the working folder swaps in statements of their own
      // and a record whose every digest fits them.
      {"forged record", [this] { ForgeStatements(std::nullopt); }, "上次上报文档处理的记录没有您本人的签名"},
      {"record marked with another key", [this] { ForgeStatements(std::string(32, 'k')); },
       "上次上报文档处理的记录没有您本人的签名"},
      {"command file of another run",
       [this] { dir.Write("work/SQLCommand.SQL", "INSERT INTO t_item_Plan_temp VALUES ('other');\r\n"); },
       "SQLCommand.SQL 不是上次上报文档处理写下的文件"},
      {"list cut short", [this] { dir.Write("work/AddList.Txt", workspace.List().Spellings()[0] + "\r\n"); },
       "AddList.Txt 不是上次上报文档处理写下的文件"},
      {"list changed since", [this] { List(dir.Write("docs/其他草案.doc", "x")); },
       "文件列表与上次上报文档处理的列表不同"},
      {"document changed since", [this] { dir.Write("docs/标准草案.doc", "a changed draft"); },
       "在上报文档处理之后已被修改"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    workspace.List().Clear();
    AddDocument("docs/标准建议书.doc");
    AddDocument("docs/标准草案.doc");
    Analyse();
    c.change();
    RecordingUi fresh_ui;
    fresh_ui.archive_paths = {ArchivePath("上传文件.zip")};

    EXPECT_EQ(PackShown(workspace, fresh_ui).Outcome(), PackOutcome::kNotPacked);

    ASSERT_EQ(fresh_ui.messages.size(), 1u);
    EXPECT_EQ(fresh_ui.messages[0].kind, MessageKind::kError);
    EXPECT_NE(fresh_ui.messages[0].text.find(Gbk(c.message)), std::string::npos)
        << GbkToUtf8Lossy(fresh_ui.messages[0].text);
    EXPECT_TRUE(fresh_ui.messages[0].text.ends_with(Gbk("，请重新进行上报文档处理！\r\r文件打包没有完成")));
    EXPECT_EQ(fresh_ui.state, WorkspaceState::kListed);
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "上传文件.zip"));
  }
}

TEST_F(PackingTest, AFolderHeldByAnotherProcessIsRefused) {
  AddDocument("docs/标准建议书.doc");
  Analyse();
  const FolderHold held = Workspace(WorkDir()).Hold();
  ui.archive_paths = {ArchivePath("上传文件.zip")};

  EXPECT_EQ(PackShown(workspace, ui).Outcome(), PackOutcome::kBusy);

  EXPECT_EQ(ui.messages, (std::vector<ShownMessage>{{MessageKind::kError, BusyText(PathText(workspace.WorkDir()))}}));
  ExpectNothingChanged(workspace.List().Items());
}

// A signal while the archive is written: it says so, leaves no archive and no temporary
// file, and the analysed state stays for another try.
TEST_F(PackingTest, AnInterruptedPackSaysSoAndChangesNothing) {
  AddDocument("docs/标准建议书.doc");
  AddDocument("docs/标准草案.doc");
  Analyse();
  const auto items = workspace.List().Items();
  const std::string archive = ArchivePath("out/上传文件.zip");
  ui.archive_paths = {archive};
  EXPECT_EXIT(
      {
        CatchInterruptions();
        raise(SIGTERM);
        const bool orderly =
            PackShown(workspace, ui).Outcome() == PackOutcome::kInterrupted &&
            ui.messages ==
                (std::vector<ShownMessage>{{MessageKind::kError, Gbk("文件打包被中断(SIGTERM)，未完成!")}}) &&
            FolderEntries(GbkPath(archive).parent_path()).empty() && workspace.List().Items() == items &&
            workspace.ResultFilesExist();
        std::exit(orderly ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace tessaly
