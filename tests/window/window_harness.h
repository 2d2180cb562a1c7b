#pragma once
// The window as a test drives it: started in a fresh working folder, with scripted
// dialogs and converter.

#include <filesystem>
#include <string>
#include <vector>

#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>

#include "app/window/formain.h"
#include "tests/support/gbk_path.h"
#include "tests/support/scripted_converter.h"
#include "tests/window/scripted_dialogs.h"

namespace tessaly::test {

// A converter installed and not running.
ConverterPresence QuietConverter();

// The UTF-8 source text as the window shows it.
inline QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// How long a test waits for the window to reach a state. Waits go through
// QTest::qWaitFor: the QTRY_ macros of Qt 6.8 narrow their timeout inside our code.
inline constexpr int kWaitMs = 5000;

// Opens nothing: records what the window asked to open, and answers as `opens` says.
class StandInOpener : public DocumentOpener {
 public:
  bool opens = true;
  std::vector<std::filesystem::path> opened;

  bool Open(const std::filesystem::path& document) override {
    opened.push_back(document);
    return opens;
  }
};

class WindowHarness {
 public:
  // The window converts with the scripted `converter` unless another one is given.
  explicit WindowHarness(ConverterPresence presence = QuietConverter(), DocumentConverter* other_converter = nullptr);
  ~WindowHarness();
  WindowHarness(const WindowHarness&) = delete;
  WindowHarness& operator=(const WindowHarness&) = delete;

  // Runs FormCreate in the working folder.
  bool Start();

  std::filesystem::path Root() const;
  std::filesystem::path WorkDir() const { return Root() / "work"; }
  // Writes a file below the root folder and returns its path.
  std::filesystem::path Write(const std::filesystem::path& relative, const std::string& bytes) const;
  void WriteResultFiles() const;
  bool ResultFileExists(const char* name) const { return std::filesystem::exists(WorkDir() / name); }

  // Adds documents through a confirmed open dialog.
  void Add(const std::vector<std::filesystem::path>& documents);
  // Drops the files and folders on the submission list as a file manager does; true when
  // the list took the drop.
  bool Drop(const std::vector<std::filesystem::path>& paths);
  // Waits until the run at work, if any, has ended and the window shows its outcome.
  void FinishRun();
  // Clicks 上报文档处理 and waits for the run to end.
  void Run();
  // Selects the listed items whose rows are given, and nothing else.
  void Select(const std::vector<int>& rows);

  QPushButton& ButtonNamed(const char* name);
  ListBox& FileList();
  ListBox& InformationList();
  StatusBar& Status();
  Gauge& Progress();
  QLabel& ProgressLabel();
  QTabWidget& Pages();
  // The five buttons InsertFile, RemoveFile, GenTxt, pack, saveError as 1 (enabled) or 0.
  QString ButtonStates();
  // The items of the submission list as UTF-8 paths, in the order it shows them.
  std::vector<std::string> ListedPaths();

  ScriptedDialogs dialogs;
  ScriptedConverter converter;
  StandInOpener opener;
  TForm1 form;

 private:
  QTemporaryDir root_;
  std::filesystem::path previous_dir_;
};

}  // namespace tessaly::test
