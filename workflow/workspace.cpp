#include "workflow/workspace.h"

#include "text/gbk.h"
#include "text/line_file.h"

namespace tessaly {

Workspace::Workspace(std::filesystem::path work_dir) : work_dir_(std::move(work_dir)) {}

void Workspace::AddDocuments(const std::vector<std::filesystem::path>& documents, UserInterface& ui) {
  for (const auto& document : documents) {
    const auto path = PathToGbk(std::filesystem::absolute(document).lexically_normal());
    if (!path) {
      ui.ShowMessage(MessageKind::kError, Gbk("文件：\r\r") + PathText(document) +
                                              Gbk("\r\r文件名含有GBK编码以外的字符，不能加入列表!"));
    } else if (!list_.Insert(*path)) {
      ui.ShowMessage(MessageKind::kError, Gbk("文件：\r\r") + *path + Gbk("\r\r存在于当前列表中!"));
    } else {
      ui.SetButtonEnabled(Button::kGenTxt, true);
    }
  }
  DeleteResultFiles();
  const bool listed = !list_.Empty();
  ui.SetButtonEnabled(Button::kPack, false);
  ui.SetButtonEnabled(Button::kGenTxt, listed);
  ui.SetButtonEnabled(Button::kRemoveFile, listed);
  ShowDocumentCount(ui);
}

bool Workspace::RemoveDocuments(const std::vector<std::string>& selected, UserInterface& ui) {
  if (selected.empty()) return false;
  std::string collected;
  for (const auto& path : selected) collected += "\r" + path;
  if (!ui.ShowMessage(MessageKind::kQuestion, Gbk("是否移出以下文件： ") + collected + " ?")) return false;
  for (const auto& path : selected) {
    list_.Remove(path);
    ui.SetButtonEnabled(Button::kGenTxt, true);
  }
  DeleteResultFiles();
  if (list_.Empty()) {
    ui.SetButtonEnabled(Button::kGenTxt, false);
    ui.SetButtonEnabled(Button::kRemoveFile, false);
  }
  ui.SetButtonEnabled(Button::kPack, false);
  ShowDocumentCount(ui);
  return true;
}

void Workspace::SaveFileList() const { WriteLines(FileListPath(), list_.Items()); }

void Workspace::LoadFileList() {
  list_.Clear();
  for (const auto& line : ReadLines(FileListPath())) {
    if (!line.empty()) list_.Insert(line);
  }
}

void Workspace::DeleteResultFiles() const {
  std::error_code ignored;
  std::filesystem::remove(CommandFilePath(), ignored);
  std::filesystem::remove(FileListPath(), ignored);
}

bool Workspace::ResultFilesExist() const {
  return std::filesystem::is_regular_file(CommandFilePath()) && std::filesystem::is_regular_file(FileListPath());
}

void Workspace::ShowDocumentCount(UserInterface& ui) const {
  ui.SetStatusPanel(StatusPanel::kDocumentCount, Gbk("上报文件数：") + std::to_string(list_.Size()));
}

}  // namespace tessaly
