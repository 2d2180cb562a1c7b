// After a run: each proposal's mark and label in the list, its own findings below it,
// opening a document to correct it, and running the batch again.

#include <algorithm>
#include <cctype>
#include <chrono>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QTimer>

#include "app/window/document_row.h"
#include "tests/support/temp_dir.h"
#include "tests/window/window_harness.h"
#include "tests/window/window_tests.h"
#include "text/gbk.h"

namespace tessaly::test {
namespace {

// Drives the window through a scripted converter and checks what a finished run leaves in the file
// list, the findings panel, the row menu and the shortcuts. ListBatch stages four proposals with
// fixed outcomes plus their drafts, and the tests that call it rely on its row layout: proposals
// on the even rows, drafts on the odd ones. Answers to questions and dialogs are queued in the
// harness before the action that raises them. Marks belong to a listed document in the state it
// was walked in, so removing, changing or rerunning it is what the later tests probe.
const std::filesystem::path kExamples = std::filesystem::path(TESSALY_SOURCE_DIR) / "examples";

std::string Example(const std::string& stem) { return ReadFileBytes(kExamples / "texts" / (stem + "建议书.txt")); }

// A batch with one proposal of each outcome, each shown with its draft right below it,
// although the list has the draft first (草 sorts before 建 in code page 936).
struct Batch {
  std::filesystem::path passed;    // row 0, its draft row 1
  std::filesystem::path findings;  // row 2
  std::filesystem::path refused;   // row 4
  std::filesystem::path failed;    // row 6
};

// The files and the converter's scripts are set up first and the documents are listed in one Add
// at the end. Proposals are passed first and drafts last, so the pairing seen in the rows comes
// from the window and not from the order given here.
Batch ListBatch(WindowHarness& window) {
  window.Write("work/branch.txt", ReadFileBytes(kExamples / "branch.txt"));
  Batch batch{window.Write("docs/a建议书.doc", "a"), window.Write("docs/b建议书.doc", "b"),
              window.Write("docs/c建议书.doc", "c"), window.Write("docs/d建议书.doc", "d")};
  // Scripts are keyed by the path in GBK bytes, the form in which the converter is handed it. A
  // key in another encoding would not match these Chinese file names.
  window.converter.texts[GbkPathOf(batch.passed)] = Example("智能电表通信协议");
  window.converter.texts[GbkPathOf(batch.findings)] = Example("电动汽车充电通信协议");
  window.converter.texts[GbkPathOf(batch.refused)] = "not a template\r\n";
  // This proposal gets a failure and no text. The reason kCannotLoad is what its row later words
  // as 转换失败：无法打开.
  window.converter.failures[GbkPathOf(batch.failed)] = ConversionReason::kCannotLoad;
  std::vector<std::filesystem::path> documents = {batch.passed, batch.findings, batch.refused, batch.failed};
  for (const char* draft : {"docs/a草案.doc", "docs/b草案.doc", "docs/c草案.doc", "docs/d草案.doc"})
    documents.push_back(window.Write(draft, "draft"));
  window.Add(documents);
  return batch;
}

ListBox& Findings(WindowHarness& window) {
  auto* list = window.form.findChild<ListBox*>("DocumentFindings");
  // A missing panel ends the test program here, because the function has to return a reference and
  // has nothing to refer to.
  if (!list) qFatal("no findings panel");
  return *list;
}

QAction& Action(WindowHarness& window, const char* name) {
  auto* action = window.form.findChild<QAction*>(name);
  if (!action) qFatal("no action %s", name);
  return *action;
}

// The numbered findings among the lines: " 12:  ...".
int NumberedLines(const std::vector<std::string>& lines) {
  int numbered = 0;
  for (const auto& line : lines) {
    // Counts a line only when one space is followed at once by a digit: " 12:" counts, while the
    // OK line, which starts with several spaces, does not. The cast is needed because GBK bytes
    // can be negative as char, which isdigit does not accept.
    if (line.size() > 2 && line[0] == ' ' && std::isdigit(static_cast<unsigned char>(line[1]))) ++numbered;
  }
  return numbered;
}

// Whether `part` appears in `whole` as one run of lines.
bool HoldsInOrder(const std::vector<std::string>& whole, const std::vector<std::string>& part) {
  // An empty part is found in any non-empty whole, so a caller that means to prove something
  // checks first that the part has lines.
  return std::search(whole.begin(), whole.end(), part.begin(), part.end()) != whole.end();
}

}  // namespace

void WindowResultsTest::eachProposalShowsItsOutcomeAfterARun() {
  WindowHarness window;
  QVERIFY(window.Start());
  ListBatch(window);
  window.Run();
  window.Select({2});
  // The number of findings is read from the panel and not written down here, so the label in row 2
  // is checked against what the user sees below the list.
  const int findings = NumberedLines(Findings(window).AllItems());
  QVERIFY(findings > 0);

  // One entry for each row. The empty ones are the drafts, which carry no icon and show the bare
  // path; a proposal shows its label, two spaces and then the path.
  const QString expected[] = {
      U("通过"), {}, QString::number(findings) + U(" 处错误"), {}, U("未生成语句"), {}, U("转换失败：无法打开"), {}};
  QCOMPARE(window.FileList().count(), 8);
  for (int row = 0; row < 8; ++row) {
    const QListWidgetItem& item = *window.FileList().item(row);
    const QString path = QString::fromStdString(window.ListedPaths()[static_cast<std::size_t>(row)]);
    QCOMPARE(item.icon().isNull(), expected[row].isEmpty());
    QCOMPARE(item.text(), expected[row].isEmpty() ? path : expected[row] + "  " + path);
  }
  // The marks are the list's face only: the listed paths stay as they were.
  QCOMPARE(window.ListedPaths()[2], (window.Root() / "docs/b建议书.doc").string());
}

void WindowResultsTest::eachRowShowsNameFolderAndResultOnTwoLines() {
  WindowHarness window;
  QVERIFY(window.Start());
  const Batch batch = ListBatch(window);
  window.Run();
  ListBox& list = window.FileList();
  const QListWidgetItem& findings = *list.item(2);
  QCOMPARE(findings.data(kFileNameRole).toString(), U("b建议书.doc"));
  QCOMPARE(findings.data(kFolderRole).toString(), QString::fromStdString((window.Root() / "docs").string()));
  QCOMPARE(findings.toolTip(), QString::fromStdString(batch.findings.string()));
  QVERIFY(findings.data(kResultLabelRole).toString().endsWith(U(" 处错误")));
  QVERIFY(!findings.data(kDraftRole).toBool());
  QVERIFY(list.item(3)->data(kDraftRole).toBool());
  QVERIFY(list.item(3)->data(kResultLabelRole).toString().isEmpty());
  // Two lines of the list's font, whatever the desktop's font is.
  QVERIFY(list.visualItemRect(&findings).height() >= 2 * QFontMetrics(list.font()).height());
}

void WindowResultsTest::aDocumentRemovedAndAddedOrChangedLosesItsMark() {
  WindowHarness window;
  QVERIFY(window.Start());
  const Batch batch = ListBatch(window);
  window.Run();
  ListBox& list = window.FileList();
  QVERIFY(!list.item(0)->icon().isNull());
  window.Select({0});
  // The click on RemoveFile asks for confirmation, so the Yes has to be waiting before it.
  window.dialogs.question_answers = {true};
  window.ButtonNamed("RemoveFile").click();
  // The same path comes back to row 0, still unchanged on disk. That its mark is gone shows that
  // removal drops the outcome and that adding does not bring it back.
  window.Add({batch.passed});
  QCOMPARE(list.count(), 8);
  QVERIFY(list.item(0)->icon().isNull());
  QVERIFY(list.item(0)->data(kResultLabelRole).toString().isEmpty());

  // Corrected in the word processor meanwhile, the document's old findings no longer hold.
  QVERIFY(!list.item(2)->icon().isNull());
  // The time is moved on by five seconds explicitly; writing the file again at once could leave
  // the same time on a file system with coarse time stamps. The content stays as it was, so the
  // new time alone has to cost the document its mark.
  std::filesystem::last_write_time(batch.findings,
                                   std::filesystem::last_write_time(batch.findings) + std::chrono::seconds(5));
  // Adding another document is what makes the window look at the listed ones again. Its name sorts
  // after the others, so rows 2 and 4 still hold the changed proposal and an unchanged one.
  window.Add({window.Write("docs/e建议书.doc", "e")});
  QVERIFY(list.item(2)->icon().isNull());
  QVERIFY(!list.item(4)->icon().isNull());
}

void WindowResultsTest::theEmptyListSaysWhatToDoAndADragIsFramed() {
  WindowHarness window;
  QVERIFY(window.Start());
  ListBox& list = window.FileList();
  QCOMPARE(list.count(), 0);
  // Both pictures are taken of the same empty list at the same size, so the placeholder text is
  // the only thing that can make them differ.
  const QImage empty = list.viewport()->grab().toImage();
  list.SetPlaceholder(QString());
  const QImage blank = list.viewport()->grab().toImage();
  QVERIFY(empty != blank);  // the placeholder text is drawn

  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(QString::fromStdString(window.Write("docs/a建议书.doc", "a").string()))});
  // Drag events go to the viewport, which is the widget an item view receives them on. The event
  // keeps only a pointer to the data, which therefore has to outlive it.
  QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(list.viewport(), &enter);
  QVERIFY(list.DropHighlight());
  QDragLeaveEvent leave;
  QCoreApplication::sendEvent(list.viewport(), &leave);
  QVERIFY(!list.DropHighlight());
  QVERIFY(window.Drop({window.Root() / "docs/a建议书.doc"}));
  QVERIFY(!list.DropHighlight());
  QCOMPARE(list.count(), 1);
}

void WindowResultsTest::aDocumentsMenuOpensCopiesAndRemoves() {
  WindowHarness window;
  QVERIFY(window.Start());
  QVERIFY(QTest::qWaitForWindowActive(&window.form));
  const Batch batch = ListBatch(window);
  ListBox& list = window.FileList();
  const QPoint findings_row = list.visualItemRect(list.item(2)).center();
  // Picks the menu entry starting with `entry` once the menu is up, and notes every entry.
  QStringList entries;
  const auto choose = [&](const QString& entry) {
    // Queued before the menu is asked for. The checks after each call to choose do not wait, so
    // the menu has to run its own event loop inside the emit, and that is where this timer fires.
    QTimer::singleShot(0, [&, entry] {
      const auto open_menu = [] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); };
      QVERIFY(QTest::qWaitFor([&] { return open_menu() != nullptr; }, kWaitMs));
      QMenu* menu = open_menu();
      entries.clear();
      QAction* chosen = nullptr;
      for (QAction* action : menu->actions()) {
        entries << action->text();
        // Takes the first entry that matches. The separator has an empty text and is never chosen,
        // yet it is noted in entries and counts towards the seven.
        if (!chosen && !action->text().isEmpty() && action->text().startsWith(entry)) chosen = action;
      }
      // The menu is closed before the entry is triggered, so whatever the entry opens does not
      // meet a popup that is still up.
      menu->close();
      if (chosen) chosen->trigger();
    });
    emit list.customContextMenuRequested(findings_row);
  };

  choose(U("复制路径"));
  QCOMPARE(QGuiApplication::clipboard()->text(), QString::fromStdString(batch.findings.string()));
  QCOMPARE(entries.size(), 7);  // open, open folder, copy, remove, a separator, add, run again
  choose(U("打开所在文件夹"));
  QCOMPARE(window.opener.opened.back().string(), (window.Root() / "docs").string());
  // The tab that sets off the shortcut is part of the match. Without it, 打开 would also fit
  // 打开所在文件夹.
  choose(U("打开\t"));
  QCOMPARE(window.opener.opened.back().string(), batch.findings.string());
  window.Select({2});
  window.dialogs.question_answers = {true};
  choose(U("从列表中移出"));
  QCOMPARE(list.count(), 7);
}

void WindowResultsTest::selectingAProposalShowsItsOwnLines() {
  WindowHarness window;
  QVERIFY(window.Start());
  ListBatch(window);
  window.Run();
  const auto information = window.InformationList().AllItems();

  for (int row : {0, 2, 4, 6}) {
    window.Select({row});
    const auto lines = Findings(window).AllItems();
    QVERIFY2(!lines.empty(), qPrintable(QString::number(row)));
    QVERIFY2(HoldsInOrder(information, lines), qPrintable(QString::number(row)));
  }
  window.Select({0});
  QCOMPARE(Findings(window).AllItems(), std::vector<std::string>{Gbk("           OK!文件格式正确！")});
  window.Select({2});
  // Only the proposal in row 2 has numbered findings in this batch, so its own count has to equal
  // that of the whole information list.
  QCOMPARE(NumberedLines(Findings(window).AllItems()), NumberedLines(information));
  window.Select({1});  // a draft: not walked
  QCOMPARE(Findings(window).count(), 0);
  window.Select({0, 2});
  QCOMPARE(Findings(window).count(), 0);
}

void WindowResultsTest::openingADocumentLeavesItAsItWas_data() {
  QTest::addColumn<QString>("how");
  QTest::newRow("double-click") << "double-click";
  QTest::newRow("Enter") << "Enter";
  QTest::newRow("keypad Enter") << "keypad Enter";
}

void WindowResultsTest::openingADocumentLeavesItAsItWas() {
  QFETCH(QString, how);
  WindowHarness window;
  QVERIFY(window.Start());
  const Batch batch = ListBatch(window);
  window.Run();
  window.Select({2});
  // The Enter key acts on the list's current row, which is set here in addition to the selection.
  window.FileList().setCurrentRow(2);
  // Noted after the run, which may show boxes of its own; only boxes raised by opening the
  // document are of interest.
  const std::size_t boxes = window.dialogs.boxes.size();
  if (how == "double-click") {
    QListWidget& list = window.FileList();
    const QPoint centre = list.visualItemRect(list.item(2)).center();
    // A double click follows a click, as the mouse gives them.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, centre);
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, centre);
  } else {
    QTest::keyClick(&window.FileList(), Qt::Key_Return, how == "Enter" ? Qt::NoModifier : Qt::KeypadModifier);
  }
  // Compares the whole list of opened files, so a double click that opened the document twice,
  // once for each click, would fail too.
  QCOMPARE(window.opener.opened, std::vector<std::filesystem::path>{batch.findings});
  QCOMPARE(ReadFileBytes(batch.findings), std::string("b"));
  QCOMPARE(window.dialogs.boxes.size(), boxes);
}

void WindowResultsTest::aDocumentNoProgramOpensIsReported() {
  WindowHarness window;
  QVERIFY(window.Start());
  const auto a = window.Write("docs/a建议书.doc", "a");
  window.Add({a});
  window.opener.opens = false;
  window.FileList().setCurrentRow(0);
  QTest::keyClick(&window.FileList(), Qt::Key_Return);
  QCOMPARE(window.dialogs.boxes.size(), std::size_t{1});
  QCOMPARE(window.dialogs.boxes[0].kind, MessageKind::kError);
  QCOMPARE(window.dialogs.boxes[0].text,
           U("文件：\n\n") + QString::fromStdString(a.string()) + U("\n\n无法打开：系统中没有能打开此文件的程序!"));
}

void WindowResultsTest::runningAgainTakesTheCorrectedDocuments() {
  WindowHarness window;
  QVERIFY(window.Start());
  const Batch batch = ListBatch(window);
  window.Run();
  QVERIFY(window.FileList().item(2)->text().contains(U(" 处错误  ")));

  // The user corrects every proposal and runs the batch again, as it is listed.
  for (const auto& proposal : {batch.findings, batch.refused, batch.failed}) {
    // A scripted failure has to be taken out before the new text can count. For the two proposals
    // that had no failure, the erase changes nothing.
    window.converter.failures.erase(GbkPathOf(proposal));
    window.converter.texts[GbkPathOf(proposal)] = Example("智能电表通信协议");
  }
  QCOMPARE(Action(window, "RunAgainAction").shortcut(), QKeySequence(Qt::Key_F5));
  Action(window, "RunAgainAction").trigger();
  window.FinishRun();
  for (int row : {0, 2, 4, 6}) QVERIFY(window.FileList().item(row)->text().startsWith(U("通过  ")));
  QCOMPARE(window.ListedPaths().size(), std::size_t{8});

  // A run without errors leaves packing to do, and the batch can still be run again.
  QCOMPARE(window.ButtonStates(), U("11011"));
  const auto converted = window.converter.converted.size();
  Action(window, "RunAgainAction").trigger();
  window.FinishRun();
  // Four more conversions, one for each proposal. GenTxt is off in this state, the third digit of
  // 11011, yet the action still runs the batch.
  QCOMPARE(window.converter.converted.size(), converted + 4);
}

void WindowResultsTest::anEmptiedListForgetsTheMarks() {
  WindowHarness window;
  QVERIFY(window.Start());
  const Batch batch = ListBatch(window);
  window.Run();
  window.FileList().selectAll();
  window.dialogs.question_answers = {true};
  window.ButtonNamed("RemoveFile").click();
  QCOMPARE(window.FileList().count(), 0);

  window.Add({batch.passed});
  // The text is the bare path again, with no label in front, although this document had passed
  // before the list was emptied.
  QCOMPARE(window.FileList().item(0)->text(), QString::fromStdString(batch.passed.string()));
  QVERIFY(window.FileList().item(0)->icon().isNull());
}

void WindowResultsTest::runningAgainWithNothingListedDoesNothing() {
  WindowHarness window;
  QVERIFY(window.Start());
  Action(window, "RunAgainAction").trigger();
  window.FinishRun();
  QVERIFY(window.dialogs.boxes.empty());
  QCOMPARE(window.InformationList().count(), 0);
}

void WindowResultsTest::ctrlOAdds() {
  WindowHarness window;
  QVERIFY(window.Start());
  QCOMPARE(Action(window, "AddDocumentsAction").shortcut(), QKeySequence(QKeySequence::Open));
  window.dialogs.open_answers.push_back(std::vector<std::filesystem::path>{window.Write("docs/a建议书.doc", "a")});
  Action(window, "AddDocumentsAction").trigger();
  QCOMPARE(window.dialogs.open_shown, 1);
  QCOMPARE(window.FileList().count(), 1);
}

}  // namespace tessaly::test
