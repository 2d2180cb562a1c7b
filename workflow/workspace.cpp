#include "workflow/workspace.h"

#include <sys/stat.h>

#include <algorithm>

#include "packaging/upload_members.h"

#include "text/gbk.h"
#include "text/line_file.h"
#include "text/regular_file.h"
#include "text/temporary_file.h"

namespace tessaly {
namespace {

bool IsControlByte(char byte) {
  const auto value = static_cast<unsigned char>(byte);
  return value < 0x20 || value == 0x7F;
}

// The path for a message: control characters become "?", so the message keeps its lines.
std::string Printable(std::string text) {
  std::replace_if(text.begin(), text.end(), IsControlByte, '?');
  return text;
}

}  // namespace

Workspace::Workspace(std::filesystem::path work_dir) : work_dir_(std::move(work_dir)) {}

FolderHold Workspace::Hold() const {
  if (auto held = hold_.lock()) return held;
  auto lock = LockFile(LockFilePath());
  if (!lock) return nullptr;
  // The last one out removes the lock file, so an orderly end leaves nothing behind.
  FolderHold held(new FileLock(std::move(*lock)), [](FileLock* released) {
    released->RemoveAndRelease();
    delete released;
  });
  hold_ = held;
  return held;
}

std::string Workspace::BusyText() const {
  return Gbk("工作文件夹：\r\r") + PathText(work_dir_) +
         Gbk("\r\r正被另一个 Tessaly 程序使用（上报文档处理或文件打包）。\r\r请等它结束后再试!");
}

std::vector<std::string> Workspace::AddDocuments(const std::vector<std::filesystem::path>& documents,
                                                 UserInterface& ui) {
  std::vector<std::string> refused;
  for (const auto& document : documents) {
    const auto path = PathToGbk(std::filesystem::absolute(document).lexically_normal());
    if (!path) {
      refused.push_back(PathText(document));
      ui.ShowMessage(MessageKind::kError,
                     Gbk("文件：\r\r") + PathText(document) + Gbk("\r\r文件名含有GBK编码以外的字符，不能加入列表!"));
    } else if (std::any_of(path->begin(), path->end(), IsControlByte)) {
      // A line break would split the path in AddList.Txt; a tab or CR garbles every list.
      refused.push_back(Printable(*path));
      ui.ShowMessage(MessageKind::kError, Gbk("文件：\r\r") + Printable(*path) +
                                              Gbk("\r\r文件名含有换行符、制表符等控制字符，不能加入列表!"));
    } else if (!IsPlainWindowsName(document.filename().string())) {
      // The name becomes an archive member's: a "\\" there is a folder on the receiving side.
      refused.push_back(*path);
      ui.ShowMessage(MessageKind::kError, Gbk("文件：\r\r") + *path +
                                              Gbk("\r\r文件名含有 \\ / : * ? \" < > | 等字符，或不能用作 Windows "
                                                  "文件名，不能加入列表!"));
    } else if (const auto kind = KindAt(document); kind && *kind != FileKind::kRegular) {
      refused.push_back(*path);
      ui.ShowMessage(MessageKind::kError, NotRegularFileText(*path, *kind) + Gbk("，不能加入列表!"));
    } else if (ListsSameFile(document) || !list_.Insert(*path)) {
      ui.ShowMessage(MessageKind::kError, Gbk("文件：\r\r") + *path + Gbk("\r\r存在于当前列表中!"));
    }
  }
  DeleteResultFiles();
  ui.ShowWorkspaceState(ListedState());
  ShowDocumentCount(ui);
  return refused;
}

bool Workspace::RemoveDocuments(const std::vector<std::string>& selected, UserInterface& ui) {
  if (selected.empty()) return false;
  std::string collected;
  for (const auto& path : selected) collected += "\r" + path;
  if (!ui.ShowMessage(MessageKind::kQuestion, Gbk("是否移出以下文件： ") + collected + " ?")) return false;
  for (const auto& path : selected) list_.Remove(path);
  DeleteResultFiles();
  ui.ShowWorkspaceState(ListedState());
  ShowDocumentCount(ui);
  return true;
}

void Workspace::SaveFileList() const { ReplaceFile(FileListPath(), JoinLines(list_.Items())); }

void Workspace::LoadFileList() {
  list_.Clear();
  for (const auto& line : ReadLines(FileListPath())) {
    if (!line.empty()) list_.Insert(line);
  }
}

void Workspace::DeleteResultFiles() const {
  FolderHold held;
  try {
    held = Hold();
    if (!held) return;
  } catch (const std::filesystem::filesystem_error&) {
    // A folder that takes no lock file takes no other run's results either.
  }
  std::error_code ignored;
  std::filesystem::remove(CommandFilePath(), ignored);
  std::filesystem::remove(FileListPath(), ignored);
  std::filesystem::remove(RunRecordPath(), ignored);
}

bool Workspace::ResultFilesExist() const {
  return std::filesystem::is_regular_file(CommandFilePath()) && std::filesystem::is_regular_file(FileListPath());
}

bool Workspace::ListsSameFile(const std::filesystem::path& document) const {
  struct stat given = {};
  if (::stat(document.c_str(), &given) != 0) return false;
  return std::any_of(list_.Items().begin(), list_.Items().end(), [&](const std::string& item) {
    struct stat listed = {};
    return ::stat(GbkPath(item).c_str(), &listed) == 0 && listed.st_dev == given.st_dev &&
           listed.st_ino == given.st_ino;
  });
}

void Workspace::ShowDocumentCount(UserInterface& ui) const {
  ui.SetStatusPanel(StatusPanel::kDocumentCount, Gbk("上报文件数：") + std::to_string(list_.Size()));
}

}  // namespace tessaly
