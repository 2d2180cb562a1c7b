#pragma once
// The main window: the submission list with its buttons, the information list, and the
// about page. It holds no logic of its own: every event goes to the core, which reports
// back through the window's user interface.

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QWidget>

#include "app/window/background_run.h"
#include "app/window/dialogs.h"
#include "app/window/document_opener.h"
#include "app/window/gauge.h"
#include "app/window/list_box.h"
#include "app/window/status_bar.h"
#include "app/window/stretcher.h"
#include "app/window/window_ui.h"
#include "app/window/work_folder_bar.h"
#include "presentation/document_outcome.h"
#include "presentation/listed_document.h"
#include "workflow/core_assembly.h"
#include "workflow/start_up.h"
#include "workflow/workspace.h"

class QAction;
class QCloseEvent;
class QKeyEvent;

namespace tessaly {

// Where the window works, decided once at start-up: the folder it was started in unless
// the program chooses otherwise (work_folder.h).
using WorkFolderSource = std::function<std::filesystem::path()>;

inline std::filesystem::path StartFolder() { return std::filesystem::current_path(); }

// Asks for another working folder, starting at the current one; nullopt when the user
// keeps the current one. By default the folder dialog alone, remembering nothing.
using WorkFolderChooser = std::function<std::optional<std::filesystem::path>(const std::filesystem::path& current)>;

class TForm1 : public QWidget {
  Q_OBJECT

 public:
  // A run keeps `workers` converters busy, `converter` being the first.
  TForm1(Dialogs& dialogs, DocumentConverter& converter, DocumentOpener& opener, ConverterPresence presence = {},
         WorkFolderSource work_folder = StartFolder, ConversionWorkers workers = {},
         WorkFolderChooser choose_folder = {});
  ~TForm1() override;

  // The start-up checks and state, before the window is shown. False when the program
  // must end without showing it.
  bool FormCreate();
  void ShowCentred();

  // The event handlers; handlers report errors they do not catch and return normally.
  void InsertFileClick();
  // Documents handed over at once, dropped on the list or named on the command line:
  // listed as the add button lists them, a folder standing for its .doc files.
  void AddDocuments(const std::vector<std::filesystem::path>& given);
  void RemoveFileClick();
  // Starts the processing run on a thread of its own; the window stays responsive.
  void GenTxtClick();
  // Asks the run at work to stop, as a signal stops it: its helpers end, nothing is left
  // half-written, and the information list says that it was interrupted.
  void CancelRunClick();
  bool Running() const { return run_ != nullptr; }
  void packClick();
  void saveErrorClick();
  // Runs the listed documents again, whatever the last run left to pack.
  void RunAgainClick();
  // Lets the user choose another working folder; the list stays as it is.
  void ChangeWorkFolderClick();
  // What a later start of the program handed over: taken once no run or packing works.
  void TakeHandedOver(const std::vector<std::filesystem::path>& documents, bool choose_work_folder);
  // Opens the listed document at `row` for the user to correct.
  void OpenDocument(int row);
  // Delete and Insert in the submission list, whatever the modifiers and the buttons'
  // state, and Enter, which opens the current document; true when the key was taken.
  bool FileListboxKeyDown(const QKeyEvent& event);

  // Available once FormCreate has succeeded.
  const Workspace& Work() const { return *workspace_; }

  // Keeps the converter started between runs: it starts in the background once documents
  // are listed, and quits when the window closes or after `idle_limit` without a run.
  void KeepEngineWarm(std::chrono::steady_clock::duration idle_limit = kWarmIdleLimit);
  // The converter kept warm; nullptr unless KeepEngineWarm was called.
  const WarmConverter* WarmEngine() const { return warm_.get(); }
  // Runs keep template texts in `cache` while the window's setting, offered on the list's
  // menu and starting as `kept`, says so; `remember` keeps the user's choice. Without
  // this, runs keep no texts.
  void KeepTextsIn(TextCacheSetting cache, bool kept, std::function<void(bool)> remember);

 signals:
  // A run has ended and the window shows its outcome.
  void RunEnded();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  // While a run works, closing asks first and then cancels the run; the window closes
  // once the run has ended.
  void closeEvent(QCloseEvent* event) override;
  // Back from the word processor, a document changed meanwhile loses its old mark.
  void changeEvent(QEvent* event) override;

 private:
  void BuildDocumentPage();
  void BuildInformationPage();
  void BuildAboutPage();
  void BuildProgressLine();
  void BuildFindingsPanel();
  void AddActions();
  void StretchControls();
  QPushButton* AddButton(QWidget* page, const char* name, const char* caption, QRect geometry);
  void EndRun(RunEnd end);
  // After packing wrote an archive, whether on the pack button or at the end of a run,
  // the window offers to open the folder that holds it, until the next run or packing.
  void OfferArchiveFolder(const std::optional<PackReport>& packing);
  // Opens the folder in the desktop's file manager; says so in the window when it cannot.
  void OpenFolder(const std::filesystem::path& folder);
  void WarmEngineForList();
  void ShowSubmissionList();
  void ShowWorkFolder();
  void UseWorkFolder(const std::filesystem::path& folder);
  // The marks of the documents the last run walked, and the findings of the one selected.
  void KeepOutcomes(const RunReport& report);
  void ShowSelectedFindings();
  void MarkWalked(const DocumentReport& document);
  void ForgetChangedOutcomes();
  // The row's name, folder and kind, then its mark.
  void DescribeRow(int row, const ShownDocument& document);
  // The mark and label of the last run's outcome of the document at `row`, if kept.
  void MarkRow(int row);
  // The menu of the document at `position` in the submission list, or of the list.
  void ShowDocumentMenu(const QPoint& position);
  // Drags of files and folders onto the submission list, framed while they hover over
  // it; true when the event was taken.
  bool FileListboxDrop(QEvent& event);
  template <typename Handler>
  void Guarded(Handler handler);

  Dialogs& dialogs_;
  DocumentConverter& converter_;
  DocumentOpener& opener_;
  ConversionWorkers workers_;
  ConverterPresence presence_;
  WorkFolderSource work_folder_;
  WorkFolderChooser choose_folder_;
  std::unique_ptr<Workspace> workspace_;
  // The last run's outcome of a document, as long as the document is as the run found it.
  struct KeptOutcome {
    DocumentOutcome outcome;
    std::optional<std::filesystem::file_time_type> written;  // the document's time of last change
  };
  std::map<std::string, KeptOutcome> outcomes_;  // by listed path
  bool packing_ = false;                         // packing works on the list
  std::filesystem::path archive_folder_;         // where packing last wrote the archive

  QTabWidget* PageControlDoc;
  QWidget* TabSheetdocHandle;
  QWidget* TabSheetError;
  QWidget* TabSheetAbout;
  QPushButton* InsertFile = nullptr;
  QPushButton* RemoveFile = nullptr;
  QPushButton* GenTxt = nullptr;
  QPushButton* pack = nullptr;
  QPushButton* saveError = nullptr;
  QPushButton* CancelRun = nullptr;
  ListBox* FileListbox = nullptr;
  ListBox* errorListBox = nullptr;
  QLabel* Label1 = nullptr;
  QPushButton* OpenArchiveFolder = nullptr;
  Gauge* Gauge1 = nullptr;
  ListBox* DocumentFindings = nullptr;
  WorkFolderBar* WorkFolder = nullptr;
  StatusBar* StatusBar1;
  std::unique_ptr<WindowUi> ui_;
  Stretcher stretcher_;
  std::unique_ptr<WarmConverter> warm_;  // outlives the run that uses it
  TextCacheSetting text_cache_;
  QAction* KeepTexts = nullptr;
  std::unique_ptr<BackgroundRun> run_;  // while a run works
  bool close_after_run_ = false;
};

}  // namespace tessaly
