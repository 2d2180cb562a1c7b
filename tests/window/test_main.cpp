#include <QApplication>
#include <QTest>

#include "tests/window/window_tests.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  tessaly::testing::WindowListTest list_test;
  tessaly::testing::WindowRunTest run_test;
  tessaly::testing::WorkFolderTest work_folder_test;
  int failed = QTest::qExec(&list_test, argc, argv);
  failed += QTest::qExec(&run_test, argc, argv);
  failed += QTest::qExec(&work_folder_test, argc, argv);
  return failed == 0 ? 0 : 1;
}
