#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

#include "tests/window/window_tests.h"

int main(int argc, char** argv) {
  // Whatever Qt keeps of its own (the file dialog's state) goes here, not into the user's settings.
  const QTemporaryDir settings;
  qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
  QApplication application(argc, argv);
  tessaly::test::WindowListTest list_test;
  tessaly::test::WindowAddingTest adding_test;
  tessaly::test::WindowRunTest run_test;
  tessaly::test::WindowResultsTest results_test;
  tessaly::test::WindowMemoryTest memory_test;
  tessaly::test::WindowPicturesTest pictures_test;
  tessaly::test::WorkFolderTest work_folder_test;
  tessaly::test::WindowDesktopTest desktop_test;
  int failed = QTest::qExec(&list_test, argc, argv);
  failed += QTest::qExec(&adding_test, argc, argv);
  failed += QTest::qExec(&run_test, argc, argv);
  failed += QTest::qExec(&results_test, argc, argv);
  failed += QTest::qExec(&memory_test, argc, argv);
  failed += QTest::qExec(&pictures_test, argc, argv);
  failed += QTest::qExec(&work_folder_test, argc, argv);
  failed += QTest::qExec(&desktop_test, argc, argv);
  return failed == 0 ? 0 : 1;
}
