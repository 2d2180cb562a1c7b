// The working folder at start-up: the start folder, the folder chosen last time, or one
// the user chooses after being told that the folder has no branch.txt.

#include <fstream>

#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include "app/window/work_folder.h"
#include "tests/window/window_harness.h"
#include "tests/window/window_tests.h"

namespace tessaly::test {
namespace {

namespace fs = std::filesystem;

// Folders of a case, by name: "start" (where the window starts), "listed" (holds
// branch.txt), "empty" (does not), "listed2" (holds branch.txt); "" for none.
struct WorkFolderCase {
  const char* name;
  // The start folder exists in every case; this decides only whether branch.txt is written into
  // it.
  bool start_holds_list;
  // With "" the setting is left unset, not stored as an empty text.
  const char* remembered;
  bool ask_first;
  // Holds one answer for each box expected in `questions`, in the order asked; a new row must keep
  // the two in step, and likewise `folder_answers` with `folder_dialogs`.
  std::vector<bool> question_answers;
  std::vector<const char*> folder_answers;  // "" cancels the dialog
  const char* expected;
  // Can differ from `expected`: in the first row the window starts in "start" while "listed" stays
  // remembered.
  const char* remembered_after;
  int questions;
  int folder_dialogs;
};

// Built once and shared by the data slot and the test slot, so an index means the same row in
// both.
const std::vector<WorkFolderCase>& Cases() {
  static const std::vector<WorkFolderCase> cases = {
      {"start folder with branch.txt", true, "listed", false, {}, {}, "start", "listed", 0, 0},
      {"remembered folder when the start has none", false, "listed", false, {}, {}, "listed", "listed", 0, 0},
      {"told, chooses a folder, remembered", false, "", false, {true}, {"listed"}, "listed", "listed", 1, 1},
      {"told, declines: the start folder", false, "", false, {false}, {}, "start", "", 1, 0},
      {"remembered folder lost its list: told", false, "empty", false, {true}, {"listed"}, "listed", "listed", 1, 1},
      {"chooses a folder without list, then one with",
       false,
       "",
       false,
       {true, true},
       {"empty", "listed"},
       "listed",
       "listed",
       2,
       2},
      {"chooses a folder without list, then gives up", false, "", false, {true, false}, {"empty"}, "start", "", 2, 1},
      {"cancels the folder dialog", false, "", false, {true}, {""}, "start", "", 1, 1},
      {"asked first although the start folder will do", true, "", true, {}, {"listed2"}, "listed2", "listed2", 0, 1},
      {"asked first, cancels: the remembered folder", false, "listed", true, {}, {""}, "listed", "listed", 0, 1},
  };
  return cases;
}

// Each instance has its own temporary directory, removed with it, so no row sees the folders or
// settings of another.
class Folders {
 public:
  Folders() {
    // The folders must exist before WriteList runs, because an ofstream creates the file but not
    // its directory.
    for (const char* name : {"start", "listed", "empty", "listed2"}) fs::create_directories(Path(name));
    for (const char* name : {"listed", "listed2"}) WriteList(name);
  }
  // An empty name gives an empty path, not the root, so that "" in a case compares equal to a
  // setting that is absent.
  fs::path Path(const std::string& name) const { return name.empty() ? fs::path() : root() / name; }
  void WriteList(const std::string& name) const { std::ofstream(Path(name) / "branch.txt") << "102 x\r\n"; }
  QString SettingsFile() const { return QString::fromStdString((root() / "tessaly.conf").string()); }

 private:
  fs::path root() const { return fs::path(root_.path().toStdString()); }
  QTemporaryDir root_;
};

}  // namespace

void WorkFolderTest::startUpFindsOrAsksForTheWorkingFolder_data() {
  QTest::addColumn<int>("index");
  // The row holds an index because a plain int needs no meta-type registration, as the struct
  // would; its type must match the one in QFETCH.
  for (std::size_t i = 0; i < Cases().size(); ++i) QTest::newRow(Cases()[i].name) << static_cast<int>(i);
}

void WorkFolderTest::startUpFindsOrAsksForTheWorkingFolder() {
  QFETCH(int, index);
  const WorkFolderCase& scenario = Cases()[static_cast<std::size_t>(index)];
  Folders folders;
  if (scenario.start_holds_list) folders.WriteList("start");
  // Declared after `folders` and so destroyed before it, while the directory of the settings file
  // still exists.
  QSettings settings(folders.SettingsFile(), QSettings::IniFormat);
  if (*scenario.remembered)
    settings.setValue("workFolder", QString::fromStdString(folders.Path(scenario.remembered).string()));
  ScriptedDialogs dialogs;
  dialogs.question_answers.assign(scenario.question_answers.begin(), scenario.question_answers.end());
  for (const char* answer : scenario.folder_answers) {
    // A cancelled dialog is nullopt. Passing "" through Path would instead give an answer that
    // holds an empty path.
    dialogs.folder_answers.push_back(*answer ? std::optional(folders.Path(answer)) : std::nullopt);
  }

  const fs::path chosen = ChooseWorkFolder(folders.Path("start"), dialogs, settings, scenario.ask_first);

  QCOMPARE(chosen, folders.Path(scenario.expected));
  // Another program's view of the settings file: the choice was written through.
  const QSettings stored(folders.SettingsFile(), QSettings::IniFormat);
  // A missing key reads as an empty string, which equals Path(""): a user who declines with
  // nothing remembered must leave nothing stored.
  QCOMPARE(stored.value("workFolder").toString(),
           QString::fromStdString(folders.Path(scenario.remembered_after).string()));
  QCOMPARE(static_cast<int>(dialogs.boxes.size()), scenario.questions);
  // Counting the dialogs catches one too many even when the folder finally chosen is right.
  QCOMPARE(static_cast<int>(dialogs.folder_dialog_starts.size()), scenario.folder_dialogs);
  for (const ShownBox& box : dialogs.boxes) {
    QCOMPARE(box.kind, MessageKind::kQuestion);
    QVERIFY2(box.text.contains("branch.txt"), qPrintable(box.text));
  }
}

void WorkFolderTest::theToldFolderIsTheOneWithoutList() {
  Folders folders;
  QSettings settings(folders.SettingsFile(), QSettings::IniFormat);
  ScriptedDialogs dialogs;
  // Yes to the first question leads to the folder dialog, which gives "empty"; that has no list
  // either, so a second question follows, and no ends the exchange.
  dialogs.question_answers = {true, false};
  dialogs.folder_answers = {folders.Path("empty")};
  ChooseWorkFolder(folders.Path("start"), dialogs, settings);
  // Comes before the indexing below, since QCOMPARE leaves the function when the count is wrong.
  QCOMPARE(dialogs.boxes.size(), std::size_t{2});
  QVERIFY(dialogs.boxes[0].text.contains(QString::fromStdString(folders.Path("start").string())));
  QVERIFY(dialogs.boxes[1].text.contains(QString::fromStdString(folders.Path("empty").string())));
  // The dialog opens where the user was last.
  QCOMPARE(dialogs.folder_dialog_starts, std::vector<fs::path>{folders.Path("start")});
}

void WorkFolderTest::theWindowWorksInTheChosenFolder() {
  Folders folders;
  ScriptedDialogs dialogs;
  ScriptedConverter converter;
  StandInOpener opener;
  // The form gets its folder from this function, so no question or settings file is involved. The
  // lambda holds `folders` by reference, and `folders` is declared first so that it outlives the
  // form.
  TForm1 form(dialogs, converter, opener, QuietConverter(), [&] { return folders.Path("listed"); });
  QVERIFY(form.FormCreate());
  QCOMPARE(form.Work().WorkDir(), folders.Path("listed"));
  QCOMPARE(form.Work().DepartmentListPath(), folders.Path("listed") / "branch.txt");
}

}  // namespace tessaly::test
