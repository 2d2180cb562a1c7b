#include "workflow/upload_package.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <string>

#include "form/document_names.h"
#include "packaging/upload_members.h"
#include "packaging/zip_files.h"
#include "text/byte_text.h"
#include "text/gbk.h"
#include "text/interruption.h"
#include "text/regular_file.h"
#include "text/temporary_file.h"
#include "workflow/run_record.h"

namespace tessaly {
namespace {

namespace fs = std::filesystem;

const std::string& NotPackedEnding() {
  static const std::string kText = Gbk("\r\r文件打包没有完成");
  return kText;
}

// Reports the first listed document that is not on disk, or is no plain file.
bool AllDocumentsExist(const SubmissionList& list, UserInterface& ui) {
  for (const auto& path : list.Items()) {
    const auto kind = KindAt(GbkPath(path));
    if (!kind) {
      ui.ShowMessage(MessageKind::kError, Gbk("文件:\r\r") + path + Gbk("\r\r不存在。") + NotPackedEnding());
      return false;
    }
    if (*kind != FileKind::kRegular) {
      ui.ShowMessage(MessageKind::kError, NotRegularFileText(path, *kind) + NotPackedEnding());
      return false;
    }
  }
  return true;
}

// The archive's members, each document bound to the content the run read.
std::vector<ArchiveMember> MembersAsRun(const Workspace& workspace) {
  auto members = UploadMembers(workspace.List(), workspace.CommandFilePath());
  const auto record = ReadRunRecord(workspace);
  if (!record)
    throw fs::filesystem_error("cannot read", workspace.RunRecordPath(), std::make_error_code(std::errc::io_error));
  for (std::size_t i = 0; i < record->documents.size() && i < members.size(); ++i) {
    members[i].content_hash = record->documents[i].content.hash;
  }
  members.back().content_hash = record->command_file.hash;
  return members;
}

// Refuses result files that do not belong to the list's last run.
bool ResultFilesMatch(const Workspace& workspace, UserInterface& ui) {
  const auto mismatch = ResultFilesMismatch(workspace);
  if (!mismatch) return true;
  ui.ShowMessage(MessageKind::kError, *mismatch + NotPackedEnding());
  // The list must be processed again before it can be packed.
  ui.ShowWorkspaceState(WorkspaceState::kListed);
  return false;
}

// Shows the save dialog until its path names "上传文件" and may be used; nullopt when cancelled.
std::optional<std::string> AskUploadArchivePath(const Workspace& workspace, UserInterface& ui) {
  for (auto path = ui.AskArchivePath(); path; path = ui.AskArchivePath()) {
    if (!NamesUploadFile(*path)) continue;
    const auto problem = ArchivePathProblem(workspace, *path);
    if (!problem) return path;
    ui.ShowMessage(MessageKind::kError, *problem);
  }
  return std::nullopt;
}

void ReportFailure(const fs::path& file, const std::string& reason, UserInterface& ui) {
  ui.ShowMessage(MessageKind::kError, Gbk("文件:\r\r") + PathText(file) + "\r\r" + reason + NotPackedEnding());
}

void ResetAfterPacking(Workspace& workspace, UserInterface& ui, const std::string& archive_path) {
  workspace.DeleteResultFiles();
  ui.ShowWorkspaceState(WorkspaceState::kEmpty);
  ui.ShowMessage(MessageKind::kPlain, Gbk("打包完成!\r\r文件为：") + archive_path);
  workspace.List().Clear();
  ui.SetGaugeProgress(0);
}

bool IsZipArchive(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  char signature[4] = {};
  file.read(signature, sizeof signature);
  const std::string_view read(signature, static_cast<std::size_t>(file.gcount()));
  // A local file header, or the end record of an archive without members.
  return read == std::string_view("PK\x03\x04", 4) || read == std::string_view("PK\x05\x06", 4);
}

bool SameFile(const fs::path& a, const fs::path& b) {
  std::error_code error;
  return fs::equivalent(a, b, error) || fs::absolute(a).lexically_normal() == fs::absolute(b).lexically_normal();
}

std::string RefusalText(const std::string& gbk_path, const char* reason) {
  return Gbk("文件：\r\r") + gbk_path + "\r\r" + Gbk(reason) + Gbk("，不能用作上传文件，请另选文件名!");
}

PackOutcome WriteArchive(Workspace& workspace, UserInterface& ui) {
  if (!AllDocumentsExist(workspace.List(), ui) || !ResultFilesMatch(workspace, ui)) return PackOutcome::kNotPacked;
  const auto archive_path = AskUploadArchivePath(workspace, ui);
  if (!archive_path) return PackOutcome::kNotPacked;
  const fs::path archive = GbkPath(*archive_path);
  TemporaryFileBeside::RemoveStale(archive);
  const auto members = MembersAsRun(workspace);
  if (const auto failure = ZipFiles(archive, members)) {
    if (InterruptionSignal() != 0) {
      ui.ShowMessage(MessageKind::kError,
                     Gbk("文件打包被中断(") + SignalName(InterruptionSignal()) + Gbk(")，未完成!"));
      return PackOutcome::kInterrupted;
    }
    ReportFailure(failure->file, failure->reason, ui);
    return PackOutcome::kFailed;
  }
  ResetAfterPacking(workspace, ui, *archive_path);
  return PackOutcome::kPacked;
}

}  // namespace

bool NamesUploadFile(std::string_view gbk_path) {
  static const std::string kUploadFile = Gbk("上传文件");
  return Contains(gbk_path, kUploadFile);
}

std::optional<std::string> ArchivePathProblem(const Workspace& workspace, const std::string& gbk_path) {
  const fs::path path = GbkPath(gbk_path);
  const std::string file_name = FileNameOf(gbk_path);
  const bool is_document = IsProposalName(file_name) || IsDraftName(file_name) ||
                           std::any_of(workspace.List().Items().begin(), workspace.List().Items().end(),
                                       [&](const std::string& document) { return SameFile(path, GbkPath(document)); });
  if (is_document) return RefusalText(gbk_path, "是上报文件");
  for (const auto& own : {workspace.CommandFilePath(), workspace.FileListPath(), workspace.DepartmentListPath(),
                          workspace.LockFilePath(), workspace.RunRecordPath()}) {
    if (SameFile(path, own)) return RefusalText(gbk_path, "是工作文件夹中 Tessaly 的数据文件");
  }
  std::error_code error;
  if (!fs::exists(fs::symlink_status(path, error))) return std::nullopt;
  if (!(fs::is_regular_file(path, error) && IsZipArchive(path)))
    return RefusalText(gbk_path, "已存在，且不是zip压缩文件");
  // A Word .docx or any other zip container is someone's document, never ours to replace.
  if (!IsUploadArchive(path)) return RefusalText(gbk_path, "已存在，且不是 Tessaly 打包的上传文件");
  return std::nullopt;
}

PackOutcome PackIfAnalysed(Workspace& workspace, UserInterface& ui) {
  const FolderHold held = workspace.Hold();
  if (!held) {
    ui.ShowMessage(MessageKind::kError, workspace.BusyText());
    return PackOutcome::kBusy;
  }
  if (workspace.ResultFilesExist()) return PackUploadFile(workspace, ui);
  ui.ShowMessage(MessageKind::kError, Gbk("请先进行文档分析！\r\r"));
  ui.ShowWorkspaceState(WorkspaceState::kListed);
  return PackOutcome::kNotPacked;
}

PackOutcome PackUploadFile(Workspace& workspace, UserInterface& ui) {
  const FolderHold held = workspace.Hold();
  if (!held) {
    ui.ShowMessage(MessageKind::kError, workspace.BusyText());
    return PackOutcome::kBusy;
  }
  try {
    return WriteArchive(workspace, ui);
  } catch (const fs::filesystem_error& error) {
    ReportFailure(error.path1(), error.code().message(), ui);
    return PackOutcome::kFailed;
  } catch (const NotRegularFile& not_regular) {
    ReportFailure(not_regular.Path(), Gbk("不是普通文件（") + FileKindText(not_regular.Kind()) + Gbk("）"), ui);
    return PackOutcome::kFailed;
  }
}

}  // namespace tessaly
