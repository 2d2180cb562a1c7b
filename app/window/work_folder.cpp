#include "app/window/work_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <optional>

#include <QFile>

#include "presentation/window_words.h"
#include "workflow/workspace.h"

namespace tessaly {
namespace {

constexpr const char* kRememberedFolderKey = "workFolder";

bool HoldsDepartmentList(const std::filesystem::path& folder) {
  std::error_code error;
  return std::filesystem::is_regular_file(folder / kDepartmentListName, error);
}

QString FolderText(const std::filesystem::path& folder) { return QFile::decodeName(folder.c_str()); }

// Anyone who can write the settings file could name any folder there: a remembered folder
// is used only when it is the user's own.
bool OwnedByUser(const std::filesystem::path& folder) {
  struct stat info = {};
  return ::stat(folder.c_str(), &info) == 0 && info.st_uid == ::geteuid();
}

std::optional<std::filesystem::path> Remembered(const QSettings& settings) {
  const QString folder = settings.value(kRememberedFolderKey).toString();
  if (folder.isEmpty()) return std::nullopt;
  return std::filesystem::path(QFile::encodeName(folder).toStdString());
}

// The remembered folder when it is the user's own; says once why another one is not used.
std::optional<std::filesystem::path> OwnRemembered(const QSettings& settings, Dialogs& dialogs) {
  auto remembered = Remembered(settings);
  if (!remembered || OwnedByUser(*remembered)) return remembered;
  dialogs.Message(MessageKind::kInformation,
                  QString::fromUtf8(window_words::kRememberedFolderNotOwnBefore) + FolderText(*remembered));
  return std::nullopt;
}

// The start folder or else the remembered one, whichever holds the department list first.
std::optional<std::filesystem::path> FolderWithDepartmentList(const std::filesystem::path& start_folder,
                                                              const std::optional<std::filesystem::path>& remembered) {
  if (HoldsDepartmentList(start_folder)) return start_folder;
  if (remembered && HoldsDepartmentList(*remembered)) return remembered;
  return std::nullopt;
}

// Says that the folder has no department list; true when the user wants to choose another.
bool AskToChooseAnother(Dialogs& dialogs, const std::filesystem::path& folder) {
  return dialogs.Message(MessageKind::kQuestion, QString::fromUtf8(window_words::kNoDepartmentListBefore) +
                                                     FolderText(folder) +
                                                     QString::fromUtf8(window_words::kNoDepartmentListAfter));
}

void Remember(QSettings& settings, const std::filesystem::path& folder) {
  settings.setValue(kRememberedFolderKey, FolderText(folder));
  settings.sync();
}

}  // namespace

std::optional<std::filesystem::path> AskForWorkFolder(Dialogs& dialogs, std::filesystem::path initial) {
  while (auto chosen = dialogs.ChooseWorkFolder(initial)) {
    if (HoldsDepartmentList(*chosen)) return chosen;
    if (!AskToChooseAnother(dialogs, *chosen)) return std::nullopt;
    initial = *chosen;
  }
  return std::nullopt;
}

std::filesystem::path ChooseWorkFolder(const std::filesystem::path& start_folder, Dialogs& dialogs, QSettings& settings,
                                       bool ask_first) {
  const auto remembered = OwnRemembered(settings, dialogs);
  const auto found = FolderWithDepartmentList(start_folder, remembered);
  if (!ask_first) {
    if (found) return *found;
    if (!AskToChooseAnother(dialogs, start_folder)) return start_folder;
  }
  const auto chosen = AskForWorkFolder(dialogs, found.value_or(remembered.value_or(start_folder)));
  if (!chosen) return found.value_or(start_folder);
  Remember(settings, *chosen);
  return *chosen;
}

std::optional<std::filesystem::path> ChooseAnotherWorkFolder(const std::filesystem::path& current, Dialogs& dialogs,
                                                             QSettings& settings) {
  auto chosen = AskForWorkFolder(dialogs, current);
  if (chosen) Remember(settings, *chosen);
  return chosen;
}

}  // namespace tessaly
