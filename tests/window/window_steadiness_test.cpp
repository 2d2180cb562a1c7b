// The window as a clerk has it: framed and activated by a window manager, keyboard focus
// in the documents page, at the desktop's scale (QT_SCALE_FACTOR, set by ctest), through
// a run of the example batch with findings and the box that ends it. The window must
// outlive the box, keep its list and then rest: no layout or painting without a cause.

#include <QApplication>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "app/window/qt_dialogs.h"
#include "tests/support/temp_dir.h"
#include "tests/window/window_harness.h"
#include "tests/window/window_tests.h"
#include "text/gbk.h"

namespace tessaly::test {
namespace {

const std::filesystem::path kExamples = std::filesystem::path(TESSALY_SOURCE_DIR) / "examples";
constexpr int kFocusBackMs = 30'000;

// Folders as deep as an office's shared drive nests them.
std::filesystem::path DeepFolder() {
  std::filesystem::path folder = "申报材料";
  for (int level = 0; level < 6; ++level)
    folder /= "二〇二六年国家标准计划项目申报材料汇编第" + std::to_string(level) + "册";
  return folder;
}

// Every example proposal with its draft below `folder`, `copies` times over, the scripted
// converter giving each proposal its example text; four examples have findings.
std::vector<std::filesystem::path> WriteExampleBatch(WindowHarness& window, const std::filesystem::path& folder,
                                                     int copies) {
  std::vector<std::filesystem::path> documents;
  for (const auto& text : std::filesystem::directory_iterator(kExamples / "texts")) {
    const std::string name = text.path().filename().string();
    const std::string example = name.substr(0, name.size() - std::string("建议书.txt").size());
    for (int copy = 0; copy < copies; ++copy) {
      const std::string stem = copies == 1 ? example : example + "第" + std::to_string(copy) + "份";
      const auto proposal = window.Write(folder / (stem + "建议书.doc"), "proposal");
      window.converter.texts[GbkPathOf(proposal)] = ReadFileBytes(text.path());
      documents.push_back(proposal);
      documents.push_back(window.Write(folder / (stem + "草案.doc"), "draft"));
    }
  }
  return documents;
}

// Counts what the window does on its own: painting, layout and geometry changes of any
// of its widgets.
class ChurnCounter : public QObject {
 public:
  explicit ChurnCounter(QWidget& window) : window_(window) { QApplication::instance()->installEventFilter(this); }
  ~ChurnCounter() override { QApplication::instance()->removeEventFilter(this); }
  ChurnCounter(const ChurnCounter&) = delete;
  ChurnCounter& operator=(const ChurnCounter&) = delete;

  // The events counted over `milliseconds` of the event loop.
  int Over(int milliseconds) {
    events_ = 0;
    QTest::qWait(milliseconds);
    return events_;
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::Paint:
      case QEvent::LayoutRequest:
      case QEvent::Resize:
      case QEvent::UpdateRequest:
        if (auto* widget = qobject_cast<QWidget*>(watched); widget && widget->window() == &window_) ++events_;
        break;
      default:
        break;
    }
    return false;
  }

 private:
  QWidget& window_;
  int events_ = 0;
};

// True once the window has come to rest within a few seconds and then stays at rest.
bool ComesToRest(QWidget& window) {
  ChurnCounter churn(window);
  for (int attempt = 0; attempt < 20; ++attempt) {
    if (churn.Over(250) == 0) return churn.Over(1000) == 0;
  }
  return false;
}

}  // namespace

void WindowSteadinessTest::aRunWithFindingsLeavesTheWindowAliveAndAtRest_data() {
  QTest::addColumn<bool>("long_paths");
  QTest::addColumn<int>("copies");
  QTest::newRow("the examples, short paths") << false << 1;
  QTest::newRow("the examples, long paths") << true << 1;
  QTest::newRow("300 documents, long paths") << true << 19;
}

void WindowSteadinessTest::aRunWithFindingsLeavesTheWindowAliveAndAtRest() {
  QFETCH(bool, long_paths);
  QFETCH(int, copies);
  WindowHarness window;
  window.dialogs.show_boxes = true;
  window.Write("work/branch.txt", ReadFileBytes(kExamples / "branch.txt"));
  QVERIFY(window.Start());
  QVERIFY(QTest::qWaitForWindowActive(&window.form));
  const auto documents = WriteExampleBatch(window, long_paths ? DeepFolder() : std::filesystem::path("docs"), copies);
  window.Add(documents);
  const auto listed = window.FileList().AllItems();
  QCOMPARE(listed.size(), documents.size());
  window.FileList().setFocus();
  QVERIFY(QTest::qWaitFor([&] { return window.FileList().hasFocus(); }, kWaitMs));

  QSignalSpy ended(&window.form, &TForm1::RunEnded);
  QTest::keyClick(&window.FileList(), Qt::Key_H, Qt::AltModifier);
  QVERIFY(QTest::qWaitFor([&] { return ended.count() == 1; }, 30'000));

  QCOMPARE(window.dialogs.boxes.size(), std::size_t{1});
  QCOMPARE(window.dialogs.boxes[0].text, U("数据处理有错误发生!\n\n\n 请查看【信息提示】！"));
  QVERIFY(window.form.isVisible());
  QCOMPARE(window.Pages().currentWidget()->objectName(), U("TabSheetError"));
  QCOMPARE(window.FileList().AllItems(), listed);
  // Measured as the clerk has it: the window manager gives the window back its focus once
  // the box is gone, though late when office conversions beside it load the machine.
  QVERIFY(QTest::qWaitForWindowActive(&window.form, kFocusBackMs));
  QVERIFY(ComesToRest(window.form));
  QVERIFY(window.form.isActiveWindow());
  // The view scrolls as far as its widest line, the rules of dashes included.
  ListBox& information = window.InformationList();
  QVERIFY(information.horizontalScrollBar()->maximum() > 0);
}

// The real box, as removing hundreds of documents with long paths asks it.
void WindowSteadinessTest::aQuestionNamingManyDocumentsFitsTheScreen() {
  const QTemporaryDir folder;
  QSettings settings(folder.filePath("tessaly.conf"), QSettings::IniFormat);
  WindowMemory memory(settings);
  QtDialogs dialogs(memory);
  QWidget parent;
  parent.show();
  QVERIFY(QTest::qWaitForWindowActive(&parent));
  dialogs.SetParentWindow(&parent);
  QString text = U("是否移出以下文件： ");
  for (int k = 0; k < 300; ++k)
    text += '\n' + QString::fromStdString((kExamples / DeepFolder()).string()) + U("/第%1号建议书.doc").arg(k);
  text += " ?";
  QRect shown;
  QRect screen;
  bool scrolled = false;
  QTimer press;
  QObject::connect(&press, &QTimer::timeout, [&] {
    QWidget* box = QApplication::activeModalWidget();
    if (!box || !box->isActiveWindow()) return;
    press.stop();
    shown = box->frameGeometry();
    screen = box->screen()->availableGeometry();
    scrolled = box->findChild<QPlainTextEdit*>("ScrolledLines") != nullptr;
    QTest::keyClick(box, Qt::Key_Return);
  });
  press.start(20);

  QVERIFY(dialogs.Message(MessageKind::kQuestion, text));
  QVERIFY(scrolled);
  QVERIFY2(screen.contains(shown),
           qPrintable(QString("box %1,%2 %3x%4").arg(shown.x()).arg(shown.y()).arg(shown.width()).arg(shown.height())));
}

}  // namespace tessaly::test
