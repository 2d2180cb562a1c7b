/*
 * Builds the main window and connects its buttons, shortcuts, drops and menu to jobs on one
 * workspace, which FormCreate makes. While run_ is set a background thread works on that
 * workspace, and the handlers that would change the list or the folder return early. After a job
 * the list is shown again from the workspace, and the rows take their marks from outcomes_, keyed
 * by the listed path. EndRun takes the finished run apart on the window's thread and closes the
 * window if that was asked for meanwhile.
 */
#include "app/window/formain.h"

#include <algorithm>
#include <filesystem>
#include <variant>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDropEvent>
#include <QFile>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QScopedValueRollback>
#include <QScreen>
#include <QStyle>
#include <QTimer>

#include "app/build_info.h"
#include "app/window/display_text.h"
#include "app/window/document_row.h"
#include "app/window/focus_mark_style.h"
#include "app/window/pictures.h"
#include "app/window/work_folder.h"
#include "presentation/failure_text.h"
#include "presentation/listed_document.h"
#include "presentation/shell_text.h"
#include "presentation/shown_jobs.h"
#include "presentation/window_words.h"
#include "workflow/given_documents.h"
#include "workflow/work_folder_check.h"

namespace tessaly {
namespace {

// The findings panel under the document page's controls.
constexpr int kFindingsHeight = 120;
// The height is 375 + 120 = 495 plus the folder bar. The fixed places below are laid out for this
// size, and stretcher_ is given it as well.
constexpr QSize kClientSize(558, 375 + kFindingsHeight + WorkFolderBar::kHeight);
constexpr int kMarkSize = 12;

// The desktop's own font, bold: every text of the window follows the desktop's font and size.
QFont BoldFont() {
  QFont font = QApplication::font();
  font.setBold(true);
  return font;
}

QFrame* AddBevel(QWidget* page, const char* name, QRect geometry) {
  auto* bevel = new QFrame(page);
  bevel->setObjectName(name);
  bevel->setFrameStyle(QFrame::Box | QFrame::Sunken);
  bevel->setGeometry(geometry);
  return bevel;
}

QLabel* AddLabel(QWidget* page, const char* name, const QString& text, QRect geometry, bool bold = false) {
  auto* label = new QLabel(text, page);
  label->setObjectName(name);
  if (bold) label->setFont(BoldFont());
  // The desktop's font may be taller than the place the label was drawn for.
  geometry.setHeight(std::max(geometry.height(), QFontMetrics(label->font()).height()));
  label->setGeometry(geometry);
  return label;
}

QLabel* AddPicture(QWidget* page, const char* name, const QPixmap& picture, QRect geometry) {
  auto* image = new QLabel(page);
  image->setObjectName(name);
  image->setGeometry(geometry);
  // Scaling lets a picture be made finer than its place: the emblem is asked for at 66 by 70 and
  // shown at 33 by 35.
  image->setScaledContents(true);
  image->setPixmap(picture);
  return image;
}

ListBox* AddListBox(QWidget* page, const char* name, QRect geometry, bool bold) {
  auto* list = new ListBox(page);
  list->setObjectName(name);
  list->setGeometry(geometry);
  if (bold) list->setFont(BoldFont());
  return list;
}

}  // namespace

TForm1::TForm1(Dialogs& dialogs, DocumentConverter& converter, DocumentOpener& opener, ConverterPresence presence,
               WorkFolderSource work_folder, ConversionWorkers workers, WorkFolderChooser choose_folder)
    : dialogs_(dialogs),
      converter_(converter),
      opener_(opener),
      workers_(std::move(workers)),
      presence_(std::move(presence)),
      work_folder_(std::move(work_folder)),
      choose_folder_(std::move(choose_folder)),
      stretcher_(kClientSize) {
  // Without a chooser from the caller, the folder is asked for through dialogs_.
  if (!choose_folder_) choose_folder_ = [this](const auto& current) { return AskForWorkFolder(dialogs_, current); };
  setObjectName("Form1");
  setWindowTitle(QString(kApplicationTitle) + "(For Word2003)");
  // The hints name the minimise and close buttons but no maximise button, though the window can
  // still be resized.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  // Larger gives the lists more room; smaller would hide controls.
  setMinimumSize(kClientSize);
  resize(kClientSize);
  setWindowIcon(WindowIcon());

  PageControlDoc = new QTabWidget(this);
  PageControlDoc->setObjectName("PageControlDoc");
  PageControlDoc->setGeometry(2, 7, 555, 344 + kFindingsHeight);
  PageControlDoc->tabBar()->setAttribute(Qt::WA_Hover);
  BuildDocumentPage();
  BuildInformationPage();
  BuildAboutPage();
  PageControlDoc->setCurrentIndex(0);
  // Follows BuildDocumentPage, because the context menu is attached to FileListbox.
  AddActions();

  WorkFolder = new WorkFolderBar(this);
  WorkFolder->setObjectName("WorkFolderBar");
  WorkFolder->setGeometry(2, kClientSize.height() - StatusBar::kHeight - WorkFolderBar::kHeight, 555,
                          WorkFolderBar::kHeight);
  connect(WorkFolder, &WorkFolderBar::ChangeRequested, this, &TForm1::ChangeWorkFolderClick);

  StatusBar1 = new StatusBar(this);
  StatusBar1->setObjectName("StatusBar1");
  StatusBar1->setGeometry(0, kClientSize.height() - StatusBar::kHeight, kClientSize.width(), StatusBar::kHeight);

  // Comes once the pages and both bars exist, since some controls are looked up by their object
  // names.
  StretchControls();
  // The keyboard's place shows on every button, flat or not.
  auto* focus_mark = new FocusMarkStyle(QApplication::style()->name());
  // QWidget::setStyle takes no ownership, so the window is made the owner of the style.
  focus_mark->setParent(this);
  for (auto* button : findChildren<QPushButton*>()) button->setStyle(focus_mark);
  // Made after the controls, because it is handed pointers to them.
  ui_ = std::make_unique<WindowUi>(
      WindowControls{errorListBox, Label1, StatusBar1, Gauge1,
                     WindowButtons{InsertFile, RemoveFile, GenTxt, pack, saveError, CancelRun}, PageControlDoc,
                     TabSheetError},
      dialogs_);
  // During a run this arrives through the queue of QueuedUi, so MarkWalked touches the list on the
  // window's thread.
  ui_->OnDocumentShown([this](const DocumentReport& document) { MarkWalked(document); });
}

// A run still at work when the window goes (a signal ended the program) is stopped and
// waited for: it must not outlive the working folder's state it writes.
TForm1::~TForm1() {
  if (!run_) return;
  // The stop has to be asked for before the reset, whose destructor waits for the thread. The
  // queued end of the run is dropped with the window, so EndRun does not follow here.
  StopJobAtWork();
  run_.reset();
  ReadyForNextJob();
}

void TForm1::BuildDocumentPage() {
  TabSheetdocHandle = new QWidget;
  TabSheetdocHandle->setObjectName("TabSheetdocHandle");
  PageControlDoc->addTab(TabSheetdocHandle, QString::fromUtf8(window_words::kDocumentPage));
  AddBevel(TabSheetdocHandle, "Bevel1", QRect(0, 0, 544, 312 + kFindingsHeight));
  AddPicture(TabSheetdocHandle, "Image1", FormsPicture(QSize(160, 175)), QRect(9, 10, 160, 175));

  InsertFile = AddButton(TabSheetdocHandle, "InsertFile", window_words::kAddDocumentsButton, QRect(10, 191, 157, 28));
  RemoveFile =
      AddButton(TabSheetdocHandle, "RemoveFile", window_words::kRemoveDocumentsButton, QRect(10, 221, 157, 28));
  GenTxt = AddButton(TabSheetdocHandle, "GenTxt", window_words::kRunButton, QRect(10, 252, 157, 28));
  pack = AddButton(TabSheetdocHandle, "pack", window_words::kPackButton, QRect(10, 283, 157, 28));
  InsertFile->setIcon(ButtonIcon(ButtonPicture::kAdd));
  RemoveFile->setIcon(ButtonIcon(ButtonPicture::kRemove));
  GenTxt->setIcon(ButtonIcon(ButtonPicture::kRun));
  pack->setIcon(ButtonIcon(ButtonPicture::kPack));
  connect(InsertFile, &QPushButton::clicked, this, &TForm1::InsertFileClick);
  connect(RemoveFile, &QPushButton::clicked, this, &TForm1::RemoveFileClick);
  connect(GenTxt, &QPushButton::clicked, this, &TForm1::GenTxtClick);
  connect(pack, &QPushButton::clicked, this, &TForm1::packClick);

  FileListbox = AddListBox(TabSheetdocHandle, "FileListbox", QRect(174, 11, 363, 240), false);
  // Key presses reach the list itself while drags and drops reach its viewport, so both need the
  // filter.
  FileListbox->installEventFilter(this);
  FileListbox->setAcceptDrops(true);
  FileListbox->viewport()->installEventFilter(this);
  BuildProgressLine();
  Gauge1 = new Gauge(TabSheetdocHandle);
  Gauge1->setObjectName("Gauge1");
  Gauge1->setGeometry(174, 280, 283, 23);
  CancelRun = AddButton(TabSheetdocHandle, "CancelRun", window_words::kCancelButton, QRect(461, 278, 78, 27));
  CancelRun->setToolTip(QString::fromUtf8(window_words::kCancelButtonTip));
  connect(CancelRun, &QPushButton::clicked, this, &TForm1::CancelRunClick);
  BuildFindingsPanel();
}

// The progress label, and at its end, once packing has written an archive, the offer to
// open the folder that holds it.
void TForm1::BuildProgressLine() {
  auto* line = new QWidget(TabSheetdocHandle);
  line->setObjectName("ProgressLine");
  Label1 = new QLabel(QString::fromUtf8(window_words::kProgressAtStart), line);
  Label1->setObjectName("Label1");
  OpenArchiveFolder = new QPushButton(QString::fromUtf8(window_words::kOpenArchiveFolderButton), line);
  OpenArchiveFolder->setObjectName("OpenArchiveFolder");
  OpenArchiveFolder->setFlat(true);
  OpenArchiveFolder->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
  OpenArchiveFolder->hide();
  // The folder is read at the click, so the button opens that of the latest archive.
  connect(OpenArchiveFolder, &QPushButton::clicked, this, [this] { OpenFolder(archive_folder_); });
  auto* layout = new QHBoxLayout(line);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(Label1, 1);
  layout->addWidget(OpenArchiveFolder);
  // The desktop's font may be taller than the place the line was drawn for.
  line->setGeometry(178, 258, 359, std::max(20, QFontMetrics(Label1->font()).height()));
}

void TForm1::BuildFindingsPanel() {
  FileListbox->setIconSize(QSize(kMarkSize, kMarkSize));
  // The list is the parent because setItemDelegate does not take ownership.
  FileListbox->setItemDelegate(new DocumentRowDelegate(FileListbox));
  FileListbox->SetPlaceholder(QString::fromUtf8(window_words::kEmptyListHint));
  connect(FileListbox, &QListWidget::itemSelectionChanged, this, &TForm1::ShowSelectedFindings);
  connect(FileListbox, &QListWidget::itemDoubleClicked, this,
          [this](QListWidgetItem* item) { OpenDocument(FileListbox->row(item)); });
  AddLabel(TabSheetdocHandle, "DocumentFindingsLabel", QString::fromUtf8(window_words::kDocumentFindingsCaption),
           QRect(10, 312, 527, 20));
  DocumentFindings = AddListBox(TabSheetdocHandle, "DocumentFindings", QRect(10, 332, 527, 94), false);
}

// Shortcuts of the whole window, also offered on the submission list's context menu.
void TForm1::AddActions() {
  auto* add = new QAction(QString::fromUtf8(window_words::kAddDocumentsAction), this);
  add->setObjectName("AddDocumentsAction");
  add->setShortcut(QKeySequence::Open);
  connect(add, &QAction::triggered, this, &TForm1::InsertFileClick);
  auto* run_again = new QAction(QString::fromUtf8(window_words::kRunAgainAction), this);
  run_again->setObjectName("RunAgainAction");
  run_again->setShortcut(Qt::Key_F5);
  connect(run_again, &QAction::triggered, this, &TForm1::RunAgainClick);
  auto* cancel = new QAction(QString::fromUtf8(window_words::kCancelRunAction), this);
  cancel->setObjectName("CancelRunAction");
  cancel->setShortcut(Qt::Key_Escape);
  connect(cancel, &QAction::triggered, this, &TForm1::CancelRunClick);
  // Attached to the window, so that the shortcuts work whichever page is in front.
  addActions({add, run_again, cancel});
  FileListbox->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(FileListbox, &QWidget::customContextMenuRequested, this, &TForm1::ShowDocumentMenu);
}

void TForm1::BuildInformationPage() {
  TabSheetError = new QWidget;
  TabSheetError->setObjectName("TabSheetError");
  PageControlDoc->addTab(TabSheetError, QString::fromUtf8(window_words::kInformationPage));
  errorListBox = AddListBox(TabSheetError, "errorListBox", QRect(2, 4, 543, 285 + kFindingsHeight), true);
  saveError = AddButton(TabSheetError, "saveError", window_words::kSaveInformationButton,
                        QRect(183, 289 + kFindingsHeight, 174, 27));
  saveError->setIcon(ButtonIcon(ButtonPicture::kSave));
  connect(saveError, &QPushButton::clicked, this, &TForm1::saveErrorClick);
}

void TForm1::BuildAboutPage() {
  TabSheetAbout = new QWidget;
  TabSheetAbout->setObjectName("TabSheetAbout");
  PageControlDoc->addTab(TabSheetAbout, QString::fromUtf8(window_words::kAboutPage));
  AddBevel(TabSheetAbout, "Bevel3", QRect(8, 8, 530, 296));
  AddPicture(TabSheetAbout, "Image2", EmblemPicture(QSize(66, 70)), QRect(95, 63, 33, 35));
  AddLabel(TabSheetAbout, "Label3", kApplicationTitle, QRect(155, 80, 300, 20), true);
  AddLabel(TabSheetAbout, "Label2", QString::fromUtf8(window_words::kAboutText), QRect(84, 111, 450, 20));
}

QPushButton* TForm1::AddButton(QWidget* page, const char* name, const char* caption, QRect geometry) {
  auto* button = new QPushButton(QString::fromUtf8(caption), page);
  button->setObjectName(name);
  button->setGeometry(geometry);
  button->setFlat(true);
  // Disabled until FormCreate has prepared the working state.
  button->setEnabled(false);
  return button;
}

// The lists take what the window grows: the submission list and the findings panel half
// of the height each, the information list all of it.
void TForm1::StretchControls() {
  // These names must match the object names set where the controls are built; a lookup that finds
  // nothing gives null.
  const auto named = [this](const char* name) { return findChild<QWidget*>(name); };
  stretcher_.Add(PageControlDoc, {0, 0, 1, 1});
  stretcher_.Add(StatusBar1, {0, 1, 1, 0});
  stretcher_.Add(WorkFolder, {0, 1, 1, 0});
  stretcher_.Add(named("Bevel1"), {0, 0, 1, 1});
  // The four numbers are shares of the growth for left, top, width and height. If the window grows
  // by 100 in height, this list gains 50, the controls under it move down by 50, and
  // DocumentFindings does both.
  stretcher_.Add(FileListbox, {0, 0, 1, 0.5});
  stretcher_.Add(named("ProgressLine"), {0, 0.5, 1, 0});
  stretcher_.Add(Gauge1, {0, 0.5, 1, 0});
  stretcher_.Add(CancelRun, {1, 0.5, 0, 0});
  stretcher_.Add(named("DocumentFindingsLabel"), {0, 0.5, 1, 0});
  stretcher_.Add(DocumentFindings, {0, 0.5, 1, 0.5});
  stretcher_.Add(errorListBox, {0, 0, 1, 1});
  stretcher_.Add(saveError, {0.5, 1, 0, 0});
  stretcher_.Add(named("Bevel3"), {0, 0, 1, 1});
}

void TForm1::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  stretcher_.Fit(size());
}

bool TForm1::FormCreate() {
  ui_->ShowRunStatus("");
  // On a failed check workspace_ stays null and the buttons stay disabled; handlers that shortcuts
  // or events can still reach test for the null.
  if (!ShowStartUp(CheckStartUp(presence_), *ui_)) return false;
  workspace_ = std::make_unique<Workspace>(work_folder_());
  ShowWorkFolder();
  ShowSubmissionList();
  ui_->ShowWorkspaceState(WorkspaceState::kEmpty);
  return true;
}

void TForm1::ShowCentred() {
  const QRect screen_area = QGuiApplication::primaryScreen()->availableGeometry();
  // Subtracting the window's own middle from the screen's gives the top left corner: on a screen
  // 1920 wide with the window at 558, x is 959 - 278 = 681.
  move(screen_area.center() - rect().center());
  show();
}

void TForm1::InsertFileClick() {
  if (run_) return;
  std::optional<std::vector<std::filesystem::path>> documents;
  // A cancelled dialog and one that throws both leave documents empty, so nothing is added.
  Guarded([&] { documents = dialogs_.OpenDocuments(); });
  if (documents) AddDocuments(*documents);
}

void TForm1::AddDocuments(const std::vector<std::filesystem::path>& given) {
  if (run_) return;
  Guarded([&] {
    AddDocumentsShown(*workspace_, DocumentsIn(given), *ui_);
    ShowSubmissionList();
  });
  // Outside the guard, so it also follows an adding that failed; with an empty list it does
  // nothing.
  WarmEngineForList();
}

void TForm1::RemoveFileClick() {
  if (run_) return;
  Guarded([this] {
    const auto selected = FileListbox->SelectedItems();
    std::vector<std::filesystem::path> documents;
    documents.reserve(selected.size());
    // The listed spelling stays in selected because it is the key of outcomes_; the workspace is
    // given file system paths.
    for (const auto& item : selected) documents.push_back(FileSystemPath(item));
    // On false, rows and marks stay as they are.
    if (!RemoveDocumentsShown(*workspace_, documents, *ui_)) return;
    // Listed again later, a document starts without a mark.
    for (const auto& path : selected) outcomes_.erase(path);
    ShowSubmissionList();
  });
}

void TForm1::GenTxtClick() {
  if (run_ || !workspace_) return;
  ReadyForNextJob();
  // The marks of the last run give way to this run's as it walks the documents.
  outcomes_.clear();
  OpenArchiveFolder->hide();
  ShowSubmissionList();
  ui_->SetRunning(true);
  // Read once at the start, so toggling the action during a run counts for the next one. Without
  // KeepTextsIn there is no action, and the run gets a default cache setting.
  const bool keep_texts = KeepTexts && KeepTexts->isChecked();
  // From here until EndRun the thread uses the workspace. EndRun cannot overtake this assignment,
  // as it is queued to the thread that is still in this method.
  run_ = std::make_unique<BackgroundRun>(*workspace_, warm_ ? *warm_ : converter_, workers_,
                                         keep_texts ? text_cache_ : TextCacheSetting(), *ui_, *this,
                                         [this](RunEnd end) { EndRun(std::move(end)); });
}

void TForm1::EndRun(RunEnd end) {
  // Joins the thread, which queued this call as its last step, so the wait is short. It comes
  // first because the calls below must find no run at work.
  run_.reset();
  ReadyForNextJob();
  ui_->SetRunning(false);
  if (end.error) dialogs_.ReportError(ErrorText(*end.error));
  // After an error the report is a default one, and the marks given while the run was walking the
  // documents are dropped.
  KeepOutcomes(end.report);
  // Packing on the run's closing question empties the list.
  ShowSubmissionList();
  ShowDocumentCount(*workspace_, *ui_);
  ShowWorkFolder();
  OfferArchiveFolder(end.report.packing);
  // Sent when the window already shows the results, but before it may close.
  emit RunEnded();
  if (close_after_run_) {
    close();
  } else {
    // Ready again for the run after a correction, should the run's engine have ended.
    WarmEngineForList();
  }
}

void TForm1::KeepEngineWarm(std::chrono::steady_clock::duration idle_limit) {
  // Later runs convert through warm_ in place of converter_, and closeEvent cools it.
  warm_ = KeptWarm(converter_, idle_limit);
}

void TForm1::WarmEngineForList() {
  // Does nothing without KeepEngineWarm, before FormCreate or with an empty list, so callers need
  // no test of their own.
  if (warm_ && workspace_ && !workspace_->List().Empty()) warm_->Warm();
}

void TForm1::KeepTextsIn(TextCacheSetting cache, bool kept, std::function<void(bool)> remember) {
  text_cache_ = std::move(cache);
  KeepTexts = new QAction(QString::fromUtf8(window_words::kKeepTextsAction), this);
  KeepTexts->setObjectName("KeepTextsAction");
  KeepTexts->setCheckable(true);
  KeepTexts->setChecked(kept);
  // Connected after setChecked, so that setting the first state is not reported to remember.
  connect(KeepTexts, &QAction::toggled, this, [remember = std::move(remember)](bool on) { remember(on); });
}

void TForm1::CancelRunClick() {
  if (!run_) return;
  // Merely asks for the stop: run_ stays set, and the window stays busy, until the end of the run
  // reaches EndRun.
  StopJobAtWork();
  CancelRun->setEnabled(false);
  Label1->setText(QString::fromUtf8(window_words::kProgressCancelling));
}

void TForm1::closeEvent(QCloseEvent* event) {
  if (!run_) {
    // With no run at work the warm engine has no further use, so it is let go before the window
    // closes.
    if (warm_) warm_->Cool();
    QWidget::closeEvent(event);
    return;
  }
  // The window cannot close under a run. The close is refused now, and close_after_run_ makes
  // EndRun start it again.
  event->ignore();
  // Once the user has agreed, a further attempt to close does not ask again.
  if (close_after_run_) return;
  const bool cancel =
      dialogs_.Message(MessageKind::kQuestion, QString::fromUtf8(window_words::kCloseDuringRunQuestion));
  if (!cancel) return;
  close_after_run_ = true;
  // The run may have ended while the question was open.
  if (run_) {
    CancelRunClick();
  } else {
    // EndRun has then already passed and found close_after_run_ still false, so the close starts
    // here. The timer lets the present event finish first.
    QTimer::singleShot(0, this, &QWidget::close);
  }
}

void TForm1::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // Coming back to the window is the moment to look for documents corrected elsewhere. During a
  // run the marks are left to MarkWalked and EndRun.
  if (event->type() != QEvent::ActivationChange || !isActiveWindow() || run_ || !workspace_) return;
  const std::size_t kept = outcomes_.size();
  ForgetChangedOutcomes();
  // Comparing the sizes is enough, because ForgetChangedOutcomes removes entries and adds none.
  if (outcomes_.size() != kept) ShowSubmissionList();
}

void TForm1::RunAgainClick() {
  // F5 and the menu do not go through the run button, so the empty list is tested here.
  if (!run_ && workspace_ && !workspace_->List().Empty()) GenTxtClick();
}

void TForm1::ChangeWorkFolderClick() {
  // A run writes its results into the folder it started in.
  if (run_) return;
  Guarded([this] {
    if (const auto chosen = choose_folder_(workspace_->WorkDir())) UseWorkFolder(*chosen);
  });
}

void TForm1::TakeHandedOver(const std::vector<std::filesystem::path>& documents, bool choose_work_folder) {
  if (run_ || packing_) {
    // The list must not change under a run or packing: again once it has ended.
    constexpr int kRetryMilliseconds = 250;
    // The lambda holds copies of its arguments for the wait, and with the window as context the
    // retry is dropped if the window goes first.
    QTimer::singleShot(kRetryMilliseconds, this,
                       [this, documents, choose_work_folder] { TakeHandedOver(documents, choose_work_folder); });
    return;
  }
  raise();
  activateWindow();
  // The folder comes first, so that the documents are added to the workspace of the folder chosen.
  if (choose_work_folder) ChangeWorkFolderClick();
  if (!documents.empty()) AddDocuments(documents);
}

// The listed documents go along; the results of the folder left stay there, and the
// chosen folder's results are left alone until the list changes.
void TForm1::UseWorkFolder(const std::filesystem::path& folder) {
  // Filled before it replaces workspace_: if making or filling it throws, the old workspace stays
  // in use.
  auto moved = std::make_unique<Workspace>(folder);
  for (const auto& item : workspace_->List().Items()) moved->List().Insert(item);
  workspace_ = std::move(moved);
  ShowWorkFolder();
  ui_->ShowWorkspaceState(workspace_->ListedState());
}

void TForm1::ShowWorkFolder() {
  const WorkFolderCheck check = CheckWorkFolder(workspace_->WorkDir());
  WorkFolder->ShowFolder(QFile::decodeName(workspace_->WorkDir().c_str()), DisplayText(WorkFolderStateText(check)),
                         !check.department_list || static_cast<bool>(check.unwritable));
}

void TForm1::OpenDocument(int row) {
  // Return passes the current row, which is -1 when the list has none.
  if (row < 0 || row >= FileListbox->count()) return;
  const std::string path = FileListbox->ItemBytes(row);
  Guarded([&] {
    if (!opener_.Open(FileSystemPath(path))) ui_->ShowMessage(MessageKind::kError, NotOpenedText(path));
  });
}

void TForm1::packClick() {
  if (run_) return;
  OpenArchiveFolder->hide();
  std::optional<PackReport> packed;
  {
    // Boxes and dialogs during packing let other events through, and TakeHandedOver holds back
    // while this is true. The old value returns even when packing throws.
    const QScopedValueRollback packing(packing_, true);
    // If this throws, packed stays empty and no folder is offered below.
    Guarded([&] { packed = PackShown(*workspace_, *ui_); });
  }
  ShowSubmissionList();
  ShowDocumentCount(*workspace_, *ui_);
  ShowWorkFolder();
  OfferArchiveFolder(packed);
}

void TForm1::OfferArchiveFolder(const std::optional<PackReport>& packing) {
  // Without a report, or with any ending but Packed, the button stays hidden, as packClick and
  // GenTxtClick left it at their start.
  const auto* packed = packing ? std::get_if<Packed>(&packing->ending) : nullptr;
  if (!packed) return;
  archive_folder_ = packed->archive.parent_path();
  OpenArchiveFolder->setToolTip(QFile::decodeName(archive_folder_.c_str()));
  OpenArchiveFolder->show();
}

void TForm1::OpenFolder(const std::filesystem::path& folder) {
  Guarded([&] {
    if (!opener_.Open(folder)) ui_->ShowMessage(MessageKind::kError, FolderNotOpenedText(PathInMessage(folder)));
  });
}

void TForm1::saveErrorClick() {
  Guarded([this] {
    const auto path = dialogs_.SaveInformationPath();
    if (!path) return;
    SaveInformationShown(*path, errorListBox->AllItems(), *ui_);
  });
}

// True means the key is used up and the list does not see it; other keys keep their usual effect
// there.
bool TForm1::FileListboxKeyDown(const QKeyEvent& event) {
  if (event.key() == Qt::Key_Delete) {
    RemoveFileClick();
    return true;
  }
  if (event.key() == Qt::Key_Insert) {
    InsertFileClick();
    return true;
  }
  if (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter) {
    OpenDocument(FileListbox->currentRow());
    return true;
  }
  return false;
}

bool TForm1::FileListboxDrop(QEvent& event) {
  switch (event.type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
      auto& drag = static_cast<QDragMoveEvent&>(event);
      // A drag without URLs, or one during a run, is not accepted here and goes on to the list's
      // own handling.
      if (run_ || !drag.mimeData()->hasUrls()) return false;
      drag.acceptProposedAction();
      FileListbox->SetDropHighlight(true);
      return true;
    }
    case QEvent::DragLeave:
      FileListbox->SetDropHighlight(false);
      // False, so that the list learns of the drag leaving too.
      return false;
    case QEvent::Drop: {
      FileListbox->SetDropHighlight(false);
      auto& drop = static_cast<QDropEvent&>(event);
      std::vector<std::filesystem::path> given;
      for (const QUrl& url : drop.mimeData()->urls()) {
        // Web addresses are skipped; a drop with nothing else in it leaves given empty and is not
        // accepted.
        if (url.isLocalFile()) given.emplace_back(QFile::encodeName(url.toLocalFile()).toStdString());
      }
      // Tested again, as a run may have started since the drag entered.
      if (run_ || given.empty()) return false;
      drop.acceptProposedAction();
      AddDocuments(given);
      return true;
    }
    default:
      return false;
  }
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  // The filters are installed after FileListbox is set, so it needs no null test.
  if (watched == FileListbox->viewport()) return FileListboxDrop(*event) || QWidget::eventFilter(watched, event);
  if (watched == FileListbox && event->type() == QEvent::KeyPress) {
    return FileListboxKeyDown(static_cast<const QKeyEvent&>(*event));
  }
  return QWidget::eventFilter(watched, event);
}

void TForm1::ShowSubmissionList() {
  if (!workspace_) return;
  // An emptied list (packed, or every document removed) starts afresh.
  if (workspace_->List().Empty()) outcomes_.clear();
  // Stale marks go before the rows are described, since DescribeRow takes the mark from outcomes_.
  ForgetChangedOutcomes();
  const std::vector<ShownDocument> shown = ShownDocuments(workspace_->List().Spellings());
  std::vector<std::string> paths;
  paths.reserve(shown.size());
  for (const ShownDocument& document : shown) paths.push_back(document.path);
  FileListbox->ShowItems(paths);
  // Row and index name the same document because ShowItems was given the paths in the order of
  // shown.
  for (int row = 0; row < FileListbox->count(); ++row) DescribeRow(row, shown[static_cast<std::size_t>(row)]);
  // The selection or its outcome may have changed with the list, so the findings panel follows.
  ShowSelectedFindings();
}

// A document changed since the run no longer has that run's result.
void TForm1::ForgetChangedOutcomes() {
  std::erase_if(outcomes_, [](const auto& kept) {
    std::error_code error;
    // The error code form does not throw, so a document deleted meanwhile simply loses its mark.
    const auto written = std::filesystem::last_write_time(FileSystemPath(kept.first), error);
    // Any difference counts, not just a later time: a file replaced by an older copy is changed as
    // well.
    return error || !kept.second.written || written != *kept.second.written;
  });
}

void TForm1::DescribeRow(int row, const ShownDocument& document) {
  QListWidgetItem& item = *FileListbox->item(row);
  item.setData(kFileNameRole, DisplayText(document.listed.file_name));
  item.setData(kFolderRole, DisplayText(document.listed.folder));
  item.setData(kDraftRole, document.listed.kind == ListedKind::kDraft);
  item.setData(kUnderProposalRole, document.under_proposal);
  item.setToolTip(DisplayText(document.path));
  MarkRow(row);
}

void TForm1::MarkRow(int row) {
  const auto kept = outcomes_.find(FileListbox->ItemBytes(row));
  // Nothing is cleared here; code that drops an outcome shows the whole list again.
  if (kept == outcomes_.end()) return;
  const DocumentOutcome& outcome = kept->second.outcome;
  FileListbox->MarkItem(row, OutcomeIcon(outcome.mark), DisplayText(outcome.label));
  // The label is also stored under this role because DocumentRowDelegate draws the row from it.
  FileListbox->item(row)->setData(kResultLabelRole, DisplayText(outcome.label));
}

// A proposal the run at work has walked shows its mark at once.
void TForm1::MarkWalked(const DocumentReport& document) {
  std::error_code error;
  const auto written = std::filesystem::last_write_time(document.path, error);
  const std::string listed = PathInMessage(document.path);
  // The key has to be spelled as the list spells it, since MarkRow looks it up by the row's bytes.
  // A time that cannot be read is kept as empty, and ForgetChangedOutcomes then drops the entry
  // when the list is next shown.
  outcomes_[listed] = {OutcomeOf(document), error ? std::nullopt : std::optional(written)};
  for (int row = 0; row < FileListbox->count(); ++row) {
    if (FileListbox->ItemBytes(row) == listed) MarkRow(row);
  }
}

void TForm1::KeepOutcomes(const RunReport& report) {
  // The report replaces what was marked during the run, so only documents it names keep a result.
  outcomes_.clear();
  for (const DocumentReport& document : report.documents) MarkWalked(document);
}

void TForm1::ShowDocumentMenu(const QPoint& position) {
  QListWidgetItem* item = FileListbox->itemAt(position);
  // Over empty space there is no item, and the menu offers just the general actions.
  const int row = item ? FileListbox->row(item) : -1;
  QMenu menu(this);
  if (item) {
    const QString path = DisplayText(FileListbox->ItemBytes(row));
    const std::filesystem::path folder = FileSystemPath(ListedDocumentOf(FileListbox->ItemBytes(row)).folder);
    menu.addAction(QString::fromUtf8(window_words::kOpenDocumentItem), this, [this, row] { OpenDocument(row); });
    menu.addAction(QString::fromUtf8(window_words::kOpenFolderItem), this, [this, folder] { OpenFolder(folder); });
    menu.addAction(QString::fromUtf8(window_words::kCopyPathItem), this,
                   [path] { QGuiApplication::clipboard()->setText(path); });
    menu.addAction(QString::fromUtf8(window_words::kRemoveDocumentItem), this, &TForm1::RemoveFileClick)
        ->setEnabled(!run_);
    menu.addSeparator();
  }
  for (const char* name : {"AddDocumentsAction", "RunAgainAction"}) menu.addAction(findChild<QAction*>(name));
  if (KeepTexts) {
    menu.addSeparator();
    menu.addAction(KeepTexts);
  }
  // The position is relative to the viewport, not to the list's frame, so it is mapped from there.
  menu.exec(FileListbox->viewport()->mapToGlobal(position));
}

// The findings of the one document selected; nothing while none or several are.
void TForm1::ShowSelectedFindings() {
  const auto selected = FileListbox->SelectedItems();
  // The size is tested first, because front must not be called on an empty selection.
  const auto kept = selected.size() == 1 ? outcomes_.find(selected.front()) : outcomes_.end();
  DocumentFindings->ShowItems(kept == outcomes_.end() ? std::vector<std::string>{} : kept->second.outcome.lines);
}

template <typename Handler>
void TForm1::Guarded(Handler handler) {
  // A throw skips the rest of the handler, but the caller goes on after Guarded. Callers that need
  // a result therefore keep it in an optional that stays empty on failure.
  try {
    handler();
  } catch (const std::exception& error) {
    dialogs_.ReportError(ErrorText(error.what()));
  }
}

}  // namespace tessaly
