/*
 * Drives the real main window for the tests through its own buttons, drop events and list
 * controls, while scripted dialogs and a converter stand in for the user and the office program.
 * Start makes the temporary work folder the current one and creates the form; only then can
 * documents be added. Answers are queued in the dialogs before a click, as a click finds its
 * answer there. A run goes on after its click, so Run waits in an event loop until the form
 * reports the end.
 */
#include "tests/window/window_harness.h"

#include <fstream>

#include <QCoreApplication>
#include <QDropEvent>
#include <QEventLoop>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

#include "text/gbk.h"

namespace tessaly::test {

// The first function answers whether the converter is installed, the second whether it is running.
ConverterPresence QuietConverter() {
  return {[] { return true; }, [] { return false; }};
}

// The form keeps using the dialogs, converter and opener, so these are declared before it and
// outlive it. The temporary root is declared after the form, so the work folder can only be
// created in the body.
WindowHarness::WindowHarness(ConverterPresence presence, DocumentConverter* other_converter)
    : form(dialogs, other_converter ? *other_converter : converter, opener, std::move(presence)),
      previous_dir_(std::filesystem::current_path()) {
  std::filesystem::create_directories(WorkDir());
}

// The process leaves the temporary folder before the members, and with them that folder, are
// destroyed.
WindowHarness::~WindowHarness() { std::filesystem::current_path(previous_dir_); }

bool WindowHarness::Start() {
  // The current folder has to be set before FormCreate, which takes its working folder from it. A
  // refused start leaves the form unshown.
  std::filesystem::current_path(WorkDir());
  const bool started = form.FormCreate();
  if (started) form.show();
  return started;
}

std::filesystem::path WindowHarness::Root() const { return std::filesystem::path(root_.path().toStdString()); }

std::filesystem::path WindowHarness::Write(const std::filesystem::path& relative, const std::string& bytes) const {
  auto path = Root() / relative;
  std::filesystem::create_directories(path.parent_path());
  // The stream is a temporary that closes at the end of the statement, so the bytes are in the
  // file when the path is returned.
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  return path;
}

void WindowHarness::WriteResultFiles() const {
  Write("work/AddList.Txt", "old list\r\n");
  Write("work/SQLCommand.SQL", "old statement\r\n");
}

void WindowHarness::Add(const std::vector<std::filesystem::path>& documents) {
  // The answer is queued first, because the dialog is asked for during the click.
  dialogs.open_answers.push_back(documents);
  ButtonNamed("InsertFile").click();
}

bool WindowHarness::Drop(const std::vector<std::filesystem::path>& paths) {
  QMimeData data;
  QList<QUrl> urls;
  for (const auto& path : paths) urls.push_back(QUrl::fromLocalFile(QString::fromStdString(path.string())));
  data.setUrls(urls);
  // A scrolling list receives drag and drop events on its viewport, not on its frame.
  QWidget* target = FileList().viewport();
  const QPointF inside(target->width() / 2.0, target->height() / 2.0);
  QDragEnterEvent enter(inside.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(target, &enter);
  // A refused entry ends the drag, just as a desktop would send no drop afterwards.
  if (!enter.isAccepted()) return false;
  QDropEvent drop(inside, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(target, &drop);
  return drop.isAccepted();
}

void WindowHarness::FinishRun() {
  if (!form.Running()) return;
  QEventLoop loop;
  QObject::connect(&form, &TForm1::RunEnded, &loop, &QEventLoop::quit);
  // The loop is also the timer's context, so a timer still pending when the loop is destroyed does
  // nothing.
  QTimer::singleShot(60'000, &loop, &QEventLoop::quit);
  loop.exec();
  // Reached after the timeout. The process stops here, since a run still at work would spoil the
  // tests that follow.
  if (form.Running()) qFatal("the run did not end within a minute");
}

void WindowHarness::Run() {
  ButtonNamed("GenTxt").click();
  FinishRun();
}

void WindowHarness::Select(const std::vector<int>& rows) {
  FileList().clearSelection();
  for (int row : rows) FileList().item(row)->setSelected(true);
}

QPushButton& WindowHarness::ButtonNamed(const char* name) {
  auto* button = form.findChild<QPushButton*>(name);
  if (!button) qFatal("no button %s", name);
  return *button;
}

namespace {

template <typename Widget>
Widget& Named(TForm1& form, const char* name) {
  auto* widget = form.findChild<Widget*>(name);
  if (!widget) qFatal("no control %s", name);
  return *widget;
}

}  // namespace

ListBox& WindowHarness::FileList() { return Named<ListBox>(form, "FileListbox"); }
ListBox& WindowHarness::InformationList() { return Named<ListBox>(form, "errorListBox"); }
StatusBar& WindowHarness::Status() { return Named<StatusBar>(form, "StatusBar1"); }
Gauge& WindowHarness::Progress() { return Named<Gauge>(form, "Gauge1"); }
QLabel& WindowHarness::ProgressLabel() { return Named<QLabel>(form, "Label1"); }
QTabWidget& WindowHarness::Pages() { return Named<QTabWidget>(form, "PageControlDoc"); }

QString WindowHarness::ButtonStates() {
  QString states;
  // The order of the names fixes the place of each digit: "11100" means that adding, removing and
  // running are possible, packing and saving are not.
  for (const char* name : {"InsertFile", "RemoveFile", "GenTxt", "pack", "saveError"}) {
    states += ButtonNamed(name).isEnabled() ? '1' : '0';
  }
  return states;
}

std::vector<std::string> WindowHarness::ListedPaths() {
  std::vector<std::string> paths;
  // The list holds its items in GBK, so they are converted before being compared with paths.
  for (const auto& item : FileList().AllItems()) paths.push_back(GbkToUtf8(item).value());
  return paths;
}

}  // namespace tessaly::test
