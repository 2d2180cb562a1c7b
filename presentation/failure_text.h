#pragma once
// The texts that tell the user why a job stopped or refused, code page 936, each as the
// message box or information line has always read.

#include <filesystem>
#include <string>
#include <vector>

#include "text/private_folder.h"
#include "workflow/failure.h"
#include "workflow/run_record.h"
#include "workflow/work_folder_check.h"
#include "workflow/workspace.h"

namespace tessaly {

// "工作文件夹：…正被另一个 Tessaly 程序使用…" for a folder another process holds.
std::string BusyText(const std::string& folder);

// What a kind of file is called: "文件夹".
std::string FileKindText(FileKind kind);

// Why the zip writer could not write the archive: "无法写入: No space left on device".
std::string ZipFailureText(const ZipFailure& failure);

// What a failure's typed cause says in a few words: the kind of file found instead of a
// plain one, an unsafe folder and its fault, the zip writer's reason, ...; for a failure
// without one, its detail.
std::string CauseText(const Failure& failure);

// "不是普通文件：<path>（<kind>）"; `kind` as FileKindText names it.
std::string NotRegularText(const std::string& path, const std::string& kind);

// A folder refused as not private: "<folder> 是符号链接".
std::string UnsafeFolderText(const std::filesystem::path& folder, FolderFault fault);

// The system's reason, in words and with its errno name: "没有权限（EACCES）".
std::string SystemReasonText(const std::error_code& reason);

// The working folder's lock file cannot be used: it names the file and the reason.
std::string UnusableLockText(const Failure& failure);

// The state of the working folder as the window shows it beside the folder: "部门列表
// branch.txt：有", and the reason when the run cannot write there.
std::string WorkFolderStateText(const WorkFolderCheck& check);

// The settings file cannot be used (CheckSettingsFile's refusal): the window starts with
// the defaults and keeps nothing.
std::string SettingsRefusalText(const Failure& refusal);

// What interrupted a job, for "…被中断(<cause>)…": the signal's name, or the user's Cancel
// when the failure names none.
std::string InterruptionCauseText(const Failure& interruption);

// A listed document the run cannot read: missing, or no plain file.
std::string DocumentProblemText(const Failure& failure);
// A listed document that no longer holds the bytes the run took.
std::string ChangedDuringRunText(const std::string& path);
// Documents and result files that do not belong together: why packing refuses the
// results (the failure's ResultMismatch), or else the document a run saw changed.
std::string DocumentChangedText(const Failure& changed);

// A file error that ends a run: "文件读写错误：…", an unsafe temporary folder, a file
// that is no plain file.
std::string RunErrorText(const Failure& failure);

// The box of a proposal without its draft, a draft without its proposal, or a document
// named as neither: "<path>没有对应的草案！".
std::string UnpairedText(const Failure& failure);

// Nothing is listed to process or pack.
std::string NothingListedText();
// Packing asked for before a run without errors.
std::string NotAnalysedText();
// The command file cannot be made.
std::string CommandFileText();

// Why a job stopped, in the words its box or line gives, for reports that name the
// failure apart from what was shown (the JSON's "reason").
std::string FailureReasonText(const Failure& failure);

// The refusal of an upload archive path: it is a document, a working file, or another file.
std::string ArchiveRefusalText(const Failure& refusal);

// Why the result files cannot be packed; the run must be repeated.
std::string MismatchText(const ResultMismatch& mismatch);

// A document the list refused.
std::string ListingRefusalText(const RefusedDocument& refused);
// Several documents the list refused at once: how many, then a line for each, its path
// and why.
std::string ListingRefusalsText(const std::vector<RefusedDocument>& refused);

// The archive path the user chose cannot be spelt in code page 936; `path` as the
// system gives it.
std::string ArchiveNameNotGbkText(const std::string& path);

// The desktop has no program to open the listed document with, or could not start it.
std::string NotOpenedText(const std::string& path);
// The desktop could not show the folder.
std::string FolderNotOpenedText(const std::string& folder);

}  // namespace tessaly
