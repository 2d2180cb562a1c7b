#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

#include "tests/window/window_tests.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/lsan_interface.h>
#define TESSALY_LEAK_CHECKED 1
#endif
#endif

namespace {

// The application, made where the leak checker looks away: Qt 6.8's desktop services
// make a D-Bus watcher at start that they never free, no leak of ours.
void MakeApplication(std::optional<QApplication>& application, int& argc, char** argv) {
#ifdef TESSALY_LEAK_CHECKED
  __lsan::ScopedDisabler qt_start;
#endif
  application.emplace(argc, argv);
}

}  // namespace

// window_tests [CLASS]: every test class, or the one named (as ctest runs the window's
// steadiness once more at each scale of the desktop).
int main(int argc, char** argv) {
  // Whatever Qt keeps of its own (the file dialog's state) goes here, not into the user's settings.
  const QTemporaryDir settings;
  qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
  std::optional<QApplication> application;
  MakeApplication(application, argc, argv);
  std::vector<std::unique_ptr<QObject>> tests;
  tests.push_back(std::make_unique<tessaly::test::WindowListTest>());
  tests.push_back(std::make_unique<tessaly::test::WindowAddingTest>());
  tests.push_back(std::make_unique<tessaly::test::WindowRunTest>());
  tests.push_back(std::make_unique<tessaly::test::WindowSteadinessTest>());
  tests.push_back(std::make_unique<tessaly::test::WindowResultsTest>());
  tests.push_back(std::make_unique<tessaly::test::WindowMemoryTest>());
  tests.push_back(std::make_unique<tessaly::test::WindowPicturesTest>());
  tests.push_back(std::make_unique<tessaly::test::WorkFolderTest>());
  tests.push_back(std::make_unique<tessaly::test::WindowDesktopTest>());
  const char* only = argc > 1 && argv[1][0] != '-' ? argv[1] : nullptr;
  const int test_argc = only ? argc - 1 : argc;
  char** test_argv = only ? argv + 1 : argv;
  if (only) test_argv[0] = argv[0];
  int failed = 0;
  for (const auto& test : tests) {
    if (only && std::strcmp(test->metaObject()->className(), only) != 0) continue;
    failed += QTest::qExec(test.get(), test_argc, test_argv);
  }
  return failed == 0 ? 0 : 1;
}
