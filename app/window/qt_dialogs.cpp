/*
 * Turns the answers of Qt's dialogs into the plain types of the Dialogs interface: paths, or
 * nullopt when the user cancels, and true only for a Yes. Paths cross between QString and the file
 * system through QFile's name encoding in both directions. Each dialog runs modally on the stack
 * and is centred on parent_, a guarded pointer that turns null when that window is destroyed.
 * Message hands long texts over to the scrolled box.
 */
#include "app/window/qt_dialogs.h"

#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

#include "app/window/scrolled_message.h"
#include "presentation/window_words.h"

namespace tessaly {
namespace {

// encodeName gives the bytes Qt itself would use to open the file, so a name with non-ASCII
// characters still reaches the same file through std::filesystem.
std::filesystem::path FileSystemPath(const QString& path) {
  return std::filesystem::path(QFile::encodeName(path).toStdString());
}

// A save dialog as the window uses them: asks before replacing, resizable.
std::optional<std::filesystem::path> AskSavePath(QWidget* parent, const QString& title, const QString& filter,
                                                 const QString& initial_name, const QString& default_suffix) {
  QFileDialog dialog(parent, title);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  // Lets the user type a name that does not exist yet, and yields one name at most, so front()
  // below is the whole answer.
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilter(filter);
  dialog.setDefaultSuffix(default_suffix);
  dialog.selectFile(initial_name);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return FileSystemPath(dialog.selectedFiles().front());
}

}  // namespace

std::optional<std::vector<std::filesystem::path>> QtDialogs::OpenDocuments() {
  QFileDialog dialog(parent_, QString::fromUtf8(window_words::kOpenDocumentsTitle));
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFiles);
  dialog.setNameFilters(
      {QString::fromUtf8(window_words::kDocumentFilter), QString::fromUtf8(window_words::kAllFilesFilter)});
  dialog.setDefaultSuffix("doc");
  // With no folder remembered, the dialog keeps Qt's own starting folder.
  if (const QString folder = memory_.DocumentFolder(); !folder.isEmpty()) dialog.setDirectory(folder);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  // Stored only after the dialog is accepted, so browsing and then cancelling leaves the
  // remembered folder as it was.
  memory_.KeepDocumentFolder(dialog.directory().absolutePath());
  std::vector<std::filesystem::path> documents;
  for (const QString& file : dialog.selectedFiles()) documents.push_back(FileSystemPath(file));
  return documents;
}

std::optional<std::filesystem::path> QtDialogs::SaveArchivePath() {
  return AskSavePath(parent_, QString::fromUtf8(window_words::kSaveArchiveTitle),
                     QString::fromUtf8(window_words::kArchiveFilter), QString::fromUtf8(window_words::kArchiveName),
                     "zip");
}

std::optional<std::filesystem::path> QtDialogs::SaveInformationPath() {
  // No default suffix: a name typed without extension is used as typed.
  return AskSavePath(parent_, QString::fromUtf8(window_words::kSaveInformationTitle),
                     QString::fromUtf8(window_words::kInformationFilter),
                     QString::fromUtf8(window_words::kInformationName), QString());
}

std::optional<std::filesystem::path> QtDialogs::ChooseWorkFolder(const std::filesystem::path& initial) {
  const QString folder = QFileDialog::getExistingDirectory(
      parent_, QString::fromUtf8(window_words::kChooseWorkFolderTitle), QFile::decodeName(initial.c_str()));
  // getExistingDirectory reports a cancelled dialog as an empty string.
  if (folder.isEmpty()) return std::nullopt;
  return FileSystemPath(folder);
}

bool QtDialogs::Message(MessageKind kind, const QString& text) {
  QMessageBox box(parent_);
  box.setText(text);
  // A question shares the icon and title of an information box; only the buttons, chosen further
  // down, tell them apart.
  switch (kind) {
    case MessageKind::kError:
      box.setIcon(QMessageBox::Critical);
      box.setWindowTitle("Error");
      break;
    case MessageKind::kInformation:
    case MessageKind::kQuestion:
      box.setIcon(QMessageBox::Information);
      box.setWindowTitle("Information");
      break;
    case MessageKind::kPlain:
      box.setIcon(QMessageBox::NoIcon);
      box.setWindowTitle(kApplicationTitle);
      break;
  }
  // In this case the box is never shown and only carries the icon and title chosen above. The
  // answer keeps its meaning: true for Yes to a question, otherwise false.
  if (IsTooLongForPlainBox(text)) {
    return ShowScrolledMessage(parent_, box.icon(), box.windowTitle(), text, kind == MessageKind::kQuestion);
  }
  if (kind != MessageKind::kQuestion) {
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
    return false;
  }
  QPushButton* yes = box.addButton("&Yes", QMessageBox::YesRole);
  QPushButton* no = box.addButton("&No", QMessageBox::NoRole);
  box.setDefaultButton(yes);
  // Makes Escape and the window's close button count as No, so dismissing a question never agrees
  // to it.
  box.setEscapeButton(no);
  box.exec();
  // With buttons added by role, the value exec() returns does not name the choice, so the clicked
  // button itself is compared.
  return box.clickedButton() == yes;
}

void QtDialogs::ReportError(const QString& text) {
  QMessageBox box(QMessageBox::Critical, kApplicationTitle, text, QMessageBox::Ok, parent_);
  box.exec();
}

}  // namespace tessaly
