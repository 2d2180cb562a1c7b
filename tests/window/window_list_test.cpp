// The window's start-up, submission list, keys, list extent and information saving.

#include <fstream>

#include <QFontMetrics>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTest>

#include "app/window/document_row.h"
#include "tests/window/window_harness.h"
#include "tests/window/window_tests.h"
#include "text/gbk.h"

namespace tessaly::test {
namespace {

// Binary mode keeps the CR LF pairs, so that line ends are compared too.
std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

}  // namespace

// The result files exist before the start. They belong to an earlier run, and opening the window
// alone must neither delete them nor enable packing.
void WindowListTest::startUpIgnoresAnEarlierRunsFiles() {
  WindowHarness window;
  window.WriteResultFiles();
  QVERIFY(window.Start());
  QCOMPARE(window.FileList().count(), 0);
  QCOMPARE(window.Status().PanelText(0), U(" "));
  QCOMPARE(window.Status().PanelText(1), QString());
  QCOMPARE(window.Status().PanelText(2), U(" 版本号:  V 2.00"));
  // With an empty list only adding is possible.
  QCOMPARE(window.ButtonStates(), U("10000"));
  QVERIFY(window.ResultFileExists("AddList.Txt"));
  QVERIFY(window.ResultFileExists("SQLCommand.SQL"));
  QVERIFY(window.dialogs.boxes.empty());
  QCOMPARE(window.form.Work().WorkDir(), window.WorkDir());
  QCOMPARE(window.form.windowTitle(), U("Tessaly2.00(For Word2003)"));
  // The document page's findings panel adds 120 pixels below the list and its buttons,
  // the working folder's line 26 more; the user may make the window larger
  // (theListsTakeWhatTheWindowGrows).
  QCOMPARE(window.form.size(), QSize(558, 521));
  QVERIFY(!(window.form.windowFlags() & Qt::WindowMaximizeButtonHint));
  QCOMPARE(window.Pages().currentWidget()->objectName(), U("TabSheetdocHandle"));
}

// The first answer of the presence is no, so FormCreate fails after a single error box and the
// window is not shown.
void WindowListTest::startUpWithoutConverterEndsBeforeShowing() {
  WindowHarness window({[] { return false; }, [] { return false; }});
  QVERIFY(!window.Start());
  QVERIFY(!window.form.isVisible());
  QCOMPARE(window.dialogs.boxes.size(), std::size_t{1});
  QCOMPARE(window.dialogs.boxes[0].kind, MessageKind::kError);
  QCOMPARE(window.dialogs.boxes[0].text, U("您的机器上没有安装 Office Word 软件，程序终止! "));
}

// A running converter is a matter for a warning, not for refusal: the start succeeds and the box
// is a plain one.
void WindowListTest::startUpWarnsOfARunningConverter() {
  WindowHarness window({[] { return true; }, [] { return true; }});
  QVERIFY(window.Start());
  QCOMPARE(window.dialogs.boxes.size(), std::size_t{1});
  QCOMPARE(window.dialogs.boxes[0].kind, MessageKind::kPlain);
  QCOMPARE(window.dialogs.boxes[0].text,
           U("WORD程序正在运行\n\n\n进行上报文档处理之前，请保存WORD文档，否则数据将丢失。"));
}

// Covers sorting, the refusal of a duplicate and the deletion of outdated result files in one
// addition of three paths.
void WindowListTest::addingKeepsTheListSortedAndRefusesDuplicates() {
  WindowHarness window;
  QVERIFY(window.Start());
  const auto b = window.Write("docs/b建议书.doc", "b");
  window.Add({b});
  // Written after the first addition, so their absence at the end is the work of the second one.
  window.WriteResultFiles();
  const auto a = window.Write("docs/a建议书.doc", "a");
  const auto c = window.Write("docs/C草案.doc", "c");
  // This spelling is never written to disk. It differs from the listed path only in the case of
  // one letter, and that is enough to count as the same document.
  const auto b_upper = window.Root() / "docs/B建议书.doc";
  window.Add({c, b_upper, a});

  // The order ignores case: by byte value the capital C would stand before a and b. The duplicate
  // is dropped, and the two other paths of the same dialog are still taken.
  QCOMPARE(window.ListedPaths(), (std::vector<std::string>{a.string(), b.string(), c.string()}));
  QCOMPARE(window.dialogs.boxes.size(), std::size_t{1});
  QCOMPARE(window.dialogs.boxes[0].kind, MessageKind::kError);
  QCOMPARE(window.dialogs.boxes[0].text,
           U("文件：\n\n") + QString::fromStdString(b_upper.string()) + U("\n\n存在于当前列表中!"));
  QCOMPARE(window.Status().PanelText(0), U("上报文件数：3"));
  QVERIFY(!window.ResultFileExists("AddList.Txt"));
  QVERIFY(!window.ResultFileExists("SQLCommand.SQL"));
}

// Grows the window by 200 by 100 pixels and follows where the extra room goes, then shrinks it
// back.
void WindowListTest::theListsTakeWhatTheWindowGrows() {
  WindowHarness window;
  QVERIFY(window.Start());
  QCOMPARE(window.form.minimumSize(), QSize(558, 521));
  // Positions are relative to each control's parent, so those on a page do not include the page's
  // own offset.
  auto geometry = [&](const char* name) { return window.form.findChild<QWidget*>(name)->geometry(); };
  const QRect add_button = geometry("InsertFile");
  // The window manager answers a resize in its own time, and the layout follows it.
  const auto resized = [&](QSize size) {
    window.form.resize(size);
    // QRect's bottom is the last row inside it: at a height of 621 the status bar starts at 599,
    // is 22 high and ends at 620. Once it is there the layout has followed.
    return QTest::qWaitFor([&] { return geometry("StatusBar1").bottom() == size.height() - 1; }, kWaitMs);
  };
  QVERIFY(resized({558 + 200, 521 + 100}));
  // The extra 200 pixels of width go to the list. The extra 100 of height are shared, 50 here and
  // 50 for the findings panel further down.
  QCOMPARE(geometry("FileListbox"), QRect(174, 11, 363 + 200, 240 + 50));
  QCOMPARE(geometry("Gauge1"), QRect(174, 280 + 50, 283 + 200, 23));
  QCOMPARE(geometry("CancelRun"), QRect(461 + 200, 278 + 50, 78, 27));
  QCOMPARE(geometry("DocumentFindings"), QRect(10, 332 + 50, 527 + 200, 94 + 50));
  // On its own page this list is the only one, so it takes the full 100 pixels of height.
  QCOMPARE(geometry("errorListBox"), QRect(2, 4, 543 + 200, 405 + 100));
  // The button keeps its size and stays centred, moving right by half of the added 200 pixels.
  QCOMPARE(geometry("saveError"), QRect(183 + 100, 409 + 100, 174, 27));
  QCOMPARE(geometry("StatusBar1"), QRect(0, 521 + 100 - 22, 558 + 200, 22));
  QCOMPARE(geometry("WorkFolderBar"), QRect(2, 521 + 100 - 22 - 26, 555 + 200, 26));
  QCOMPARE(geometry("InsertFile"), add_button);

  // Going back must give the first measures again, so that repeated resizing does not let the
  // controls drift.
  QVERIFY(resized({558, 521}));
  QCOMPARE(geometry("FileListbox"), QRect(174, 11, 363, 240));
  QCOMPARE(geometry("errorListBox"), QRect(2, 4, 543, 405));
}

// No answer is queued, so the dialog counts as cancelled. The result files, the status text and
// the buttons must stay as they were.
void WindowListTest::cancellingTheAddDialogChangesNothing() {
  WindowHarness window;
  QVERIFY(window.Start());
  window.WriteResultFiles();
  window.ButtonNamed("InsertFile").click();
  QCOMPARE(window.dialogs.open_shown, 1);
  QVERIFY(window.ResultFileExists("AddList.Txt"));
  QVERIFY(window.ResultFileExists("SQLCommand.SQL"));
  QCOMPARE(window.Status().PanelText(0), U(" "));
  QCOMPARE(window.ButtonStates(), U("10000"));
}

// Confirming the dialog is what makes the old results invalid, even if it adds nothing: the only
// path chosen is already listed.
void WindowListTest::confirmingOnlyListedFilesStillDeletesTheResultFiles() {
  WindowHarness window;
  QVERIFY(window.Start());
  const auto a = window.Write("docs/a建议书.doc", "a");
  window.Add({a});
  // Written between the two additions, so that the second one alone can have deleted them.
  window.WriteResultFiles();
  window.Add({a});
  QCOMPARE(window.FileList().count(), 1);
  QVERIFY(!window.ResultFileExists("AddList.Txt"));
  QVERIFY(!window.ResultFileExists("SQLCommand.SQL"));
  QVERIFY(!window.ButtonNamed("pack").isEnabled());
}

// The list shows each draft indented below its proposal; the list itself, which the run
// numbers the drafts by and writes to AddList.Txt, keeps its order.
void WindowListTest::eachDraftStandsBelowItsProposal() {
  // The draft of a lies in another folder than its proposal, and b has no proposal at all. This
  // shows that pairs are found by file name and that a lone draft is still listed.
  WindowHarness window;
  QVERIFY(window.Start());
  const auto proposal = window.Write("docs/a建议书.doc", "a");
  const auto draft = window.Write("other/a草案.doc", "a");
  const auto lone_draft = window.Write("docs/b草案.doc", "b");
  const auto c_proposal = window.Write("docs/c建议书.doc", "c");
  const auto c_draft = window.Write("docs/c草案.doc", "c");
  // Added out of order, so neither the shown nor the stored order can come from the order of
  // adding.
  window.Add({c_proposal, draft, proposal, lone_draft, c_draft});

  const struct {
    std::filesystem::path path;
    bool draft;
    bool under_proposal;
  } rows[] = {{proposal, false, false},
              {draft, true, true},
              {lone_draft, true, false},
              {c_proposal, false, false},
              {c_draft, true, true}};
  ListBox& list = window.FileList();
  QCOMPARE(list.count(), 5);
  for (int row = 0; row < 5; ++row) {
    const auto& expected = rows[row];
    QCOMPARE(window.ListedPaths()[static_cast<std::size_t>(row)], expected.path.string());
    // Two flags per row: a draft is marked as such in either case, but stands under a proposal
    // only when that proposal is listed.
    QCOMPARE(list.item(row)->data(kDraftRole).toBool(), expected.draft);
    QCOMPARE(list.item(row)->data(kUnderProposalRole).toBool(), expected.under_proposal);
  }
  // The stored list is sorted by whole path, so the draft in the folder other comes last. For c
  // the draft precedes the proposal, as 草 comes before 建 in GBK although its code point is higher.
  QCOMPARE(window.form.Work().List().Items(),
           (std::vector<std::filesystem::path>{proposal, lone_draft, c_draft, c_proposal, draft}));

  // The rows stand for their documents wherever they are shown.
  window.Select({1});
  // Row 1 on screen is the draft of a, while index 1 of the stored list is the lone draft of b.
  // Using the row as an index would remove the wrong document.
  window.dialogs.question_answers = {true};
  window.ButtonNamed("RemoveFile").click();
  QCOMPARE(window.form.Work().List().Size(), std::size_t{4});
  QVERIFY(!window.form.Work().List().Holds(draft));
}

// First a refused removal, then a confirmed one, both with the second and fourth of five documents
// selected.
void WindowListTest::removingAsksAndKeepsTheOthersInOrder() {
  WindowHarness window;
  QVERIFY(window.Start());
  std::vector<std::filesystem::path> documents;
  for (const char* name : {"1建议书.doc", "2建议书.doc", "3建议书.doc", "4建议书.doc", "5建议书.doc"}) {
    documents.push_back(window.Write(std::filesystem::path("docs") / name, "d"));
  }
  window.Add(documents);
  // Selected from the bottom up, yet the question names them in list order.
  window.Select({3, 1});

  window.ButtonNamed("RemoveFile").click();  // answered No
  QCOMPARE(window.FileList().count(), 5);
  QCOMPARE(window.dialogs.boxes.back().kind, MessageKind::kQuestion);
  QCOMPARE(window.dialogs.boxes.back().text, U("是否移出以下文件： \n") +
                                                 QString::fromStdString(documents[1].string()) + "\n" +
                                                 QString::fromStdString(documents[3].string()) + " ?");

  // Written after the refused removal, so the confirmed one is seen to delete them.
  window.WriteResultFiles();
  window.dialogs.question_answers = {true};
  window.ButtonNamed("RemoveFile").click();
  // Documents 1, 3 and 5 remain. Removing row 1 first shifts the later rows up, so a removal that
  // reused the old row 3 would take the fifth instead of the fourth.
  QCOMPARE(window.ListedPaths(),
           (std::vector<std::string>{documents[0].string(), documents[2].string(), documents[4].string()}));
  QCOMPARE(window.Status().PanelText(0), U("上报文件数：3"));
  QVERIFY(!window.ResultFileExists("AddList.Txt"));
  QCOMPARE(window.ButtonStates(), U("11100"));
}

// Emptying the list must bring the buttons back to their state at start-up. The status differs: it
// now gives a count of zero instead of a blank.
void WindowListTest::removingEverythingDisablesTheRunAndPacking() {
  WindowHarness window;
  QVERIFY(window.Start());
  window.Add({window.Write("docs/a建议书.doc", "a"), window.Write("docs/a草案.doc", "a")});
  window.FileList().selectAll();
  window.dialogs.question_answers = {true};
  window.ButtonNamed("RemoveFile").click();
  QCOMPARE(window.FileList().count(), 0);
  QCOMPARE(window.ButtonStates(), U("10000"));
  QCOMPARE(window.Status().PanelText(0), U("上报文件数：0"));
  // The scroll range has to shrink with the content, or an empty list could still be scrolled.
  QCOMPARE(window.FileList().horizontalScrollBar()->maximum(), 0);
}

// The rows mix keys, modifiers and button states, because the keys must work on their own and not
// by pressing the buttons.
void WindowListTest::listKeysWorkWhateverTheModifiersAndButtons_data() {
  QTest::addColumn<int>("key");
  QTest::addColumn<int>("modifiers");
  QTest::addColumn<bool>("buttons_enabled");
  // The values are cast to int because the type streamed into a row has to match the type of its
  // column.
  QTest::newRow("Delete") << int(Qt::Key_Delete) << int(Qt::NoModifier) << true;
  QTest::newRow("Shift+Delete") << int(Qt::Key_Delete) << int(Qt::ShiftModifier) << true;
  QTest::newRow("Ctrl+Alt+Delete, buttons off")
      << int(Qt::Key_Delete) << int(Qt::ControlModifier | Qt::AltModifier) << false;
  QTest::newRow("Insert") << int(Qt::Key_Insert) << int(Qt::NoModifier) << true;
  QTest::newRow("Ctrl+Insert, buttons off") << int(Qt::Key_Insert) << int(Qt::ControlModifier) << false;
}

void WindowListTest::listKeysWorkWhateverTheModifiersAndButtons() {
  QFETCH(int, key);
  QFETCH(int, modifiers);
  QFETCH(bool, buttons_enabled);
  WindowHarness window;
  QVERIFY(window.Start());
  window.Add({window.Write("docs/a建议书.doc", "a")});
  window.Select({0});
  // The states are forced by hand. A disabled button ignores clicks, so a key that merely clicked
  // it would fail the rows with the buttons off.
  window.ButtonNamed("InsertFile").setEnabled(buttons_enabled);
  window.ButtonNamed("RemoveFile").setEnabled(buttons_enabled);
  // Used by the Delete rows alone, which ask before removing. The Insert rows open a dialog that
  // finds no answer and is cancelled.
  window.dialogs.question_answers = {true};

  QTest::keyClick(&window.FileList(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
  if (key == Qt::Key_Delete) {
    QCOMPARE(window.FileList().count(), 0);
  } else {
    // One dialog was shown by the addition above and one by the key. The count grows even though
    // the second was cancelled.
    QCOMPARE(window.dialogs.open_shown, 2);
  }
}

// With no selection the key must not even ask, and the result files stay, as the list has not
// changed.
void WindowListTest::deleteWithNothingSelectedDoesNothing() {
  WindowHarness window;
  QVERIFY(window.Start());
  window.Add({window.Write("docs/a建议书.doc", "a")});
  window.FileList().clearSelection();
  window.WriteResultFiles();
  QTest::keyClick(&window.FileList(), Qt::Key_Delete);
  QVERIFY(window.dialogs.boxes.empty());
  QVERIFY(window.ResultFileExists("AddList.Txt"));
  QVERIFY(window.ResultFileExists("SQLCommand.SQL"));
  QCOMPARE(window.FileList().count(), 1);
}

// The horizontal scroll range has to follow the widest line, growing as lines are added and going
// back to zero when they are cleared.
void WindowListTest::theListsScrollToTheirWidestLine() {
  WindowHarness window;
  QVERIFY(window.Start());
  ListBox& information = window.InformationList();
  // The page is brought to the front first, as a list on a hidden page may not have been laid out
  // yet.
  window.Pages().setCurrentWidget(window.form.findChild<QWidget*>("TabSheetError"));
  const QString widest = QString(300, QChar(u'-'));
  information.AddItem(Gbk("短"));
  information.AddItem(widest.toStdString());
  // Handles the pending layout events, which set the range of the scroll bar.
  QCoreApplication::processEvents();
  // The farthest point that scrolling can show is the range plus the visible width: a range of 700
  // with 500 pixels in view reaches 1200.
  const int reach = information.horizontalScrollBar()->maximum() + information.viewport()->width();
  QVERIFY(reach >= QFontMetrics(information.font()).horizontalAdvance(widest));

  information.clear();
  QCoreApplication::processEvents();
  QCOMPARE(information.horizontalScrollBar()->maximum(), 0);
}

// The lines include an empty one, which must survive as an empty line in the file.
void WindowListTest::savingTheInformationListWritesEveryLine() {
  WindowHarness window;
  QVERIFY(window.Start());
  window.InformationList().AddItem(Gbk("第一行"));
  window.InformationList().AddItem("");
  window.InformationList().AddItem(Gbk("第三行"));
  // Enabled by hand because no run has taken place that would allow saving.
  window.ButtonNamed("saveError").setEnabled(true);
  const auto target = window.Root() / "信息提示.txt";
  // The old content is longer than the new, so writing over it without truncating would leave a
  // tail behind.
  window.Write("信息提示.txt", "an older, longer file that must not survive\r\n");

  window.ButtonNamed("saveError").click();  // cancelled
  QVERIFY(window.dialogs.boxes.empty());

  window.dialogs.information_answers = {target};
  window.ButtonNamed("saveError").click();
  // The file is GBK, and each line ends with CR LF, the last one included.
  QCOMPARE(ReadBytes(target), Gbk("第一行") + "\r\n\r\n" + Gbk("第三行") + "\r\n");
  QCOMPARE(window.dialogs.boxes.size(), std::size_t{1});
  QCOMPARE(window.dialogs.boxes[0].kind, MessageKind::kPlain);
  QCOMPARE(window.dialogs.boxes[0].text, U("保存成功!\n\n文件为：") + QString::fromStdString(target.string()));
}

// The folder of the chosen file does not exist, so the file cannot be created. The failure must be
// reported with the full path, and no success box may appear.
void WindowListTest::aFailedSaveIsReportedAndTheWindowGoesOn() {
  WindowHarness window;
  QVERIFY(window.Start());
  window.ButtonNamed("saveError").setEnabled(true);
  const auto folder = window.Root() / "no such folder" / "信息提示.txt";
  window.dialogs.information_answers = {folder};
  window.ButtonNamed("saveError").click();
  QCOMPARE(window.dialogs.error_reports.size(), std::size_t{1});
  QVERIFY(window.dialogs.error_reports[0].contains(QString::fromStdString(folder.string())));
  QVERIFY(window.dialogs.boxes.empty());

  // Adding a document afterwards proves that the failed save did not leave the window unusable.
  window.Add({window.Write("docs/a建议书.doc", "a")});
  QCOMPARE(window.FileList().count(), 1);
}

}  // namespace tessaly::test
