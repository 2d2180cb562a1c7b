// Documents dropped on the list or handed over at once: the add button's rules and
// messages, a folder standing for its .doc files.

#include <QTest>

#include "tests/window/window_harness.h"
#include "tests/window/window_tests.h"

namespace tessaly::test {
namespace {

QString Utf8(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }

// The boxes' texts, in the order shown.
QStringList BoxTexts(const ScriptedDialogs& dialogs) {
  QStringList texts;
  for (const auto& box : dialogs.boxes) texts << box.text;
  return texts;
}

// Files and folders below the harness's root folder, made as a case needs them.
struct Given {
  std::vector<std::filesystem::path> paths;
  // In the order the list shows them, which need not be the order of paths.
  std::vector<std::filesystem::path> listed;
  // The full texts expected; when empty, no box may appear at all.
  QStringList boxes;
};

// Writes the files for the named case and returns what to hand over and what to expect. A name
// that matches no branch falls through to the last case, so a new case needs its own branch above
// it.
Given MakeCase(const WindowHarness& window, const QString& name) {
  const auto root = window.Root();
  if (name == "folder of pairs") {
    const auto proposal = window.Write("申报/a建议书.doc", "a");
    const auto draft = window.Write("申报/a草案.DOC", "b");
    window.Write("申报/说明.txt", "not a document");
    // The text file in the folder is skipped without a box, and the upper-case .DOC is accepted.
    return {{root / "申报"}, {draft, proposal}, {}};  // in the list's order: 草 before 建 in code page 936
  }
  if (name == "folder without documents") {
    window.Write("空/说明.txt", "not a document");
    // With nothing in it to list, the folder itself is refused, in other words than those used for
    // a file.
    return {{root / "空"}, {}, {U("不是普通文件：") + Utf8(root / "空") + U("（文件夹），不能加入列表!")}};
  }
  if (name == "a file that is no .doc") {
    // The add dialog's "all files" filter shows it, but the run could only refuse it.
    const auto text = window.Write("说明.txt", "text");
    return {{text}, {}, {U("文件：\n\n") + Utf8(text) + U("\n\n不是 Word 文档（.doc），不能加入列表!")}};
  }
  if (name == "a document that does not exist") {
    const auto missing = root / "申报/a建议书.doc";
    return {
        {missing},
        {},
        {U("文件：\n\n") + Utf8(missing) + U("\n\n找不到此文件，原因：文件或文件夹不存在（ENOENT），不能加入列表!")}};
  }
  if (name == "the same document twice") {
    const auto a = window.Write("申报/a建议书.doc", "a");
    // The folder already brings in the document, so the path given after it is the duplicate: one
    // entry and one box.
    return {{root / "申报", a}, {a}, {U("文件：\n\n") + Utf8(a) + U("\n\n存在于当前列表中!")}};
  }
  // a name the list refuses
  const auto bad = window.Write("bad:name建议书.doc", "a");
  // The colon is allowed in a file name here, so the file does exist and only its name is at
  // fault.
  return {{bad},
          {},
          {U("文件：\n\n") + Utf8(bad) +
           U("\n\n文件名含有 \\ / : * ? \" < > | 等字符，或不能用作 Windows 文件名，不能加入列表!")}};
}

std::vector<std::string> Strings(const std::vector<std::filesystem::path>& paths) {
  std::vector<std::string> strings;
  strings.reserve(paths.size());
  for (const auto& path : paths) strings.push_back(path.string());
  return strings;
}

}  // namespace

void WindowAddingTest::droppingListsAsTheAddButtonDoes_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<bool>("dropped");
  for (const char* name : {"folder of pairs", "folder without documents", "a file that is no .doc",
                           "a document that does not exist", "the same document twice", "a name the list refuses"}) {
    // Six cases, each by both ways in, make twelve rows that share the same expectations.
    QTest::newRow((std::string(name) + ", dropped").c_str()) << QString(name) << true;
    QTest::newRow((std::string(name) + ", through the add button").c_str()) << QString(name) << false;
  }
}

void WindowAddingTest::droppingListsAsTheAddButtonDoes() {
  QFETCH(QString, name);
  QFETCH(bool, dropped);
  WindowHarness window;
  QVERIFY(window.Start());
  window.WriteResultFiles();
  const Given given = MakeCase(window, name);
  // Both ways get the same paths, and every check after this is common to them.
  if (dropped) {
    QVERIFY(window.Drop(given.paths));
  } else {
    window.Add(given.paths);
  }
  QCOMPARE(window.ListedPaths(), Strings(given.listed));
  QCOMPARE(BoxTexts(window.dialogs), given.boxes);
  // The count is shown even when everything was refused, as "0".
  QCOMPARE(window.Status().PanelText(0), U("上报文件数：") + QString::number(given.listed.size()));
  QVERIFY(!window.ResultFileExists("AddList.Txt"));
  // The expected buttons depend only on whether anything was listed, not on how many boxes were
  // shown.
  QCOMPARE(window.ButtonStates(), given.listed.empty() ? U("10000") : U("11100"));
}

void WindowAddingTest::droppingTwiceListsOnce() {
  WindowHarness window;
  QVERIFY(window.Start());
  const auto a = window.Write("申报/a建议书.doc", "a");
  QVERIFY(window.Drop({a}));
  // The folder holds just the document listed before, so the box names that document and not the
  // folder.
  QVERIFY(window.Drop({window.Root() / "申报"}));
  QCOMPARE(window.ListedPaths(), Strings({a}));
  QCOMPARE(BoxTexts(window.dialogs), QStringList{U("文件：\n\n") + Utf8(a) + U("\n\n存在于当前列表中!")});
}

void WindowAddingTest::aBatchAddedAgainGivesOneBox() {
  WindowHarness window;
  QVERIFY(window.Start());
  std::vector<std::filesystem::path> batch;
  for (const char* name : {"申报/a建议书.doc", "申报/a草案.doc", "申报/b建议书.doc"})
    batch.push_back(window.Write(name, "a"));
  window.Add(batch);
  const auto late = window.Write("申报/b草案.doc", "b");
  batch.push_back(late);

  // Four paths, three of them listed already: the list grows from three to four, and the refusals
  // share one box.
  window.Add(batch);

  QCOMPARE(window.FileList().count(), 4);
  QString summary = U("以下 3 个文件没有加入列表：\n");
  // The refused paths come in the order they were handed over. With more than one, each gets a
  // line in a summary instead of the longer text for a single file.
  for (const auto& path : {batch[0], batch[1], batch[2]}) summary += "\n" + Utf8(path) + U("：存在于当前列表中");
  QCOMPARE(BoxTexts(window.dialogs), QStringList{summary});
}

void WindowAddingTest::everyRefusalOfOneActionIsInOneBox_data() {
  QTest::addColumn<QString>("how");
  QTest::newRow("the add dialog") << "add";
  QTest::newRow("a drop") << "drop";
  QTest::newRow("the command line") << "command line";
}

// Whatever way the documents come, one box names every refusal and its reason, and the
// rest is listed.
void WindowAddingTest::everyRefusalOfOneActionIsInOneBox() {
  QFETCH(QString, how);
  WindowHarness window;
  QVERIFY(window.Start());
  const auto listed = window.Write("申报/a建议书.doc", "a");
  // Listed beforehand, so that handing it over again below is refused as a duplicate.
  window.Add({listed});
  const auto draft = window.Write("申报/a草案.doc", "a");
  // One path for each reason to refuse; the first is never written, so it is missing.
  const struct {
    std::filesystem::path path;
    const char* reason;
  } refusals[] = {
      {window.Root() / "申报/b建议书.doc", "找不到此文件，原因：文件或文件夹不存在（ENOENT）"},
      {window.Write("说明.txt", "text"), "不是 Word 文档（.doc）"},
      {window.Write("bad:name草案.doc", "a"), "文件名含有 \\ / : * ? \" < > | 等字符，或不能用作 Windows 文件名"},
      {listed, "存在于当前列表中"},
  };
  std::vector<std::filesystem::path> given;
  QString summary = U("以下 4 个文件没有加入列表：\n");
  for (const auto& refusal : refusals) {
    given.push_back(refusal.path);
    summary += "\n" + Utf8(refusal.path) + U("：") + U(refusal.reason);
  }
  // The good document comes last, so it is listed only if the four refusals before it do not stop
  // the batch.
  given.push_back(draft);
  // Only boxes shown by the action itself are to be compared below.
  window.dialogs.boxes.clear();

  if (how == "add") window.Add(given);
  if (how == "drop") QVERIFY(window.Drop(given));
  if (how == "command line") window.form.AddDocuments(given);

  QCOMPARE(BoxTexts(window.dialogs), QStringList{summary});
  // The document from the set-up and the draft make two; none of the four refusals adds to the
  // count.
  QCOMPARE(window.form.Work().List().Size(), std::size_t{2});
  QCOMPARE(window.Status().PanelText(0), U("上报文件数：2"));
}

void WindowAddingTest::aDragWithoutFilesIsNotTaken() {
  WindowHarness window;
  QVERIFY(window.Start());
  QVERIFY(!window.Drop({}));
  QCOMPARE(window.FileList().count(), 0);
  // The panel keeps its blank text rather than showing a count of 0, unlike after an adding in
  // which every file was refused.
  QCOMPARE(window.Status().PanelText(0), U(" "));
}

}  // namespace tessaly::test
