#include "workflow/workspace.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "presentation/failure_text.h"
#include "presentation/shown_jobs.h"
#include "tests/support/recording_ui.h"
#include "tests/support/temp_dir.h"
#include "text/gbk.h"
#include "text/regular_file.h"

namespace tessaly {
namespace {

using test::ReadFileBytes;
using test::RecordingUi;
using test::TempDir;

// Adds the documents as the window does; the refused ones that count as errors, as named.
std::vector<std::string> AddShown(Workspace& workspace, const std::vector<std::filesystem::path>& documents,
                                  RecordingUi& ui) {
  std::vector<std::string> refused;
  for (const auto& document : AddDocumentsShown(workspace, documents, ui)) {
    if (document.CountsAsError()) refused.push_back(PathText(document.path));
  }
  return refused;
}

TEST(SubmissionListTest, KeepsPathsSortedIgnoringCaseAndRefusesDuplicates) {
  SubmissionList list;
  EXPECT_TRUE(list.Insert("/d/b.doc"));
  EXPECT_TRUE(list.Insert("/d/C.doc"));
  EXPECT_TRUE(list.Insert("/d/A.doc"));
  EXPECT_FALSE(list.Insert("/D/a.DOC"));
  EXPECT_EQ(list.Spellings(), (std::vector<std::string>{"/d/A.doc", "/d/b.doc", "/d/C.doc"}));
  EXPECT_TRUE(list.Holds("/d/c.doc"));
  list.Remove("/d/b.doc");
  EXPECT_EQ(list.Spellings(), (std::vector<std::string>{"/d/A.doc", "/d/C.doc"}));
}

TEST(FileNameOfTest, TakesTheTextAfterTheLastSlash) {
  EXPECT_EQ(FileNameOf("/a/b/c.doc"), "c.doc");
  EXPECT_EQ(FileNameOf("c.doc"), "c.doc");
  EXPECT_EQ(FileNameOf("/a/"), "");
}

class WorkspaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    command_file = dir.Write("SQLCommand.SQL", "x\r\n");
    list_file = dir.Write("AddList.Txt", "y\r\n");
  }
  std::filesystem::path Doc(const std::string& utf8_name) { return dir.Write("docs/" + utf8_name, "doc"); }
  std::string GbkDoc(const std::string& utf8_name) { return PathText(dir.Path() / "docs" / utf8_name); }
  std::filesystem::path Listed(const std::string& utf8_name) const { return dir.Path() / "docs" / utf8_name; }

  TempDir dir;
  Workspace workspace{dir.Path()};
  RecordingUi ui;
  std::filesystem::path command_file;
  std::filesystem::path list_file;
};

TEST_F(WorkspaceTest, AddingSortsRefusesListedOnesAndResetsTheResultFiles) {
  AddShown(workspace, {Doc("b建议书.doc"), Doc("a草案.doc")}, ui);
  AddShown(workspace, {Doc("C.doc"), dir.Path() / "docs" / "A草案.doc"}, ui);

  EXPECT_EQ(workspace.List().Spellings(),
            (std::vector<std::string>{GbkDoc("a草案.doc"), GbkDoc("b建议书.doc"), GbkDoc("C.doc")}));
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].kind, MessageKind::kError);
  EXPECT_EQ(ui.messages[0].text, Gbk("文件：\r\r") + GbkDoc("A草案.doc") + Gbk("\r\r存在于当前列表中!"));
  EXPECT_FALSE(std::filesystem::exists(command_file));
  EXPECT_FALSE(std::filesystem::exists(list_file));
  EXPECT_EQ(ui.document_count, Gbk("上报文件数：3"));
  EXPECT_EQ(ui.state, WorkspaceState::kListed);
}

TEST_F(WorkspaceTest, AddingANameCodePage936CannotSpellIsRefused) {
  AddShown(workspace, {Doc("\xF0\x9F\x98\x80建议书.doc")}, ui);
  EXPECT_TRUE(workspace.List().Empty());
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_NE(ui.messages[0].text.find(Gbk("不能加入列表")), std::string::npos);
  EXPECT_EQ(ui.state, WorkspaceState::kEmpty);
  EXPECT_EQ(ui.document_count, Gbk("上报文件数：0"));
}

// A document is a plain file: a link could be turned anywhere, a pipe would block the run
// and a device such as /dev/zero never end.
TEST_F(WorkspaceTest, WhatIsNoPlainFileIsRefusedSayingWhatItIs) {
  const auto docs = dir.Path() / "docs";
  std::filesystem::create_directories(docs / "folder建议书.doc");
  ASSERT_EQ(mkfifo((docs / "pipe建议书.doc").c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/zero", docs / "zero草案.doc");
  std::filesystem::create_symlink(Doc("plain草案.doc"), docs / "link草案.doc");
  const struct {
    const char* name;
    FileKind kind;
  } cases[] = {{"folder建议书.doc", FileKind::kFolder},
               {"link草案.doc", FileKind::kSymbolicLink},
               {"pipe建议书.doc", FileKind::kPipe},
               {"zero草案.doc", FileKind::kSymbolicLink}};
  std::vector<std::filesystem::path> given;
  std::vector<std::string> refused;
  // One box for the whole add, a line for each document.
  std::string summary = Gbk("以下 4 个文件没有加入列表：\r");
  for (const auto& c : cases) {
    given.push_back(docs / c.name);
    refused.push_back(GbkDoc(c.name));
    summary += "\r" + GbkDoc(c.name) + Gbk("：不是普通文件（") + FileKindText(c.kind) + Gbk("）");
  }
  given.push_back(docs / "plain草案.doc");
  EXPECT_EQ(AddShown(workspace, given, ui), refused);
  EXPECT_EQ(ui.messages, (std::vector<test::ShownMessage>{{MessageKind::kError, summary}}));

  // A single refusal keeps its own box.
  RecordingUi single_ui;
  AddShown(workspace, {docs / "pipe建议书.doc"}, single_ui);
  EXPECT_EQ(single_ui.messages,
            (std::vector<test::ShownMessage>{
                {MessageKind::kError,
                 NotRegularText(GbkDoc("pipe建议书.doc"), FileKindText(FileKind::kPipe)) + Gbk("，不能加入列表!")}}));
  EXPECT_EQ(workspace.List().Spellings(), std::vector<std::string>{GbkDoc("plain草案.doc")});
}

// What the run could only refuse later is refused when listed: a path where nothing is,
// and a file that is no Word document. The extension counts in any letter case.
TEST_F(WorkspaceTest, WhatIsNotThereOrNoDocumentIsRefusedWhenListed) {
  const struct {
    const char* name;
    bool made;
    const char* refusal;  // UTF-8; nullptr when listed
  } cases[] = {
      {"missing建议书.doc", false, "找不到此文件，原因：文件或文件夹不存在（ENOENT）"},
      {"notes.txt", true, "不是 Word 文档（.doc）"},
      {"a建议书.doc.bak", true, "不是 Word 文档（.doc）"},
      {"missing.txt", false, "找不到此文件，原因：文件或文件夹不存在（ENOENT）"},
      {"upper建议书.DOC", true, nullptr},
  };
  std::vector<std::filesystem::path> given;
  std::vector<std::string> refused;
  std::string summary;
  for (const auto& c : cases) {
    given.push_back(c.made ? Doc(c.name) : dir.Path() / "docs" / c.name);
    if (!c.refusal) continue;
    refused.push_back(GbkDoc(c.name));
    summary += "\r" + GbkDoc(c.name) + Gbk("：") + Gbk(c.refusal);
  }
  EXPECT_EQ(AddShown(workspace, given, ui), refused);
  EXPECT_EQ(ui.messages,
            (std::vector<test::ShownMessage>{{MessageKind::kError, Gbk("以下 4 个文件没有加入列表：\r") + summary}}));
  EXPECT_EQ(workspace.List().Spellings(), std::vector<std::string>{GbkDoc("upper建议书.DOC")});

  // A single refusal keeps its own box.
  RecordingUi single_ui;
  AddShown(workspace, {dir.Path() / "docs" / "missing建议书.doc"}, single_ui);
  EXPECT_EQ(
      single_ui.messages,
      (std::vector<test::ShownMessage>{
          {MessageKind::kError, Gbk("文件：\r\r") + GbkDoc("missing建议书.doc") +
                                    Gbk("\r\r找不到此文件，原因：文件或文件夹不存在（ENOENT），不能加入列表!")}}));
}

// The file name becomes an archive member's name, which the receiving side unpacks on
// Windows: a "\\" there is a folder, so "..\\..\\x" lands outside the target folder.
TEST_F(WorkspaceTest, NamesWindowsCannotTakeAsAPlainFileNameAreRefused) {
  const char* refused_names[] = {"..\\..\\..\\evil建议书.doc",
                                 "C:\\Windows\\x建议书.doc",
                                 "a:b草案.doc",
                                 "a*建议书.doc",
                                 "a?草案.doc",
                                 "a\"建议书.doc",
                                 "a<草案.doc",
                                 "a>建议书.doc",
                                 "a|草案.doc",
                                 "CON.建议书.doc",
                                 "lpt1.草案.doc",
                                 "Nul .建议书.doc",
                                 "x建议书.doc.",
                                 "x草案.doc "};
  for (const char* name : refused_names) {
    SCOPED_TRACE(name);
    RecordingUi fresh_ui;
    Workspace fresh(dir.Path());
    EXPECT_EQ(AddShown(fresh, {Doc(name)}, fresh_ui), std::vector<std::string>{GbkDoc(name)});
    EXPECT_TRUE(fresh.List().Empty());
    EXPECT_EQ(fresh_ui.messages,
              (std::vector<test::ShownMessage>{
                  {MessageKind::kError,
                   Gbk("文件：\r\r") + GbkDoc(name) +
                       Gbk("\r\r文件名含有 \\ / : * ? \" < > | 等字符，或不能用作 Windows 文件名，不能加入列表!")}}));
  }
  // Names that only look like a device or hold other punctuation are fine.
  EXPECT_TRUE(
      AddShown(workspace, {Doc("console建议书.doc"), Doc("COM0草案.doc"), Doc("a-b (c)建议书.doc")}, ui).empty());
  EXPECT_EQ(workspace.List().Size(), 3u);
}

// One document is listed once, whichever linked folder leads to it.
TEST_F(WorkspaceTest, ADocumentReachedThroughALinkedFolderIsAlreadyListed) {
  const auto document = Doc("a建议书.doc");
  std::filesystem::create_directory_symlink(dir.Path() / "docs", dir.Path() / "linked");
  AddShown(workspace, {document, dir.Path() / "linked" / "a建议书.doc"}, ui);
  EXPECT_EQ(workspace.List().Spellings(), std::vector<std::string>{GbkDoc("a建议书.doc")});
  EXPECT_EQ(ui.messages, (std::vector<test::ShownMessage>{
                             {MessageKind::kError, Gbk("文件：\r\r") + PathText(dir.Path() / "linked" / "a建议书.doc") +
                                                       Gbk("\r\r存在于当前列表中!")}}));
}

// A line break would split the path in AddList.Txt; any control character garbles a list.
TEST_F(WorkspaceTest, NamesWithControlCharactersAreRefusedAndNamed) {
  const struct {
    const char* what;
    std::string name;
    std::string shown;
  } cases[] = {
      {"line feed", "a\n建议书.doc", "a?建议书.doc"}, {"carriage return", "b\r草案.doc", "b?草案.doc"},
      {"tab", "c\t建议书.doc", "c?建议书.doc"},       {"escape", "d\x1B草案.doc", "d?草案.doc"},
      {"delete", "e\x7F建议书.doc", "e?建议书.doc"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RecordingUi fresh_ui;
    Workspace fresh(dir.Path());
    const auto refused = AddShown(fresh, {Doc(c.name), Doc("ok建议书.doc")}, fresh_ui);
    const std::string shown = GbkDoc(c.shown);
    EXPECT_EQ(refused, std::vector<std::string>{shown});
    ASSERT_EQ(fresh_ui.messages.size(), 1u);
    EXPECT_EQ(
        fresh_ui.messages[0],
        (test::ShownMessage{MessageKind::kError,
                            Gbk("文件：\r\r") + shown + Gbk("\r\r文件名含有换行符、制表符等控制字符，不能加入列表!")}));
    EXPECT_EQ(fresh.List().Spellings(), std::vector<std::string>{GbkDoc("ok建议书.doc")});
  }
}

TEST_F(WorkspaceTest, ChangingTheListLeavesTheResultsOfARunInAnotherProcessAlone) {
  const FolderHold held = Workspace(dir.Path()).Hold();
  ASSERT_TRUE(held);
  AddShown(workspace, {Doc("a建议书.doc")}, ui);
  EXPECT_TRUE(std::filesystem::exists(command_file));
  EXPECT_TRUE(std::filesystem::exists(list_file));
}

TEST_F(WorkspaceTest, RemovingAsksWithOneLinePerPath) {
  AddShown(workspace, {Doc("1.doc"), Doc("2.doc"), Doc("3.doc"), Doc("4.doc"), Doc("5.doc")}, ui);
  dir.Write("SQLCommand.SQL", "x");
  ui.answer_questions_yes = true;
  ASSERT_TRUE(RemoveDocumentsShown(workspace, {Listed("2.doc"), Listed("4.doc")}, ui));

  EXPECT_EQ(ui.messages.back().text,
            Gbk("是否移出以下文件： ") + "\r" + GbkDoc("2.doc") + "\r" + GbkDoc("4.doc") + " ?");
  EXPECT_EQ(workspace.List().Spellings(),
            (std::vector<std::string>{GbkDoc("1.doc"), GbkDoc("3.doc"), GbkDoc("5.doc")}));
  EXPECT_EQ(ui.document_count, Gbk("上报文件数：3"));
  EXPECT_FALSE(std::filesystem::exists(command_file));
}

TEST_F(WorkspaceTest, RemovalAnsweredNoOrWithNothingSelectedChangesNothing) {
  workspace.List().Insert(Listed("1.doc"));
  EXPECT_FALSE(RemoveDocumentsShown(workspace, {}, ui));
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_FALSE(RemoveDocumentsShown(workspace, {Listed("1.doc")}, ui));
  EXPECT_EQ(workspace.List().Size(), 1u);
  EXPECT_TRUE(std::filesystem::exists(command_file));
  EXPECT_TRUE(ui.document_count.empty() && ui.status_history.empty());
}

TEST_F(WorkspaceTest, RemovingEverythingEmptiesTheWorkspace) {
  workspace.List().Insert(Listed("1.doc"));
  ui.answer_questions_yes = true;
  RemoveDocumentsShown(workspace, {Listed("1.doc")}, ui);
  EXPECT_EQ(ui.state, WorkspaceState::kEmpty);
  EXPECT_EQ(ui.document_count, Gbk("上报文件数：0"));
}

TEST_F(WorkspaceTest, SaveFileListWritesEveryPathWithCrLf) {
  workspace.List().Insert("/b");
  workspace.List().Insert("/a");
  workspace.SaveFileList();
  EXPECT_EQ(ReadFileBytes(list_file), "/a\r\n/b\r\n");
  workspace.List().Clear();
  workspace.SaveFileList();
  EXPECT_EQ(ReadFileBytes(list_file), "");
}

// The list file spells each path in code page 936, and reading it gives back the same
// paths; a line that is no code page 936 text names nothing.
TEST_F(WorkspaceTest, TheListFileSpellsPathsInCodePage936AndReadsBackTheSame) {
  const std::filesystem::path proposal = dir.Path() / "文档" / "a建议书.doc";
  const std::filesystem::path draft = dir.Path() / "文档" / "a草案.doc";
  workspace.List().Insert(proposal);
  workspace.List().Insert(draft);
  workspace.SaveFileList();
  const std::string folder = dir.Path().string() + "/" + Gbk("文档/");
  const std::string written = folder + Gbk("a草案.doc") + "\r\n" + folder + Gbk("a建议书.doc") + "\r\n";
  EXPECT_EQ(ReadFileBytes(list_file), written);

  dir.Write("AddList.Txt", written + "/d/\xFF\xFE.doc\r\n");
  Workspace again(dir.Path());
  again.LoadFileList();
  EXPECT_EQ(again.List().Items(), (std::vector<std::filesystem::path>{draft, proposal}));
}

TEST(WorkspaceFailure, SaveFileListNamesTheFileItCannotCreate) {
  Workspace workspace("/nonexistent-folder-for-tessaly");
  EXPECT_THROW(workspace.SaveFileList(), std::runtime_error);
}

}  // namespace
}  // namespace tessaly
