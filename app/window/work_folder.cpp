#include "app/window/work_folder.h"

#include <optional>

#include <QFile>

#include "workflow/workspace.h"

namespace tessaly {
namespace {

constexpr const char* kRememberedFolderKey = "workFolder";

bool HoldsDepartmentList(const std::filesystem::path& folder) {
  std::error_code error;
  return std::filesystem::is_regular_file(folder / kDepartmentListName, error);
}

QString FolderText(const std::filesystem::path& folder) { return QFile::decodeName(folder.c_str()); }

std::optional<std::filesystem::path> Remembered(const QSettings& settings) {
  const QString folder = settings.value(kRememberedFolderKey).toString();
  if (folder.isEmpty()) return std::nullopt;
  return std::filesystem::path(QFile::encodeName(folder).toStdString());
}

// The start folder or else the remembered one, whichever holds the department list first.
std::optional<std::filesystem::path> FolderWithDepartmentList(const std::filesystem::path& start_folder,
                                                              const QSettings& settings) {
  if (HoldsDepartmentList(start_folder)) return start_folder;
  auto remembered = Remembered(settings);
  if (remembered && HoldsDepartmentList(*remembered)) return remembered;
  return std::nullopt;
}

// Says that the folder has no department list; true when the user wants to choose another.
bool AskToChooseAnother(Dialogs& dialogs, const std::filesystem::path& folder) {
  return dialogs.Message(MessageKind::kQuestion,
                         QString::fromUtf8("工作文件夹中没有部门列表文件 branch.txt：\n\n") + FolderText(folder) +
                             QString::fromUtf8("\n\n没有它就无法检查主管部门。是否选择含有 branch.txt 的工作文件夹？"));
}

// Shows the folder dialog until the user chooses a folder with a department list or gives up.
std::optional<std::filesystem::path> AskForFolder(Dialogs& dialogs, std::filesystem::path initial) {
  while (auto chosen = dialogs.ChooseWorkFolder(initial)) {
    if (HoldsDepartmentList(*chosen)) return chosen;
    if (!AskToChooseAnother(dialogs, *chosen)) return std::nullopt;
    initial = *chosen;
  }
  return std::nullopt;
}

}  // namespace

std::filesystem::path ChooseWorkFolder(const std::filesystem::path& start_folder, Dialogs& dialogs, QSettings& settings,
                                       bool ask_first) {
  const auto found = FolderWithDepartmentList(start_folder, settings);
  if (!ask_first) {
    if (found) return *found;
    if (!AskToChooseAnother(dialogs, start_folder)) return start_folder;
  }
  const auto chosen = AskForFolder(dialogs, found.value_or(Remembered(settings).value_or(start_folder)));
  if (!chosen) return found.value_or(start_folder);
  settings.setValue(kRememberedFolderKey, FolderText(*chosen));
  settings.sync();
  return *chosen;
}

}  // namespace tessaly
