// The window on a desktop shared with others: its working folder in sight and changeable,
// a lock file another user planted, a settings file that is not the user's alone, the
// one window per user, the keyboard's place on the buttons, and the program's help
// without a display.

#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <map>

#include <QApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

#include "app/window/qt_translations.h"
#include "app/window/single_instance.h"
#include "app/window/window_settings.h"
#include "app/window/work_folder.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tiny_file_system.h"
#include "tests/window/window_harness.h"
#include "tests/window/window_tests.h"
#include "text/gbk.h"

namespace tessaly::test {
namespace {

namespace fs = std::filesystem;

// The path's bytes are read as UTF-8, so a folder or document with a Chinese name compares equal
// to the text the window shows.
QString Q(const fs::path& path) { return QString::fromStdString(path.string()); }

// The bar is looked up by object name below the form, so renaming it in the window breaks the
// tests that call this.
WorkFolderBar& FolderBar(TForm1& form) { return *form.findChild<WorkFolderBar*>("WorkFolderBar"); }

// Sets an environment variable for the test's time.
class ScopedVariable {
 public:
  // The old value is read in the initializer list, before the body overwrites the variable. The
  // name is kept as a bare pointer, so it must outlive the object; a string literal does.
  ScopedVariable(const char* name, const QByteArray& value) : name_(name), old_(qgetenv(name)) { qputenv(name, value); }
  ~ScopedVariable() { qputenv(name_, old_); }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  const char* name_;
  QByteArray old_;
};

}  // namespace

// Two folders go through the same steps, one holding branch.txt and one empty, so the presence of
// that file is the only difference behind the two texts.
void WindowDesktopTest::theWorkingFolderIsShownWithItsDepartmentList() {
  TempDir root;
  root.Write("listed/branch.txt", "102 x\r\n");
  fs::create_directories(root.Path() / "bare");
  for (const char* folder : {"listed", "bare"}) {
    ScriptedDialogs dialogs;
    ScriptedConverter converter;
    StandInOpener opener;
    // The form is built by hand because the folder comes from the last argument. The harness would
    // use its own work folder.
    TForm1 form(dialogs, converter, opener, QuietConverter(), [&] { return root.Path() / folder; });
    QVERIFY(form.FormCreate());
    QCOMPARE(FolderBar(form).Folder(), Q(root.Path() / folder));
    const bool listed = std::string(folder) == "listed";
    // A missing list does not stop the window: FormCreate has already succeeded for both folders,
    // and the bar's text alone carries the warning.
    QCOMPARE(FolderBar(form).State(),
             listed ? U("部门列表 branch.txt：有") : U("部门列表 branch.txt：没有，无法检查主管部门"));
  }
}

// The folder holds a department list, so the expected text has two parts: the list was found, and
// the reason why nothing can be written.
void WindowDesktopTest::aFolderNoOneMayWriteInIsToldWithTheReason() {
  TempDir root;
  root.Write("work/branch.txt", "102 x\r\n");
  ReadOnlyFolder read_only(root.Path() / "work");
  // Without a truly read-only folder the bar would have nothing to report, so the test is skipped
  // rather than failed.
  if (!read_only.ReadOnly()) QSKIP("cannot make a folder read-only here");
  ScriptedDialogs dialogs;
  ScriptedConverter converter;
  StandInOpener opener;
  TForm1 form(dialogs, converter, opener, QuietConverter(), [&] { return root.Path() / "work"; });
  QVERIFY(form.FormCreate());
  // Root is not held back by permission bits, so for root the refusal has to come from a read-only
  // file system (EROFS). An ordinary user meets the permission error EACCES.
  const QString reason = geteuid() == 0 ? U("文件系统只读（EROFS）") : U("没有权限（EACCES）");
  QCOMPARE(FolderBar(form).State(), U("部门列表 branch.txt：有；不能写入：") + reason);
}

// Covers a change of folder after documents were added. The submission list belongs to the window
// and not to the folder, so it must outlast the change.
void WindowDesktopTest::anotherFolderIsChosenInTheWindowAndTheListStays() {
  WindowHarness window;
  window.Write("work/branch.txt", "102 x\r\n");
  window.Write("other/branch.txt", "102 x\r\n");
  QVERIFY(window.Start());
  const fs::path document = window.Write("docs/a建议书.doc", "proposal");
  window.Add({document});
  // Exactly one answer is scripted. The first click uses it up, and the second click finds none,
  // which the scripted dialog treats as a cancel.
  window.dialogs.folder_answers = {window.Root() / "other"};

  FolderBar(window.form).ChangeButton().click();

  // The dialog opens at the folder in use, not at the one about to be chosen.
  QCOMPARE(window.dialogs.folder_dialog_starts, std::vector<fs::path>{window.WorkDir()});
  QCOMPARE(window.form.Work().WorkDir(), window.Root() / "other");
  QCOMPARE(FolderBar(window.form).Folder(), Q(window.Root() / "other"));
  QCOMPARE(window.ListedPaths(), std::vector<std::string>{document.string()});
  // Adding, removing and running stay enabled, while packing and saving the information stay off,
  // as no run has taken place.
  QCOMPARE(window.ButtonStates(), U("11100"));

  // Cancelled: the folder stays.
  FolderBar(window.form).ChangeButton().click();
  QCOMPARE(window.form.Work().WorkDir(), window.Root() / "other");
}

// Each row gives the kind of file placed where the lock belongs and the words the message must use
// for that kind.
void WindowDesktopTest::aPlantedLockIsToldInChineseAndTheWindowGoesOn_data() {
  QTest::addColumn<QString>("planted");
  QTest::addColumn<QString>("says");
  QTest::newRow("pipe") << "pipe" << U("它不是普通文件，而是命名管道");
  QTest::newRow("link") << "link" << U("它不是普通文件，而是符号链接");
}

// The run needs a lock file in the working folder. With something other than a regular file in its
// place the run must end with a message, neither blocking nor writing through it.
void WindowDesktopTest::aPlantedLockIsToldInChineseAndTheWindowGoesOn() {
  QFETCH(QString, planted);
  QFETCH(QString, says);
  WindowHarness window;
  window.Write("work/branch.txt", "102 x\r\n");
  const fs::path target = window.Write("target", "untouched");
  QVERIFY(window.Start());
  const fs::path lock = window.WorkDir() / ".tessaly.lock";
  if (planted == "pipe") {
    // Opening a pipe can block until somebody opens its other end, so code that simply opened the
    // lock would hang here.
    QCOMPARE(mkfifo(lock.c_str(), 0666), 0);
  } else {
    // The link leads to a file with known content, so a write that followed it would show in the
    // last check.
    fs::create_symlink(target, lock);
  }
  // Listing deletes the results of the folder unless another run holds it: no hang here.
  window.Add({window.Write("docs/a建议书.doc", "proposal"), window.Write("docs/a草案.doc", "draft")});

  // Returns also when the run is refused at once, because the wait is skipped when no run is at
  // work.
  window.Run();

  QVERIFY(!window.dialogs.boxes.empty());
  const ShownBox& box = window.dialogs.boxes.back();
  QCOMPARE(box.kind, MessageKind::kError);
  QVERIFY2(box.text.contains(U("工作文件夹的锁文件不能使用：\n\n") + Q(lock)), qPrintable(box.text));
  QVERIFY2(box.text.contains(says), qPrintable(box.text));
  // The lock is checked before the converter is contacted, so a refused run does not start the
  // office program.
  QCOMPARE(window.converter.connects, 0);
  // The refusal costs the user nothing: both documents are still listed and the run button can be
  // pressed again.
  QCOMPARE(window.FileList().count(), 2);
  QVERIFY(window.ButtonNamed("GenTxt").isEnabled());
  QCOMPARE(ReadFileBytes(target), std::string("untouched"));
}

// Here the lock can be taken and the failure comes from the converter. The list and the buttons
// must end up as they were before the click.
void WindowDesktopTest::aConverterThatCannotStartLeavesTheListReadyToRunAgain() {
  WindowHarness window;
  window.Write("work/branch.txt", "102 x\r\n");
  QVERIFY(window.Start());
  window.Add({window.Write("docs/a建议书.doc", "proposal"), window.Write("docs/a草案.doc", "draft")});
  window.converter.can_connect = false;
  // The folder given here has to reappear in the message, which shows that the text is built from
  // the failure and is not fixed.
  window.converter.start_failure = EngineMissing{"/usr/lib/libreoffice/program"};

  window.Run();

  QVERIFY(!window.dialogs.boxes.empty());
  QCOMPARE(window.dialogs.boxes.back().text,
           U("没有找到办公软件 LibreOffice Writer：/usr/lib/libreoffice/program\n\n"
             "请先安装它（sudo apt install libreoffice-writer），然后再进行上报文档处理。"));
  QCOMPARE(window.FileList().count(), 2);
  // Only the first three states, adding, removing and running, are compared; packing and saving
  // the information are left open.
  QCOMPARE(window.ButtonStates().left(3), U("111"));
}

// Each row names one way of planting the settings and a part of the refusal that belongs to it
// alone, so a refusal for the wrong reason fails.
void WindowDesktopTest::aSettingsFileThatIsNotTheUsersAloneIsNotUsed_data() {
  QTest::addColumn<QString>("planted");
  QTest::addColumn<QString>("says");
  QTest::newRow("settings file linked elsewhere") << "link" << U("不是普通文件：");
  QTest::newRow("settings folder others may write in") << "open folder" << U("其他用户可以写入");
  QTest::newRow("settings folder linked elsewhere") << "linked folder" << U("是符号链接");
}

// After a refusal the settings object must still be usable, but it has to work apart from the
// planted file. The second half of the test writes to it to prove that.
void WindowDesktopTest::aSettingsFileThatIsNotTheUsersAloneIsNotUsed() {
  QFETCH(QString, planted);
  QFETCH(QString, says);
  TempDir config;
  // Set before WindowSettings is built, so that the settings are looked for below the temporary
  // folder and not in the tester's own configuration.
  const ScopedVariable variable("XDG_CONFIG_HOME", QByteArray::fromStdString(config.Path().string()));
  // The file holds a workFolder entry, so having read it would show up as a known key.
  const fs::path target = config.Write("elsewhere/tessaly.conf", "[General]\nworkFolder=/somewhere\n");
  const fs::path folder = config.Path() / "tessaly";
  if (planted == "link") {
    fs::create_directories(folder);
    // The folder itself is made private, which leaves the linked file as the only ground for
    // refusal.
    fs::permissions(folder, fs::perms::owner_all);
    fs::create_symlink(target, folder / "tessaly.conf");
  } else if (planted == "open folder") {
    fs::create_directories(folder);
    // The mode is set in a separate step because the umask would take the write bits for others
    // away from a newly created folder.
    fs::permissions(folder, fs::perms::all);
    fs::copy_file(target, folder / "tessaly.conf");
  } else {
    // The linked folder contains a file of the expected name, so following the link would lead
    // straight to the planted settings.
    fs::create_directory_symlink(target.parent_path(), folder);
  }

  WindowSettings settings;
  QVERIFY2(settings.Refusal().contains(U("设置文件不能使用")), qPrintable(settings.Refusal()));
  QVERIFY2(settings.Refusal().contains(says), qPrintable(settings.Refusal()));
  // Nothing of the planted file is read, nothing is written through it.
  QVERIFY(!settings.Settings().contains("workFolder"));
  // The value is stored and then synced to force a write to disk now. Without the sync a write
  // through the link could happen after the checks.
  settings.Settings().setValue("window/geometry", QByteArray("place"));
  settings.Settings().sync();
  QCOMPARE(ReadFileBytes(target), std::string("[General]\nworkFolder=/somewhere\n"));
  // The count catches a new file beside the planted one, such as a lock or a temporary file, which
  // comparing the content would miss.
  QCOMPARE(std::distance(fs::directory_iterator(target.parent_path()), fs::directory_iterator()), 1);
}

void WindowDesktopTest::theSettingsFileIsMadePrivate() {
  TempDir config;
  const ScopedVariable variable("XDG_CONFIG_HOME", QByteArray::fromStdString(config.Path().string()));
  // With mask 002 a folder would by default get mode 0775 and a file 0664. The private modes
  // checked below therefore have to be set by the program itself.
  const mode_t old_mask = umask(002);
  {
    // The inner block destroys this object before the next one is built, so the value read later
    // comes from the file and not from shared memory.
    WindowSettings settings;
    QCOMPARE(settings.Refusal(), QString());
    settings.Settings().setValue("workFolder", "/x");
    settings.Settings().sync();
  }
  // The mask belongs to the whole process, so it is put back before anything else is created.
  umask(old_mask);
  WindowSettings again;
  // The files the program made must pass its own check on the next start; otherwise it would
  // refuse its own settings.
  QCOMPARE(again.Refusal(), QString());
  QCOMPARE(again.Settings().value("workFolder").toString(), QString("/x"));
  struct stat folder = {};
  struct stat file = {};
  // lstat does not follow links, so a link in place of the folder or the file would be seen as
  // one.
  QCOMPARE(lstat((config.Path() / "tessaly").c_str(), &folder), 0);
  QCOMPARE(lstat((config.Path() / "tessaly" / "tessaly.conf").c_str(), &file), 0);
  // The mask 07777 also takes in the set-id and sticky bits, so the mode must be exactly 0700.
  QCOMPARE(folder.st_mode & 07777, 0700u);
  QVERIFY(S_ISREG(file.st_mode));
  QCOMPARE(file.st_mode & (S_IRWXG | S_IRWXO), 0u);
}

// A remembered folder is only a suggestion: when it belongs to someone else, the choice falls back
// to the start folder and the user is told why.
void WindowDesktopTest::aRememberedFolderOfAnotherUserIsNotUsed() {
  const passwd* nobody = getpwnam("nobody");
  if (geteuid() != 0 || nobody == nullptr) QSKIP("only root can give a folder to another user");
  TempDir root;
  root.Write("theirs/branch.txt", "102 x\r\n");
  fs::create_directories(root.Path() / "start");
  // Only the folder changes owner. The department list inside stays with root, so the ownership of
  // the folder is what decides.
  QCOMPARE(chown((root.Path() / "theirs").c_str(), nobody->pw_uid, nobody->pw_gid), 0);
  // The settings are an ini file inside the temporary folder, so neither the environment nor the
  // user's own settings matter.
  QSettings settings(Q(root.Path() / "tessaly.conf"), QSettings::IniFormat);
  settings.setValue("workFolder", Q(root.Path() / "theirs"));
  ScriptedDialogs dialogs;

  const fs::path chosen = ChooseWorkFolder(root.Path() / "start", dialogs, settings);

  QCOMPARE(chosen, root.Path() / "start");
  // Further boxes may follow, so only the first is checked for the reason and the path.
  QVERIFY(dialogs.boxes.size() >= 1);
  QVERIFY2(dialogs.boxes[0].text.contains(U("不属于您")), qPrintable(dialogs.boxes[0].text));
  QVERIFY(dialogs.boxes[0].text.contains(Q(root.Path() / "theirs")));
}

// Plays both sides in one process: the later start sends its request over the socket, and the
// listener of the open window reports it as a signal.
void WindowDesktopTest::aSecondStartHandsItsRequestToTheOpenWindow() {
  TempDir folder;
  const QString socket = Q(folder.Path() / "window");
  // Two documents, one with a space in its name and both with Chinese characters, show that names
  // keep their bounds and their order on the way.
  const WindowRequest request{true, {folder.Path() / "a建议书.doc", folder.Path() / "b 草案.doc"}};
  QVERIFY(!HandToOpenWindow(socket, request));  // no window yet: this start opens one

  WindowListener listener;
  QVERIFY(listener.Listen(socket));
  struct stat info = {};
  QCOMPARE(lstat(socket.toLocal8Bit().constData(), &info), 0);
  // No access for group and others: other users on the desktop must not be able to send requests
  // to this window.
  QCOMPARE(info.st_mode & (S_IRWXG | S_IRWXO), 0u);
  // The spy is attached before the request is sent, so the signal cannot slip by unrecorded.
  QSignalSpy requested(&listener, &WindowListener::Requested);

  QVERIFY(HandToOpenWindow(socket, request));

  // The listener lives in this thread and needs the event loop to read the request. The wait runs
  // that loop, for five seconds at most.
  QVERIFY(requested.wait(5000));
  // The first index picks the emission, the second its argument.
  const auto got = requested.at(0).at(0).value<WindowRequest>();
  QVERIFY(got.choose_work_folder);
  QCOMPARE(got.documents, request.documents);
}

// The receiving half of a handover, without a socket: the request asks for a folder choice and
// brings one document.
void WindowDesktopTest::theOpenWindowListsWhatALaterStartHandsOver() {
  WindowHarness window;
  window.Write("work/branch.txt", "102 x\r\n");
  QVERIFY(window.Start());
  const fs::path document = window.Write("docs/a建议书.doc", "proposal");

  window.form.TakeHandedOver({document}, true);

  // No folder answer is scripted, so the dialog is cancelled. The document must be listed all the
  // same.
  QCOMPARE(window.dialogs.folder_dialog_starts, std::vector<fs::path>{window.WorkDir()});
  QCOMPARE(window.ListedPaths(), std::vector<std::string>{document.string()});
}

// The file of a dead socket must count neither as an open window nor as an obstacle to a new one.
void WindowDesktopTest::aSocketLeftByADeadWindowIsReplaced() {
  TempDir folder;
  const QString socket = Q(folder.Path() / "window");
  // A window killed leaves its socket behind, with nobody listening.
  const int dead = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // One byte less than the field is copied. As the address was zeroed, the last byte stays zero
  // and ends the path.
  std::strncpy(address.sun_path, socket.toLocal8Bit().constData(), sizeof address.sun_path - 1);
  // Binding creates the socket file. Closing the descriptor does not remove it, which leaves just
  // what a killed window leaves.
  QCOMPARE(bind(dead, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  close(dead);
  QVERIFY(!HandToOpenWindow(socket, {false, {folder.Path() / "a建议书.doc"}}));

  WindowListener listener;
  // A plain bind to a path that exists fails with EADDRINUSE, so Listen has to clear the dead
  // socket away first.
  QVERIFY(listener.Listen(socket));
  QSignalSpy requested(&listener, &WindowListener::Requested);
  QVERIFY(HandToOpenWindow(socket, {false, {folder.Path() / "a建议书.doc"}}));
  QVERIFY(requested.wait(5000));
}

// Each button reached with the keyboard is pictured with the focus and later without it. Equal
// pictures would mean that the user cannot see where the keyboard is.
void WindowDesktopTest::everyButtonShowsTheKeyboardsPlace() {
  WindowHarness window;
  window.Write("work/branch.txt", "102 x\r\n");
  QVERIFY(window.Start());
  window.form.activateWindow();
  // Key presses go to the focus widget, and the application has one only while a window of it is
  // active.
  QVERIFY(QTest::qWaitForWindowActive(&window.form));
  // Walks the window with the Tab key as a keyboard user does.
  std::map<QString, QImage> focused;
  // The walk starts from a known place, so the same buttons are met on each run.
  window.FileList().setFocus();
  for (int press = 0; press < 20; ++press) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // The cast gives null for controls that are not push buttons, so these are passed over.
    if (auto* button = qobject_cast<QPushButton*>(QApplication::focusWidget())) {
      // emplace keeps the first picture of a name, so coming round to the same button again
      // changes nothing.
      focused.emplace(button->objectName(), button->grab().toImage());
    }
  }
  // These two checks keep the loop below from passing on an empty map, should the Tab key stop
  // reaching the buttons.
  QVERIFY(focused.count("InsertFile") == 1);
  QVERIFY(focused.count("ChangeWorkFolder") == 1);
  // Taking the focus back to the list leaves all the buttons without it before the second pictures
  // are taken.
  window.FileList().setFocus();
  for (const auto& [name, image] : focused) {
    QVERIFY2(window.ButtonNamed(name.toLatin1().constData()).grab().toImage() != image, qPrintable(name));
  }
}

// Qt brings its own texts, such as the names of standard buttons, in separate translation files.
// The test loads the Chinese one and asks for a single text.
void WindowDesktopTest::qtsOwnTextsFollowTheDesktopsLanguage() {
  const QString translations = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  if (!QFile::exists(translations + "/qtbase_zh_CN.qm")) QSKIP("qt6-translations-l10n is not installed");
  QTranslator* chinese = LoadQtTranslations(QLocale(QLocale::Chinese, QLocale::China));
  QVERIFY(chinese != nullptr);
  // The text is fetched while the translator is still installed; afterwards the English source
  // text would come back.
  const QString yes = QCoreApplication::translate("QPlatformTheme", "&Yes");
  // Cleaning up comes before the check, because a failed check leaves the function at once and
  // would leave later tests in Chinese.
  QCoreApplication::removeTranslator(chinese);
  delete chinese;
  QVERIFY2(yes.contains(U("是")), qPrintable(yes));
}

// Runs the real program as a child process, since the options have to be answered before the
// program tries to connect to a display.
void WindowDesktopTest::helpAndVersionNeedNoDisplay() {
  for (const char* option : {"--help", "--version"}) {
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Both display variables go, and so does the platform choice, which the test run may have set
    // and which would hide a need for a display.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) environment.remove(name);
    program.setProcessEnvironment(environment);
    program.start(TESSALY_GUI_PATH, {option});
    // False also when the program could not be started, so a wrong program path fails here.
    QVERIFY(program.waitForFinished(20000));
    // The exit code means something only after a normal exit, so a crash is ruled out first.
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    const QString output = QString::fromUtf8(program.readAllStandardOutput());
    QVERIFY2(output.contains("tessaly-gui"), qPrintable(output));
    if (std::string(option) == "--help") QVERIFY2(output.contains("--choose-work-folder"), qPrintable(output));
  }
}

}  // namespace tessaly::test
