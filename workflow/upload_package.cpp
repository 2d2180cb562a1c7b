#include "workflow/upload_package.h"

#include <optional>
#include <string>

#include "packaging/upload_members.h"
#include "packaging/zip_files.h"
#include "text/byte_text.h"
#include "text/gbk.h"

namespace tessaly {
namespace {

const std::string& NotPackedEnding() {
  static const std::string kText = Gbk("\r\r文件打包没有完成");
  return kText;
}

// Reports the first listed document that is not on disk.
bool AllDocumentsExist(const SubmissionList& list, UserInterface& ui) {
  for (const auto& path : list.Items()) {
    if (!std::filesystem::exists(GbkPath(path))) {
      ui.ShowMessage(MessageKind::kError, Gbk("文件:\r\r") + path + Gbk("\r\r不存在。") + NotPackedEnding());
      return false;
    }
  }
  return true;
}

// Shows the save dialog until its path names "上传文件"; nullopt when cancelled.
std::optional<std::string> AskUploadArchivePath(UserInterface& ui) {
  auto path = ui.AskArchivePath();
  while (path && !NamesUploadFile(*path)) path = ui.AskArchivePath();
  return path;
}

void ReportFailure(const ZipFailure& failure, UserInterface& ui) {
  ui.ShowMessage(MessageKind::kError,
                 Gbk("文件:\r\r") + PathText(failure.file) + "\r\r" + failure.reason + NotPackedEnding());
}

void ResetAfterPacking(Workspace& workspace, UserInterface& ui, const std::string& archive_path) {
  workspace.DeleteResultFiles();
  ui.SetButtonEnabled(Button::kPack, false);
  ui.SetButtonEnabled(Button::kGenTxt, false);
  ui.SetButtonEnabled(Button::kRemoveFile, false);
  ui.SetButtonEnabled(Button::kInsertFile, true);
  ui.ShowMessage(MessageKind::kPlain, Gbk("打包完成!\r\r文件为：") + archive_path);
  workspace.List().Clear();
  ui.SetGaugeProgress(0);
}

}  // namespace

bool NamesUploadFile(std::string_view gbk_path) {
  static const std::string kUploadFile = Gbk("上传文件");
  return Contains(gbk_path, kUploadFile);
}

bool PackIfAnalysed(Workspace& workspace, UserInterface& ui) {
  if (workspace.ResultFilesExist()) return PackUploadFile(workspace, ui);
  ui.ShowMessage(MessageKind::kError, Gbk("请先进行文档分析！\r\r"));
  ui.SetButtonEnabled(Button::kPack, false);
  ui.SetButtonEnabled(Button::kGenTxt, true);
  ui.SetButtonEnabled(Button::kRemoveFile, true);
  ui.SetButtonEnabled(Button::kInsertFile, true);
  return false;
}

bool PackUploadFile(Workspace& workspace, UserInterface& ui) {
  if (!AllDocumentsExist(workspace.List(), ui)) return false;
  const auto archive_path = AskUploadArchivePath(ui);
  if (!archive_path) return false;
  const auto members = UploadMembers(workspace.List(), workspace.CommandFilePath());
  if (const auto failure = ZipFiles(GbkPath(*archive_path), members)) {
    ReportFailure(*failure, ui);
    return false;
  }
  ResetAfterPacking(workspace, ui, *archive_path);
  return true;
}

}  // namespace tessaly
