// Renders each page of the window after a run over example documents, for the README:
//   tests/window/run_under_x.sh window_screenshots <output folder>
// as the window tests run, on an X server with a window manager. At a scale of 200 %
// (QT_SCALE_FACTOR=2) the pictures are named with "@2x" before the extension.

#include <filesystem>
#include <fstream>
#include <iostream>

#include <QApplication>
#include <QDir>
#include <QTabWidget>

#include "tests/window/window_harness.h"

namespace {

const std::filesystem::path kExamples = std::filesystem::path(TESSALY_SOURCE_DIR) / "examples";

std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Lists every example with its draft and runs them; the examples with findings make
// the information page worth showing.
void RunExamples(tessaly::test::WindowHarness& window) {
  window.Write("work/branch.txt", ReadBytes(kExamples / "branch.txt"));
  std::vector<std::filesystem::path> documents;
  for (const auto& text : std::filesystem::directory_iterator(kExamples / "texts")) {
    const std::string name = text.path().filename().string();
    const std::string stem = name.substr(0, name.size() - std::string("建议书.txt").size());
    const auto proposal = window.Write("申报材料/" + stem + "建议书.doc", "proposal");
    documents.push_back(proposal);
    documents.push_back(window.Write("申报材料/" + stem + "草案.doc", "draft"));
    window.converter.texts[tessaly::test::GbkPathOf(proposal)] = ReadBytes(text.path());
  }
  window.Add(documents);
  window.Run();
}

// Selects the first proposal the run found problems in, so that its own lines show
// below the list.
void SelectFirstWithFindings(tessaly::test::WindowHarness& window) {
  tessaly::ListBox& list = window.FileList();
  list.clearSelection();
  for (int row = 0; row < list.count(); ++row) {
    if (list.item(row)->text().contains(QString::fromUtf8("处错误"))) {
      list.item(row)->setSelected(true);
      list.scrollToItem(list.item(row));
      return;
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setApplicationName("tessaly");
  if (argc != 2) {
    std::cerr << "usage: window_screenshots <output folder>\n";
    return 2;
  }
  // Absolute: the window works in a folder of its own.
  const QString folder = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
  tessaly::test::WindowHarness window;
  if (!window.Start()) return 1;
  RunExamples(window);
  SelectFirstWithFindings(window);
  const QString scale =
      window.form.devicePixelRatio() == 1 ? QString() : QString("@%1x").arg(window.form.devicePixelRatio());
  const char* names[] = {"window-documents", "window-information", "window-about"};
  for (int page = 0; page < 3; ++page) {
    window.Pages().setCurrentIndex(page);
    QApplication::processEvents();
    if (!window.form.grab().save(folder + '/' + names[page] + scale + ".png")) return 1;
  }
  return 0;
}
