// What the window keeps between sessions: its place on the screen and the folder the
// add dialog opens in. Every setting goes to a file of the test's own.

#include <functional>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "app/window/qt_dialogs.h"
#include "app/window/window_memory.h"
#include "tests/window/window_harness.h"
#include "tests/window/window_tests.h"

namespace tessaly::test {
namespace {

// Acts on the file dialog once it is shown and waits for its answer.
void WhenDialogShows(const std::function<void(QFileDialog&)>& act) {
  QTimer::singleShot(0, [act] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!dialog) qFatal("no file dialog shown");
    act(*dialog);
  });
}

}  // namespace

void WindowMemoryTest::theWindowComesBackWhereItWas() {
  QTemporaryDir folder;
  QSettings settings(folder.filePath("tessaly.conf"), QSettings::IniFormat);
  const QPoint place(40, 30);
  {
    WindowHarness first;
    QVERIFY(first.Start());
    QVERIFY(!WindowMemory(settings).RestorePlace(first.form));
    first.form.move(place);
    first.form.resize(700, 560);
    WindowMemory(settings).KeepPlace(first.form);
  }
  WindowHarness second;
  QVERIFY(second.Start());
  // The next session reads the settings file afresh.
  QSettings next_session(folder.filePath("tessaly.conf"), QSettings::IniFormat);
  QVERIFY(WindowMemory(next_session).RestorePlace(second.form));
  QCOMPARE(second.form.pos(), place);
  QCOMPARE(second.form.size(), QSize(700, 560));
}

void WindowMemoryTest::theAddDialogOpensWhereDocumentsWereLastAdded() {
  QTemporaryDir root;
  QDir(root.path()).mkpath("申报");
  const QString folder = root.filePath("申报");
  QFile document(folder + U("/a建议书.doc"));
  QVERIFY(document.open(QIODevice::WriteOnly));
  document.close();
  QSettings settings(root.filePath("tessaly.conf"), QSettings::IniFormat);
  WindowMemory memory(settings);
  QtDialogs dialogs(memory);

  WhenDialogShows([&](QFileDialog& dialog) {
    dialog.setDirectory(folder);
    dialog.selectFile(document.fileName());
    QMetaObject::invokeMethod(&dialog, "accept");
  });
  const auto chosen = dialogs.OpenDocuments();
  QVERIFY(chosen.has_value());
  QCOMPARE(chosen->size(), std::size_t{1});
  QCOMPARE(memory.DocumentFolder(), folder);

  QString opened_in;
  WhenDialogShows([&](QFileDialog& dialog) {
    opened_in = dialog.directory().absolutePath();
    dialog.reject();
  });
  QVERIFY(!dialogs.OpenDocuments().has_value());
  QCOMPARE(opened_in, folder);
  // A cancelled dialog keeps the folder kept before.
  QCOMPARE(QSettings(root.filePath("tessaly.conf"), QSettings::IniFormat).value("documents/lastFolder").toString(),
           folder);
}

}  // namespace tessaly::test
