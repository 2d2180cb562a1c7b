#include "app/window/formain.h"

#include <algorithm>
#include <filesystem>

#include <QAction>
#include <QApplication>
#include <QDropEvent>
#include <QFile>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QScopedValueRollback>
#include <QScreen>
#include <QTimer>

#include "app/build_info.h"
#include "app/window/display_text.h"
#include "app/window/focus_mark_style.h"
#include "app/window/pictures.h"
#include "app/window/run_input_guard.h"
#include "app/window/window_fonts.h"
#include "app/window/work_folder.h"
#include "presentation/display_text.h"
#include "presentation/failure_text.h"
#include "presentation/shown_jobs.h"
#include "workflow/given_documents.h"
#include "workflow/work_folder_check.h"

namespace tessaly {
namespace {

// The findings panel under the document page's controls.
constexpr int kFindingsHeight = 120;
constexpr QSize kClientSize(558, 375 + kFindingsHeight + WorkFolderBar::kHeight);
constexpr int kMarkSize = 12;
constexpr int kButtonFontHeight = 12;
constexpr int kListFontHeight = 13;
constexpr int kListItemHeight = 13;

QFrame* AddBevel(QWidget* page, const char* name, QRect geometry) {
  auto* bevel = new QFrame(page);
  bevel->setObjectName(name);
  bevel->setFrameStyle(QFrame::Box | QFrame::Sunken);
  bevel->setGeometry(geometry);
  return bevel;
}

QLabel* AddLabel(QWidget* page, const char* name, const QString& text, QRect geometry, const QFont& font) {
  auto* label = new QLabel(text, page);
  label->setObjectName(name);
  // The desktop's font may be taller than the place the label was drawn for.
  geometry.setHeight(std::max(geometry.height(), QFontMetrics(font).height()));
  label->setGeometry(geometry);
  label->setFont(font);
  return label;
}

QLabel* AddPicture(QWidget* page, const char* name, const QPixmap& picture, QRect geometry) {
  auto* image = new QLabel(page);
  image->setObjectName(name);
  image->setGeometry(geometry);
  image->setScaledContents(true);
  image->setPixmap(picture);
  return image;
}

ListBox* AddListBox(QWidget* page, const char* name, QRect geometry, bool bold) {
  auto* list = new ListBox(page);
  list->setObjectName(name);
  list->setGeometry(geometry);
  list->setFont(SongFont(kListFontHeight, bold));
  list->SetItemHeight(kListItemHeight);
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
  if (!choose_folder_) choose_folder_ = [this](const auto& current) { return AskForWorkFolder(dialogs_, current); };
  setObjectName("Form1");
  setWindowTitle(QString(kApplicationTitle) + "(For Word2003)");
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  // Larger gives the lists more room; smaller would hide controls.
  setMinimumSize(kClientSize);
  resize(kClientSize);
  setFont(SansSerifFont());
  setWindowIcon(WindowIcon());

  PageControlDoc = new QTabWidget(this);
  PageControlDoc->setObjectName("PageControlDoc");
  PageControlDoc->setGeometry(2, 7, 555, 344 + kFindingsHeight);
  PageControlDoc->tabBar()->setAttribute(Qt::WA_Hover);
  BuildDocumentPage();
  BuildInformationPage();
  BuildAboutPage();
  PageControlDoc->setCurrentIndex(0);
  AddActions();

  WorkFolder = new WorkFolderBar(this);
  WorkFolder->setObjectName("WorkFolderBar");
  WorkFolder->setGeometry(2, kClientSize.height() - StatusBar::kHeight - WorkFolderBar::kHeight, 555,
                          WorkFolderBar::kHeight);
  connect(WorkFolder, &WorkFolderBar::ChangeRequested, this, &TForm1::ChangeWorkFolderClick);

  StatusBar1 = new StatusBar(this);
  StatusBar1->setObjectName("StatusBar1");
  StatusBar1->setGeometry(0, kClientSize.height() - StatusBar::kHeight, kClientSize.width(), StatusBar::kHeight);

  StretchControls();
  // The keyboard's place shows on every button, flat or not.
  auto* focus_mark = new FocusMarkStyle(QApplication::style()->name());
  focus_mark->setParent(this);
  for (auto* button : findChildren<QPushButton*>()) button->setStyle(focus_mark);
  ui_ = std::make_unique<WindowUi>(
      WindowControls{errorListBox, Label1, StatusBar1, Gauge1,
                     WindowButtons{InsertFile, RemoveFile, GenTxt, pack, saveError}, PageControlDoc, TabSheetError},
      dialogs_);
}

TForm1::~TForm1() = default;

void TForm1::BuildDocumentPage() {
  TabSheetdocHandle = new QWidget;
  TabSheetdocHandle->setObjectName("TabSheetdocHandle");
  PageControlDoc->addTab(TabSheetdocHandle, QString::fromUtf8("【文档处理】 "));
  AddBevel(TabSheetdocHandle, "Bevel1", QRect(0, 0, 544, 312 + kFindingsHeight));
  AddPicture(TabSheetdocHandle, "Image1", FormsPicture(QSize(160, 175)), QRect(9, 10, 160, 175));

  InsertFile = AddButton(TabSheetdocHandle, "InsertFile", "  添加文件至列表   &A", QRect(10, 191, 157, 28));
  RemoveFile = AddButton(TabSheetdocHandle, "RemoveFile", " 从列表中移出文件  &D", QRect(10, 221, 157, 28));
  GenTxt = AddButton(TabSheetdocHandle, "GenTxt", "  上报文档处理     &H", QRect(10, 252, 157, 28));
  pack = AddButton(TabSheetdocHandle, "pack", "   文件打包        &P", QRect(10, 283, 157, 28));
  InsertFile->setIcon(ButtonIcon(ButtonPicture::kAdd));
  RemoveFile->setIcon(ButtonIcon(ButtonPicture::kRemove));
  GenTxt->setIcon(ButtonIcon(ButtonPicture::kRun));
  pack->setIcon(ButtonIcon(ButtonPicture::kPack));
  connect(InsertFile, &QPushButton::clicked, this, &TForm1::InsertFileClick);
  connect(RemoveFile, &QPushButton::clicked, this, &TForm1::RemoveFileClick);
  connect(GenTxt, &QPushButton::clicked, this, &TForm1::GenTxtClick);
  connect(pack, &QPushButton::clicked, this, &TForm1::packClick);

  FileListbox = AddListBox(TabSheetdocHandle, "FileListbox", QRect(174, 11, 363, 240), false);
  FileListbox->installEventFilter(this);
  FileListbox->setAcceptDrops(true);
  FileListbox->viewport()->installEventFilter(this);
  Label1 = AddLabel(TabSheetdocHandle, "Label1", QString::fromUtf8("请将待上报的文档加入列表中，然后进行上报文档处理."),
                    QRect(178, 262, 319, 13), SongFont(kListFontHeight));
  Gauge1 = new Gauge(TabSheetdocHandle);
  Gauge1->setObjectName("Gauge1");
  Gauge1->setGeometry(174, 280, 365, 23);
  BuildFindingsPanel();
}

void TForm1::BuildFindingsPanel() {
  FileListbox->setIconSize(QSize(kMarkSize, kMarkSize));
  connect(FileListbox, &QListWidget::itemSelectionChanged, this, &TForm1::ShowSelectedFindings);
  connect(FileListbox, &QListWidget::itemDoubleClicked, this,
          [this](QListWidgetItem* item) { OpenDocument(FileListbox->row(item)); });
  AddLabel(TabSheetdocHandle, "DocumentFindingsLabel",
           QString::fromUtf8("所选文档的处理信息（双击或回车打开文档，改正后按 F5 再次处理）："),
           QRect(10, 316, 527, 14), SongFont(kListFontHeight));
  DocumentFindings = AddListBox(TabSheetdocHandle, "DocumentFindings", QRect(10, 332, 527, 94), false);
}

// Shortcuts of the whole window, also offered on the submission list's context menu.
void TForm1::AddActions() {
  auto* add = new QAction(QString::fromUtf8("添加文件至列表"), this);
  add->setObjectName("AddDocumentsAction");
  add->setShortcut(QKeySequence::Open);
  connect(add, &QAction::triggered, this, &TForm1::InsertFileClick);
  auto* run_again = new QAction(QString::fromUtf8("再次处理列表中的文档"), this);
  run_again->setObjectName("RunAgainAction");
  run_again->setShortcut(Qt::Key_F5);
  connect(run_again, &QAction::triggered, this, &TForm1::RunAgainClick);
  addActions({add, run_again});
  FileListbox->addActions({add, run_again});
  FileListbox->setContextMenuPolicy(Qt::ActionsContextMenu);
}

void TForm1::BuildInformationPage() {
  TabSheetError = new QWidget;
  TabSheetError->setObjectName("TabSheetError");
  PageControlDoc->addTab(TabSheetError, QString::fromUtf8("【信息提示】"));
  errorListBox = AddListBox(TabSheetError, "errorListBox", QRect(2, 4, 543, 285), true);
  errorListBox->installEventFilter(this);
  saveError = AddButton(TabSheetError, "saveError", "     保存信息    &S", QRect(183, 289, 174, 27));
  saveError->setIcon(ButtonIcon(ButtonPicture::kSave));
  connect(saveError, &QPushButton::clicked, this, &TForm1::saveErrorClick);
}

void TForm1::BuildAboutPage() {
  TabSheetAbout = new QWidget;
  TabSheetAbout->setObjectName("TabSheetAbout");
  PageControlDoc->addTab(TabSheetAbout, QString::fromUtf8("【关 于  ...】"));
  AddBevel(TabSheetAbout, "Bevel3", QRect(8, 8, 530, 296));
  AddPicture(TabSheetAbout, "Image2", EmblemPicture(QSize(66, 70)), QRect(95, 63, 33, 35));
  AddLabel(TabSheetAbout, "Label3", kApplicationTitle, QRect(155, 82, 200, 16), SongFont(kListFontHeight, true));
  AddLabel(TabSheetAbout, "Label2", QString::fromUtf8("国家标准计划项目与标准样品申报文档的检查、转换与打包工具"),
           QRect(84, 113, 440, 16), SongFont(kListFontHeight));
}

QPushButton* TForm1::AddButton(QWidget* page, const char* name, const char* caption, QRect geometry) {
  auto* button = new QPushButton(QString::fromUtf8(caption), page);
  button->setObjectName(name);
  button->setGeometry(geometry);
  button->setFlat(true);
  button->setFont(SongFont(kButtonFontHeight));
  // Disabled until FormCreate has prepared the working state.
  button->setEnabled(false);
  return button;
}

// The lists take what the window grows: the submission list and the findings panel half
// of the height each, the information list all of it.
void TForm1::StretchControls() {
  const auto named = [this](const char* name) { return findChild<QWidget*>(name); };
  stretcher_.Add(PageControlDoc, {0, 0, 1, 1});
  stretcher_.Add(StatusBar1, {0, 1, 1, 0});
  stretcher_.Add(WorkFolder, {0, 1, 1, 0});
  stretcher_.Add(named("Bevel1"), {0, 0, 1, 1});
  stretcher_.Add(FileListbox, {0, 0, 1, 0.5});
  stretcher_.Add(Label1, {0, 0.5, 1, 0});
  stretcher_.Add(Gauge1, {0, 0.5, 1, 0});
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
  ui_->SetStatusPanel(StatusPanel::kRunStatus, "");
  if (!ShowStartUp(CheckStartUp(presence_), *ui_)) return false;
  workspace_ = std::make_unique<Workspace>(work_folder_());
  ShowWorkFolder();
  ShowSubmissionList();
  ui_->ShowWorkspaceState(WorkspaceState::kEmpty);
  return true;
}

void TForm1::ShowCentred() {
  const QRect screen_area = QGuiApplication::primaryScreen()->availableGeometry();
  move(screen_area.center() - rect().center());
  show();
}

void TForm1::InsertFileClick() {
  std::optional<std::vector<std::filesystem::path>> documents;
  Guarded([&] { documents = dialogs_.OpenDocuments(); });
  if (documents) AddDocuments(*documents);
}

void TForm1::AddDocuments(const std::vector<std::filesystem::path>& given) {
  Guarded([&] {
    AddDocumentsShown(*workspace_, DocumentsIn(given), *ui_);
    ShowSubmissionList();
    FitListBoxExtent(*FileListbox);
  });
}

void TForm1::RemoveFileClick() {
  Guarded([this] {
    if (!RemoveDocumentsShown(*workspace_, FileListbox->SelectedItems(), *ui_)) return;
    ShowSubmissionList();
    FitListBoxExtent(*FileListbox);
  });
}

void TForm1::GenTxtClick() {
  RunReport report;
  {
    const QScopedValueRollback working(working_, true);
    RunInputGuard guard(this);
    ui_->SetLiveProgress(true);
    Guarded([&] { report = RunShown(*workspace_, converter_, *ui_, workers_); });
    ui_->SetLiveProgress(false);
  }
  KeepOutcomes(report);
  // Packing on the run's closing question empties the list.
  ShowSubmissionList();
  ShowWorkFolder();
  if (report.outcome == RunOutcome::kProgramEnds) emit ProgramEnds();
}

void TForm1::RunAgainClick() {
  if (workspace_ && !workspace_->List().Empty()) GenTxtClick();
}

void TForm1::ChangeWorkFolderClick() {
  Guarded([this] {
    if (const auto chosen = choose_folder_(workspace_->WorkDir())) UseWorkFolder(*chosen);
  });
}

void TForm1::TakeHandedOver(const std::vector<std::filesystem::path>& documents, bool choose_work_folder) {
  if (working_) {
    // The list must not change under a run: again once it has ended.
    constexpr int kRetryMilliseconds = 250;
    QTimer::singleShot(kRetryMilliseconds, this,
                       [this, documents, choose_work_folder] { TakeHandedOver(documents, choose_work_folder); });
    return;
  }
  raise();
  activateWindow();
  if (choose_work_folder) ChangeWorkFolderClick();
  if (!documents.empty()) AddDocuments(documents);
}

// The listed documents go along; the results of the folder left stay there, and the
// chosen folder's results are left alone until the list changes.
void TForm1::UseWorkFolder(const std::filesystem::path& folder) {
  auto moved = std::make_unique<Workspace>(folder);
  for (const std::string& item : workspace_->List().Items()) moved->List().Insert(item);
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
  if (row < 0 || row >= FileListbox->count()) return;
  const std::string path = FileListbox->ItemBytes(row);
  Guarded([&] {
    if (!opener_.Open(GbkPath(path))) ui_->ShowMessage(MessageKind::kError, NotOpenedText(path));
  });
}

void TForm1::packClick() {
  {
    const QScopedValueRollback working(working_, true);
    Guarded([this] { PackShown(*workspace_, *ui_); });
  }
  ShowSubmissionList();
  ShowWorkFolder();
}

void TForm1::saveErrorClick() {
  Guarded([this] {
    const auto path = dialogs_.SaveInformationPath();
    if (!path) return;
    SaveInformationShown(*path, errorListBox->AllItems(), *ui_);
  });
}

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
      if (!drag.mimeData()->hasUrls()) return false;
      drag.acceptProposedAction();
      return true;
    }
    case QEvent::Drop: {
      auto& drop = static_cast<QDropEvent&>(event);
      std::vector<std::filesystem::path> given;
      for (const QUrl& url : drop.mimeData()->urls()) {
        if (url.isLocalFile()) given.emplace_back(QFile::encodeName(url.toLocalFile()).toStdString());
      }
      if (given.empty()) return false;
      drop.acceptProposedAction();
      AddDocuments(given);
      return true;
    }
    default:
      return false;
  }
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  if (watched == FileListbox->viewport()) return FileListboxDrop(*event) || QWidget::eventFilter(watched, event);
  if (watched == FileListbox && event->type() == QEvent::KeyPress) {
    return FileListboxKeyDown(static_cast<const QKeyEvent&>(*event));
  }
  if (event->type() == QEvent::FocusIn && (watched == FileListbox || watched == errorListBox)) {
    FitListBoxExtent(*static_cast<ListBox*>(watched));
  }
  return QWidget::eventFilter(watched, event);
}

void TForm1::ShowSubmissionList() {
  if (!workspace_) return;
  // An emptied list (packed, or every document removed) starts afresh.
  if (workspace_->List().Empty()) outcomes_.clear();
  FileListbox->ShowItems(workspace_->List().Items());
  for (int row = 0; row < FileListbox->count(); ++row) {
    const auto outcome = outcomes_.find(FileListbox->ItemBytes(row));
    if (outcome != outcomes_.end())
      FileListbox->MarkItem(row, OutcomeIcon(outcome->second.mark), DisplayText(outcome->second.label));
  }
  ShowSelectedFindings();
}

void TForm1::KeepOutcomes(const RunReport& report) {
  outcomes_.clear();
  for (const DocumentReport& document : report.documents) outcomes_[document.path] = OutcomeOf(document);
}

// The findings of the one document selected; nothing while none or several are.
void TForm1::ShowSelectedFindings() {
  const auto selected = FileListbox->SelectedItems();
  const auto outcome = selected.size() == 1 ? outcomes_.find(selected.front()) : outcomes_.end();
  DocumentFindings->ShowItems(outcome == outcomes_.end() ? std::vector<std::string>{} : outcome->second.lines);
  FitListBoxExtent(*DocumentFindings);
}

template <typename Handler>
void TForm1::Guarded(Handler handler) {
  try {
    handler();
  } catch (const std::exception& error) {
    dialogs_.ReportError(ErrorText(error.what()));
  }
}

}  // namespace tessaly
