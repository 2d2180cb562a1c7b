// Processing runs and packing started from the window.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <map>
#include <thread>

#include <minizip/unzip.h>
#include <QAction>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "app/window/window_memory.h"
#include "conversion/office_converter.h"
#include "tests/support/temp_dir.h"
#include "tests/window/window_harness.h"
#include "tests/window/window_tests.h"
#include "text/gbk.h"
#include "text/interruption.h"

namespace tessaly::test {
namespace {

// Takes the window from listed documents through a processing run to the packed archive, and
// checks buttons, pages, messages and result files on the way. Helpers write proposal and draft
// pairs whose converted text is scripted; one test uses the real office engine instead. A run
// works on a thread of its own, so a test that starts one by hand has to wait for it with
// FinishRun before it checks results. A clean run leaves AddList.Txt and SQLCommand.SQL in the
// work folder, packing uses them up, and the button states show which of these stages the window
// is in.
const std::filesystem::path kExamples = std::filesystem::path(TESSALY_SOURCE_DIR) / "examples";

// Every item is followed by CR LF, the last one too, which is the layout AddList.Txt is compared
// with. No items give an empty string.
std::string JoinItems(const std::vector<std::string>& items) {
  std::string joined;
  for (const auto& item : items) joined += item + "\r\n";
  return joined;
}

struct Pair {
  std::filesystem::path proposal;
  std::filesystem::path draft;
};

// A proposal and its draft whose proposal converts to the given template text.
Pair WritePair(WindowHarness& window, const std::string& stem, const std::string& template_text) {
  // The contents are fixed words that differ between proposal and draft, so a test can tell from
  // an archive member's bytes which kind of document was packed.
  Pair pair{window.Write("docs/" + stem + "建议书.doc", "proposal"),
            window.Write("docs/" + stem + "草案.doc", "draft")};
  // Only the proposal gets a text, since drafts are not converted.
  window.converter.texts[GbkPathOf(pair.proposal)] = template_text;
  return pair;
}

Pair WriteExamplePair(WindowHarness& window, const std::string& stem) {
  return WritePair(window, stem, ReadFileBytes(kExamples / "texts" / (stem + "建议书.txt")));
}

void PrepareWorkDir(WindowHarness& window) { window.Write("work/branch.txt", ReadFileBytes(kExamples / "branch.txt")); }

// The examples that pass every check, one of each document kind.
const std::vector<std::string> kCleanExamples = {"低合金钢光谱分析标准样品", "电动自行车用锂离子蓄电池安全要求",
                                                 "智能电表通信协议", "智能制造数字孪生框架指南"};
// Refers to 智能电表通信协议, the third entry. The vector is defined above in the same file and is
// therefore built first, and being const it never moves its elements.
const std::string& kCleanExample = kCleanExamples[2];

// Adds one example pair and runs; the closing question is answered No.
void RunCleanly(WindowHarness& window) {
  const Pair pair = WriteExamplePair(window, kCleanExample);
  window.Add({pair.proposal, pair.draft});
  window.Run();
}

struct ArchiveMember {
  std::string name;
  std::string content;
};

// Reads every member into memory in archive order. An archive that cannot be opened gives an empty
// list, which the callers notice when they compare the number of members.
std::vector<ArchiveMember> ReadArchive(const std::filesystem::path& archive) {
  std::vector<ArchiveMember> members;
  unzFile zip = unzOpen64(archive.c_str());
  if (!zip) return members;
  // The loop stops at the end of the archive and at an error alike, since both give a status other
  // than UNZ_OK.
  for (int status = unzGoToFirstFile(zip); status == UNZ_OK; status = unzGoToNextFile(zip)) {
    unz_file_info64 info{};
    // Zero-filled, so the name is terminated for any length up to 511 bytes. It is kept as the
    // bytes stored in the archive, which is why callers compare it with GBK text.
    char name[512] = {};
    unzGetCurrentFileInfo64(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0);
    // Sized from the member's header so that a single read asks for the whole content.
    std::string content(info.uncompressed_size, '\0');
    unzOpenCurrentFile(zip);
    unzReadCurrentFile(zip, content.data(), static_cast<unsigned>(content.size()));
    unzCloseCurrentFile(zip);
    members.push_back({name, content});
  }
  unzClose(zip);
  return members;
}

int CountLines(const std::string& text) {
  int lines = 0;
  // Counts line ends and not pieces of text: "a\r\nb" gives 1, and so does "a\r\n". The search
  // goes on two bytes further, past the pair just found.
  for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2)) ++lines;
  return lines;
}

// Whether the process runs: it is there, and not a zombie of one killed.
bool Alive(int process) {
  // The file's first three fields are the process id, the name in brackets and the state letter.
  // When the process is gone the file cannot be opened, the reads fail and the answer is false.
  std::ifstream stat("/proc/" + std::to_string(process) + "/stat");
  std::string id;
  std::string name;
  std::string state;
  stat >> id >> name >> state;
  return stat && state != "Z";
}

using Scenario = std::function<void(WindowHarness&)>;

// Maps the row names of the button test to the actions that lead there. The map is built on the
// first call and then shared, so a scenario may keep no state of its own and works only on the
// window it is given. Lookup is by exact name, and at() throws for a name that is not here.
const std::map<QString, Scenario>& Scenarios() {
  static const std::map<QString, Scenario> kScenarios = {
      {"start-up", [](WindowHarness&) {}},
      {"add, list not empty",
       [](WindowHarness& w) {
         const auto proposal = w.Write("docs/a建议书.doc", "a");
         w.Add({proposal, w.Write("docs/a草案.doc", "a")});
       }},
      {"add, list empty", [](WindowHarness& w) { w.Add({}); }},
      {"removal, list not empty",
       [](WindowHarness& w) {
         w.Add({w.Write("docs/a建议书.doc", "a"), w.Write("docs/a草案.doc", "a")});
         // Takes out the first row of two, so one document stays listed and the buttons keep their
         // states for a filled list.
         w.Select({0});
         w.dialogs.question_answers = {true};
         w.ButtonNamed("RemoveFile").click();
       }},
      {"removal, list empty",
       [](WindowHarness& w) {
         w.Add({w.Write("docs/a建议书.doc", "a")});
         w.Select({0});
         w.dialogs.question_answers = {true};
         w.ButtonNamed("RemoveFile").click();
       }},
      {"run with errors",
       [](WindowHarness& w) {
         const Pair pair = WritePair(w, "a", "not a template\r\n");
         w.Add({pair.proposal, pair.draft});
         w.Run();
       }},
      {"run without errors", RunCleanly},
      {"packing refused",
       [](WindowHarness& w) {
         RunCleanly(w);
         // Packing needs this file from the run. Without it the window refuses and goes back to
         // offering GenTxt instead of pack, from 11011 to 11101.
         std::filesystem::remove(w.WorkDir() / "SQLCommand.SQL");
         w.ButtonNamed("pack").click();
       }},
      {"packing completed",
       [](WindowHarness& w) {
         RunCleanly(w);
         w.dialogs.archive_answers = {w.Root() / "上传文件.zip"};
         w.ButtonNamed("pack").click();
       }},
  };
  return kScenarios;
}

}  // namespace

void WindowRunTest::buttonStatesFollowEveryEvent_data() {
  QTest::addColumn<QString>("scenario");
  // One digit for each button in the order given, 1 for enabled. After a clean run 11011 means
  // that only GenTxt is off, while 11101 after errors means that only pack is off.
  QTest::addColumn<QString>("states");  // InsertFile, RemoveFile, GenTxt, pack, saveError
  QTest::newRow("start-up") << "start-up"
                            << "10000";
  QTest::newRow("add, list not empty") << "add, list not empty"
                                       << "11100";
  QTest::newRow("add, list empty") << "add, list empty"
                                   << "10000";
  QTest::newRow("removal, list not empty") << "removal, list not empty"
                                           << "11100";
  QTest::newRow("removal, list empty") << "removal, list empty"
                                       << "10000";
  QTest::newRow("run with errors") << "run with errors"
                                   << "11101";
  QTest::newRow("run without errors") << "run without errors"
                                      << "11011";
  QTest::newRow("packing refused") << "packing refused"
                                   << "11101";
  QTest::newRow("packing completed") << "packing completed"
                                     << "10001";
}

void WindowRunTest::buttonStatesFollowEveryEvent() {
  QFETCH(QString, scenario);
  QFETCH(QString, states);
  WindowHarness window;
  PrepareWorkDir(window);
  QVERIFY(window.Start());
  Scenarios().at(scenario)(window);
  QCOMPARE(window.ButtonStates(), states);
  // The harness collects error reports separately from the message boxes; none of the scenarios
  // may cause one, not even the failed run or the refused packing.
  QVERIFY(window.dialogs.error_reports.empty());
}

void WindowRunTest::aCleanRunOfTheExamplesEndsInAnUploadArchive() {
  WindowHarness window;
  PrepareWorkDir(window);
  QVERIFY(window.Start());
  std::vector<std::filesystem::path> documents;
  for (const auto& stem : kCleanExamples) {
    const Pair pair = WriteExamplePair(window, stem);
    documents.insert(documents.end(), {pair.proposal, pair.draft});
  }
  window.Add(documents);
  // A copy of the list's order, taken before the run because packing empties the list. Archive
  // members are compared with it position by position.
  const auto listed = window.form.Work().List().Items();
  const auto archive = window.Root() / "out" / "上传文件.zip";
  std::filesystem::create_directories(archive.parent_path());
  window.dialogs.question_answers = {true};
  // The first path is turned down and the dialog comes up a second time, so both answers are
  // queued. The paths accepted in these tests have 上传文件 in the file name or in the folder's name,
  // and plain.zip in out has it in neither.
  window.dialogs.archive_answers = {window.Root() / "out" / "plain.zip", archive};

  window.Run();

  QVERIFY(window.dialogs.error_reports.empty());
  QCOMPARE(window.InformationList().ItemBytes(0), Gbk("             数据处理,完成!"));
  QCOMPARE(window.dialogs.archive_shown, 2);
  QVERIFY(!std::filesystem::exists(window.Root() / "out" / "plain.zip"));
  QCOMPARE(window.dialogs.boxes.back().kind, MessageKind::kPlain);
  QCOMPARE(window.dialogs.boxes.back().text, U("打包完成!\n\n文件为：") + QString::fromStdString(archive.string()));

  const auto members = ReadArchive(archive);
  // One member for each listed document, plus the SQL file that comes last.
  QCOMPARE(members.size(), listed.size() + 1);
  int proposals = 0;
  for (std::size_t position = 0; position < listed.size(); ++position) {
    const std::string file_name = FileNameText(listed[position]);
    const bool proposal = file_name.ends_with(Gbk("建议书.doc"));
    proposals += proposal ? 1 : 0;
    // A proposal keeps its file name, while a draft is renamed after its position in the list,
    // counted from 0: a draft at position 2 is packed as draft2.doc.
    QCOMPARE(members[position].name, proposal ? file_name : "draft" + std::to_string(position) + ".doc");
    QCOMPARE(members[position].content, std::string(proposal ? "proposal" : "draft"));
  }
  QCOMPARE(members.back().name, std::string("sqlcommand.sql"));
  // The SQL file holds one line for each proposal and none for drafts, so four pairs give four
  // lines.
  QCOMPARE(CountLines(members.back().content), proposals);

  QCOMPARE(window.FileList().count(), 0);
  QCOMPARE(window.Progress().Progress(), 0);
  QCOMPARE(window.Status().PanelText(0), U("上报文件数：0"));
  QCOMPARE(window.Status().PanelText(1), U("数据处理,完成!"));
  QVERIFY(!window.ResultFileExists("AddList.Txt"));
  QVERIFY(!window.ResultFileExists("SQLCommand.SQL"));
  QCOMPARE(window.Pages().currentWidget()->objectName(), U("TabSheetdocHandle"));
}

void WindowRunTest::aRunThroughTheOfficeEngineEndsInAnUploadArchive() {
  const auto examples = kExamples / "docs";
  OfficeConverterOptions options;
  options.helper = TESSALY_CONVERT_HELPER_PATH;
  const std::filesystem::path profile = TESSALY_CONVERTER_PROFILE;
  // The profile's path is handed over in two parts, the parent folder and the last name below it.
  options.profile_folder = PrivateFolderPath{profile.parent_path(), profile.filename()};
  OfficeConverter office(options);
  // The office converter is declared before the window that uses it through a pointer, so it is
  // destroyed after the window.
  WindowHarness window(QuietConverter(), &office);
  // As the program has it: the engine starts once documents are listed.
  window.form.KeepEngineWarm();
  PrepareWorkDir(window);
  QVERIFY(window.Start());
  std::vector<std::filesystem::path> documents;
  for (const auto& stem : kCleanExamples) {
    for (const char* ending : {"建议书.doc", "草案.doc"}) {
      const auto example = examples / (stem + ending);
      // The real documents are made separately from the sources. Without them the test is skipped
      // rather than failed.
      if (!std::filesystem::exists(example)) QSKIP("the example documents have not been made");
      documents.push_back(window.Write("docs/" + stem + ending, ReadFileBytes(example)));
    }
  }
  window.Add(documents);
  // Starting a real office can take long, hence up to two minutes. The wait also has to come
  // before the helper's id is read, as there may be no helper until then.
  QVERIFY(QTest::qWaitFor([&] { return window.form.WarmEngine()->Ready(); }, 120'000));
  const int helper = office.HelperId();
  const auto listed = window.form.Work().List().Items();
  const auto archive = window.Root() / "上传文件" / "batch.zip";
  std::filesystem::create_directories(archive.parent_path());
  window.dialogs.question_answers = {true};
  window.dialogs.archive_answers = {archive};

  window.Run();

  QVERIFY(window.dialogs.error_reports.empty());
  QCOMPARE(window.InformationList().ItemBytes(0), Gbk("             数据处理,完成!"));
  QCOMPARE(window.Progress().Progress(), 0);
  const auto members = ReadArchive(archive);
  QCOMPARE(members.size(), listed.size() + 1);
  for (std::size_t position = 0; position < listed.size(); ++position) {
    // Here the documents are real files, so each member has to match its source byte for byte,
    // whatever name it was packed under.
    QCOMPARE(members[position].content, ReadFileBytes(listed[position]));
  }
  QCOMPARE(CountLines(members.back().content), static_cast<int>(kCleanExamples.size()));
  QCOMPARE(window.FileList().count(), 0);
  QCOMPARE(window.ButtonStates(), U("10001"));
  // The run took the helper warmed for it, and its thread's end did not take the helper along.
  QTest::qWait(200);
  // After the pause the engine has to be ready still, with the same process id as before the run.
  // A helper that had been restarted would show another id.
  QVERIFY(window.form.WarmEngine()->Ready());
  QCOMPARE(office.HelperId(), helper);
  QVERIFY(Alive(helper));
  window.form.close();
  QVERIFY(QTest::qWaitFor([&] { return window.form.WarmEngine()->Cold(); }, kWaitMs));
  // Once the engine is cold the converter reports 0, meaning that it has no helper any more.
  QCOMPARE(office.HelperId(), 0);
}

void WindowRunTest::aFailedRunShowsTheInformationPage() {
  WindowHarness window;
  PrepareWorkDir(window);
  QVERIFY(window.Start());
  const Pair broken = WritePair(window, "a", "not a template\r\n");
  const Pair clean = WriteExamplePair(window, kCleanExample);
  // One proposal that fails and one that passes: a single failure is enough to keep SQLCommand.SQL
  // from being left for the whole batch, while AddList.Txt is still written and all four documents
  // stay listed.
  window.Add({broken.proposal, broken.draft, clean.proposal, clean.draft});

  window.Run();

  QCOMPARE(window.Pages().currentWidget()->objectName(), U("TabSheetError"));
  QCOMPARE(window.Status().PanelText(1), U("ERR:数据处理有错误发生!未完成!"));
  QCOMPARE(window.dialogs.boxes.back().kind, MessageKind::kError);
  QCOMPARE(window.dialogs.boxes.back().text, U("数据处理有错误发生!\n\n\n 请查看【信息提示】！"));
  QCOMPARE(window.InformationList().ItemBytes(0), Gbk("         ERROR::数据处理有错误发生!上报文档处理未完成!"));
  QVERIFY(!window.ResultFileExists("SQLCommand.SQL"));
  QCOMPARE(ReadFileBytes(window.WorkDir() / "AddList.Txt"), JoinItems(window.form.Work().List().Spellings()));
  QCOMPARE(window.FileList().count(), 4);
}

void WindowRunTest::aRunLeavesTheWindowResponsiveAndCanBeCancelled_data() {
  QTest::addColumn<QString>("how");
  QTest::newRow("Cancel button") << "button";
  QTest::newRow("Esc") << "Esc";
  QTest::newRow("closing the window") << "close";
}

void WindowRunTest::aRunLeavesTheWindowResponsiveAndCanBeCancelled() {
  QFETCH(QString, how);
  WindowHarness window;
  PrepareWorkDir(window);
  QVERIFY(window.Start());
  QVERIFY(QTest::qWaitForWindowActive(&window.form));
  const Pair first = WriteExamplePair(window, kCleanExamples[0]);
  const Pair second = WriteExamplePair(window, kCleanExamples[1]);
  window.Add({first.proposal, first.draft, second.proposal, second.draft});
  // Result files are in place before the run starts, so their absence at the end shows that a
  // cancelled run does not leave older ones behind to be packed.
  window.WriteResultFiles();
  // The second proposal's conversion is slow: it lasts until the run is asked to stop.
  std::atomic<bool> converting = false;
  // Called on the run's thread while the test goes on in the window's, which is why the flag is
  // atomic. The lambda refers to locals of this test, so the run has to be over before they go.
  window.converter.while_converting = [&](const std::string& path) {
    // The first proposal converts at once, so by the time the second one is waiting the first has
    // its outcome.
    if (path != GbkPathOf(second.proposal)) return;
    converting = true;
    // Looks for the request to stop every 10 ms. The limit of 20 seconds lets the test fail in the
    // end, instead of hanging, if the request never arrives.
    for (int waited_ms = 0; !Interrupted() && waited_ms < 20'000; waited_ms += 10) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  };

  window.ButtonNamed("GenTxt").click();
  QVERIFY(QTest::qWaitFor([&] { return converting.load(); }, kWaitMs));

  // The window's own thread is free: it handles events at once and shows the document at work.
  bool handled = false;
  QTimer::singleShot(0, &window.form, [&] { handled = true; });
  // A tenth of a second is far less than the conversion may last, so the timer can fire in time
  // only if the window's thread is not waiting for the run.
  QVERIFY(QTest::qWaitFor([&] { return handled; }, 100));
  const QString at_work = U("分析") + QString::fromStdString(second.proposal.string()) + U("文件...");
  QVERIFY(QTest::qWaitFor([&] { return window.ProgressLabel().text() == at_work; }, kWaitMs));
  QCOMPARE(window.Progress().Caption(), U("2 / 4"));
  // The first proposal, walked already, shows its mark.
  QVERIFY(window.FileList().item(0)->text().startsWith(U("通过  ")));
  // The five buttons are all off during a run. CancelRun is not among them and is checked by
  // itself.
  QCOMPARE(window.ButtonStates(), U("00000"));
  QVERIFY(window.ButtonNamed("CancelRun").isEnabled());
  // Nothing but Cancel acts on the list meanwhile.
  QTest::keyClick(&window.FileList(), Qt::Key_Delete);
  // The harness reports whether the list took the drop; during a run it has to refuse even a
  // document that exists.
  QVERIFY(!window.Drop({window.Write("docs/late建议书.doc", "late")}));
  QVERIFY(window.dialogs.boxes.empty());
  // Closing asks first; No goes on with the run.
  window.form.close();
  // No answer was queued, which the harness takes as No, so the one box is the question and the
  // run is still going afterwards.
  QCOMPARE(window.dialogs.boxes.size(), std::size_t{1});
  QCOMPARE(window.dialogs.boxes[0].kind, MessageKind::kQuestion);
  QVERIFY(window.form.isVisible());
  QVERIFY(window.form.Running());

  if (how == "button") QTest::mouseClick(&window.ButtonNamed("CancelRun"), Qt::LeftButton);
  if (how == "Esc") QTest::keyClick(&window.FileList(), Qt::Key_Escape);
  if (how == "close") {
    // The same close as before, this time with a Yes waiting, so it cancels the run and the window
    // goes away.
    window.dialogs.question_answers = {true};
    window.form.close();
  }
  window.FinishRun();

  const auto information = window.InformationList().AllItems();
  QVERIFY(std::ranges::find(information, Gbk("    ERROR::上报文档处理被中断(用户取消)，未完成!")) != information.end());
  // Both proposals count as converted, the second because its conversion had begun when the
  // request came.
  QCOMPARE(window.converter.converted.size(), std::size_t{2});
  QVERIFY(!window.ResultFileExists("SQLCommand.SQL"));
  QVERIFY(!window.ResultFileExists("AddList.Txt"));
  QCOMPARE(window.FileList().count(), 4);
  QCOMPARE(window.form.isVisible(), how != "close");
  // A closed window has no buttons to check and no further run to start.
  if (how == "close") return;
  QCOMPARE(window.ButtonStates(), U("11101"));
  QVERIFY(!window.ButtonNamed("CancelRun").isEnabled());

  // The request ended with the run: the next run goes through.
  window.converter.while_converting = nullptr;
  window.Run();
  QCOMPARE(window.InformationList().ItemBytes(0), Gbk("             数据处理,完成!"));
}

void WindowRunTest::aConverterThatCannotStartIsToldWithItsReason() {
  WindowHarness window;
  PrepareWorkDir(window);
  QVERIFY(window.Start());
  const Pair pair = WriteExamplePair(window, kCleanExample);
  window.Add({pair.proposal, pair.draft});
  window.converter.can_connect = false;
  // The message is put together from this value: the version 25.2 appears in it as given, and the
  // fault kPipeFailed becomes the words about an office process that does not answer.
  window.converter.start_failure = EngineFailed{"25.2", EngineFault::kPipeFailed, std::nullopt};

  window.Run();

  QCOMPARE(window.dialogs.boxes.back().kind, MessageKind::kError);
  QCOMPARE(window.dialogs.boxes.back().text, U("转换程序启动失败：办公软件 25.2 独立办公进程没有应答"));
}

// Packing, on the pack button or at the end of a run, offers to open the archive's folder
// until the next run; the folder is opened through the desktop, and when it cannot be,
// the window says so.
void WindowRunTest::packingOffersToOpenTheArchivesFolder() {
  WindowHarness window;
  PrepareWorkDir(window);
  QVERIFY(window.Start());
  QPushButton& offer = window.ButtonNamed("OpenArchiveFolder");
  RunCleanly(window);
  // This run ended with a No to packing, so there is no archive yet and nothing to offer.
  QVERIFY(!offer.isVisible());
  const auto folder = window.Root() / "上传文件";
  std::filesystem::create_directories(folder);
  window.dialogs.archive_answers = {folder / "batch.zip"};

  window.ButtonNamed("pack").click();
  QVERIFY(offer.isVisible());
  offer.click();
  // The folder that holds the archive is opened, not the archive itself.
  QCOMPARE(window.opener.opened, std::vector<std::filesystem::path>{folder});

  const std::size_t boxes = window.dialogs.boxes.size();
  window.opener.opens = false;
  offer.click();
  QCOMPARE(window.dialogs.boxes.size(), boxes + 1);
  QCOMPARE(window.dialogs.boxes.back().kind, MessageKind::kError);
  QCOMPARE(window.dialogs.boxes.back().text, U("无法打开文件夹：\n\n") + QString::fromStdString(folder.string()));

  // The packing above emptied the list, so the pair is listed anew. The run takes back the offer
  // that belonged to the earlier archive.
  RunCleanly(window);  // the closing question answered No
  QVERIFY(!offer.isVisible());
  const auto other = window.Root() / "另一个上传文件夹";
  std::filesystem::create_directories(other);
  window.dialogs.question_answers = {true};
  window.dialogs.archive_answers = {other / "上传文件.zip"};
  window.opener.opens = true;
  // With Yes queued, this run packs as it ends, without the pack button. The new offer has to lead
  // to the other folder and not to the one used before.
  window.form.RunAgainClick();
  window.FinishRun();
  QVERIFY(offer.isVisible());
  offer.click();
  QCOMPARE(window.opener.opened.back(), other);
}

void WindowRunTest::cancellingThePackDialogKeepsEverything() {
  WindowHarness window;
  PrepareWorkDir(window);
  QVERIFY(window.Start());
  RunCleanly(window);
  window.ButtonNamed("pack").click();
  // No path was queued, so the dialog was shown once and came back without one. The result files
  // and the button states then have to be just as the clean run left them, so that packing can be
  // tried again.
  QCOMPARE(window.dialogs.archive_shown, 1);
  QCOMPARE(window.FileList().count(), 2);
  QVERIFY(window.ResultFileExists("AddList.Txt"));
  QVERIFY(window.ResultFileExists("SQLCommand.SQL"));
  QCOMPARE(window.ButtonStates(), U("11011"));
}

void WindowRunTest::aFolderInUseRefusesTheRunAndPacking() {
  WindowHarness window;
  PrepareWorkDir(window);
  QVERIFY(window.Start());
  RunCleanly(window);
  // Takes the work folder through a second Workspace, as another program would. The hold stays in
  // a local until the end of the test because both packing and the run have to meet it.
  const FolderHold held = Workspace(window.WorkDir()).Hold();
  QVERIFY(held);
  const QString busy = U("正被另一个 Tessaly 程序使用");

  window.ButtonNamed("pack").click();
  QCOMPARE(window.dialogs.boxes.back().kind, MessageKind::kError);
  QVERIFY(window.dialogs.boxes.back().text.contains(busy));
  QVERIFY(window.dialogs.boxes.back().text.contains(QString::fromStdString(window.WorkDir().string())));
  // The refusal comes before the dialog, so the user is not asked for a path that could not be
  // used.
  QCOMPARE(window.dialogs.archive_shown, 0);

  // GenTxt is off after a clean run, so it is switched on by hand; otherwise the run could not be
  // started and the refusal would not be reached.
  window.ButtonNamed("GenTxt").setEnabled(true);
  window.Run();
  QVERIFY(window.dialogs.boxes.back().text.contains(busy));
  QCOMPARE(window.converter.connects, 1);  // only the first run's
  QVERIFY(window.ResultFileExists("AddList.Txt"));
  QVERIFY(window.ResultFileExists("SQLCommand.SQL"));
}

void WindowRunTest::anArchivePathThatIsNoArchiveIsRefusedAndAskedAgain() {
  WindowHarness window;
  PrepareWorkDir(window);
  QVERIFY(window.Start());
  RunCleanly(window);
  const auto notes = window.Write("上传文件/notes.txt", "the user's notes");
  const auto archive = window.Root() / "上传文件" / "batch.zip";
  // The first path names a text file that exists, in a folder whose name would do. It has to be
  // refused for what it is, and its content must not be overwritten.
  window.dialogs.archive_answers = {notes, archive};

  window.ButtonNamed("pack").click();

  QCOMPARE(window.dialogs.archive_shown, 2);
  // The last box but one, because the refusal is followed by the box that closes the successful
  // packing.
  QCOMPARE(window.dialogs.boxes[window.dialogs.boxes.size() - 2].kind, MessageKind::kError);
  QVERIFY(window.dialogs.boxes[window.dialogs.boxes.size() - 2].text.contains(U("不能用作上传文件")));
  QCOMPARE(ReadFileBytes(notes), std::string("the user's notes"));
  // Three members: the proposal, the draft and the SQL file.
  QCOMPARE(ReadArchive(archive).size(), std::size_t{3});
}

namespace {

// What the run showed in the information list, but for its closing line: the time.
std::vector<std::string> ShownByRun(WindowHarness& window) {
  auto lines = window.InformationList().AllItems();
  // The closing line tells the time and would differ between two runs that are otherwise the same.
  // The check for an empty list is needed because pop_back must not be called on one.
  if (!lines.empty()) lines.pop_back();
  return lines;
}

}  // namespace

// The window's runs keep the template texts as the command line's do: run again (F5),
// the same documents convert no more and show the same; the setting off, they convert
// again. The setting is kept in the user's settings.
void WindowRunTest::aSecondRunTakesTheKeptTextsUntilTheSettingIsOff() {
  const QTemporaryDir settings_folder;
  const QString settings_file = settings_folder.filePath("tessaly.conf");
  QSettings settings(settings_file, QSettings::IniFormat);
  WindowMemory memory(settings);
  QVERIFY(memory.KeepsTexts());
  WindowHarness window;
  window.converter.text_version = "scripted 1";
  // The callback refers to memory, which is declared before the window and so outlives it. The
  // window itself knows nothing of the settings; it gets the current value and a function to
  // report a change to.
  window.form.KeepTextsIn({PrivateFolderPath{window.Root(), "cache/texts"}}, memory.KeepsTexts(),
                          [&memory](bool kept) { memory.KeepTexts(kept); });
  PrepareWorkDir(window);
  QVERIFY(window.Start());
  const Pair clean = WriteExamplePair(window, kCleanExample);
  // Both helpers write the same word as the proposal's content, so without the letter appended
  // below the two proposals would share one kept text.
  const Pair broken = WritePair(window, "a", "not a template\r\n");
  // A text is kept by the document's content, which is all the office's text depends on.
  std::ofstream(broken.proposal, std::ios::app) << " a";
  window.Add({clean.proposal, clean.draft, broken.proposal, broken.draft});

  window.Run();
  const auto shown = ShownByRun(window);
  QCOMPARE(shown.front(), Gbk("         ERROR::数据处理有错误发生!上报文档处理未完成!"));
  QCOMPARE(window.converter.converted.size(), std::size_t{2});
  window.form.RunAgainClick();
  window.FinishRun();
  QCOMPARE(ShownByRun(window), shown);
  // Still two conversions in all. The text of the refused proposal was kept as well, since keeping
  // depends on the conversion and not on what the checks make of the text.
  QCOMPARE(window.converter.converted.size(), std::size_t{2});
  QCOMPARE(window.converter.connects, 1);

  auto* keep_texts = window.form.findChild<QAction*>("KeepTextsAction");
  QVERIFY(keep_texts && keep_texts->isChecked());
  keep_texts->trigger();
  // A second settings object on the same file stands for the next start of the program and has to
  // find the choice made through the menu action.
  QSettings next_session(settings_file, QSettings::IniFormat);
  QVERIFY(!WindowMemory(next_session).KeepsTexts());
  window.form.RunAgainClick();
  window.FinishRun();
  QCOMPARE(ShownByRun(window), shown);
  // With the setting off both proposals convert again, 2 + 2, although their kept texts would
  // still fit.
  QCOMPARE(window.converter.converted.size(), std::size_t{4});
}

// Listing the first documents starts the converter in the background; the run takes it
// started, and leaves it started for the next; one that died meanwhile is started
// afresh, with the same results; closing the window quits it.
void WindowRunTest::theEngineWarmsOnceDocumentsAreListedAndTheRunsTakeIt() {
  WindowHarness window;
  window.form.KeepEngineWarm();
  PrepareWorkDir(window);
  QVERIFY(window.Start());
  const WarmConverter& engine = *window.form.WarmEngine();
  // Keeping the engine warm does not start it by itself: until documents are listed it stays cold.
  QVERIFY(engine.Cold());
  const Pair pair = WriteExamplePair(window, kCleanExample);
  window.Add({pair.proposal, pair.draft});
  QVERIFY(QTest::qWaitFor([&] { return engine.Ready(); }, kWaitMs));
  QCOMPARE(window.converter.connects, 1);

  window.Run();
  const auto shown = ShownByRun(window);
  QCOMPARE(shown.front(), Gbk("             数据处理,完成!"));
  QCOMPARE(window.converter.converted.size(), std::size_t{1});
  // Still the one connection made in the background, so the run used that one instead of opening
  // its own.
  QCOMPARE(window.converter.connects, 1);
  QCOMPARE(window.converter.quits, 0);
  QVERIFY(engine.Ready());

  // Plays a converter that died between two runs. It did not quit in the regular way, so quits
  // stays at 0, and the next run has to notice and connect a second time.
  window.converter.running = false;
  window.form.RunAgainClick();
  window.FinishRun();
  QCOMPARE(ShownByRun(window), shown);
  QCOMPARE(window.converter.converted.size(), std::size_t{2});
  QCOMPARE(window.converter.connects, 2);

  window.form.close();
  QVERIFY(QTest::qWaitFor([&] { return engine.Cold(); }, kWaitMs));
  // Only the converter running at the close is told to quit; the one that died is not counted. The
  // number of connections stays at 2, so closing starts nothing anew.
  QCOMPARE(window.converter.quits, 1);
  QCOMPARE(window.converter.connects, 2);
}

}  // namespace tessaly::test
