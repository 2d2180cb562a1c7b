#pragma once
// The main window: the submission list with its buttons, the information list, and the
// about page. It holds no logic of its own: every event goes to the core, which reports
// back through the window's user interface.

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

#include "app/window/dialogs.h"
#include "app/window/document_opener.h"
#include "app/window/gauge.h"
#include "app/window/list_box.h"
#include "app/window/status_bar.h"
#include "app/window/stretcher.h"
#include "app/window/window_ui.h"
#include "app/window/work_folder_bar.h"
#include "presentation/document_outcome.h"
#include "workflow/converter.h"
#include "workflow/start_up.h"
#include "workflow/workspace.h"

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
  void GenTxtClick();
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

 signals:
  // The run found the converter or the command file unusable and has told the user.
  void ProgramEnds();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void BuildDocumentPage();
  void BuildInformationPage();
  void BuildAboutPage();
  void BuildFindingsPanel();
  void AddActions();
  void StretchControls();
  QPushButton* AddButton(QWidget* page, const char* name, const char* caption, QRect geometry);
  void ShowSubmissionList();
  void ShowWorkFolder();
  void UseWorkFolder(const std::filesystem::path& folder);
  // The marks of the documents the last run walked, and the findings of the one selected.
  void KeepOutcomes(const RunReport& report);
  void ShowSelectedFindings();
  // Drags of files and folders onto the submission list; true when the event was taken.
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
  std::map<std::string, DocumentOutcome> outcomes_;  // by listed path, from the last run
  bool working_ = false;                             // a run or packing works on the list

  QTabWidget* PageControlDoc;
  QWidget* TabSheetdocHandle;
  QWidget* TabSheetError;
  QWidget* TabSheetAbout;
  QPushButton* InsertFile = nullptr;
  QPushButton* RemoveFile = nullptr;
  QPushButton* GenTxt = nullptr;
  QPushButton* pack = nullptr;
  QPushButton* saveError = nullptr;
  ListBox* FileListbox = nullptr;
  ListBox* errorListBox = nullptr;
  QLabel* Label1 = nullptr;
  Gauge* Gauge1 = nullptr;
  ListBox* DocumentFindings = nullptr;
  WorkFolderBar* WorkFolder = nullptr;
  StatusBar* StatusBar1;
  std::unique_ptr<WindowUi> ui_;
  Stretcher stretcher_;
};

}  // namespace tessaly
