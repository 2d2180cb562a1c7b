/*
 * Builds the code page 936 texts for failures, refused files and the state of the work folder.
 * FailureReasonText routes a failure by its kind, and kinds it has no wording for go on to
 * RunErrorText, which ends in a general file error. CauseText goes by the typed cause inside the
 * failure instead, and the wordings by kind call it to spell that cause out. Chinese literals pass
 * through Gbk and paths through PathText exactly once; finished pieces are then joined as they
 * are.
 */
#include "presentation/failure_text.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "presentation/conversion_text.h"
#include "text/gbk.h"

namespace tessaly {
namespace {

std::string ToRedo(const std::string& what) { return what + Gbk("，请重新进行上报文档处理！"); }

// The path must already be in code page 936, while the ending is a UTF-8 literal converted here.
// Passing a converted ending would convert it twice.
std::string FileBox(const std::string& path, const char* utf8_ending) {
  return Gbk("文件：\r\r") + path + Gbk(utf8_ending);
}

// Only the archive's refusals are worded here; any other failure is worded where it is shown.
const char* ArchiveRefusalReason(FailureKind kind) {
  // The switch has no default, so a compiler that warns about unhandled enumerators will point
  // here when a kind is added.
  switch (kind) {
    case FailureKind::kArchiveIsDocument:
      return "是上报文件";
    case FailureKind::kArchiveIsWorkingFile:
      return "是工作文件夹中 Tessaly 的数据文件";
    case FailureKind::kArchiveNotZip:
      return "已存在，且不是zip压缩文件";
    case FailureKind::kArchiveNotUploadArchive:
      return "已存在，且不是 Tessaly 打包的上传文件";
    case FailureKind::kBusyFolder:
    case FailureKind::kUnusableLock:
    case FailureKind::kUnpaired:
    case FailureKind::kNothingListed:
    case FailureKind::kNotAnalysed:
    case FailureKind::kMissingDocument:
    case FailureKind::kNotRegularFile:
    case FailureKind::kDocumentChanged:
    case FailureKind::kUnsafeFolder:
    case FailureKind::kFileIo:
    case FailureKind::kConverterStart:
    case FailureKind::kNoTemplateText:
    case FailureKind::kCommandFile:
    case FailureKind::kInterrupted:
      break;
  }
  return "不能使用";
}

// The reasons a folder or file most often gives; nullptr for the others.
const char* ReasonWords(int error) {
  switch (error) {
    case EACCES:
    case EPERM:
      return "没有权限";
    case EROFS:
      return "文件系统只读";
    case ENOSPC:
      return "磁盘已满";
    case EDQUOT:
      return "超出磁盘配额";
    case ENOENT:
      return "文件或文件夹不存在";
    case ENOTDIR:
      return "路径中有一项不是文件夹";
    case ELOOP:
      return "路径中有符号链接";
    case ENAMETOOLONG:
      return "路径太长";
    case EIO:
      return "输入输出错误";
    case EMFILE:
    case ENFILE:
      return "打开的文件太多";
    default:
      // SystemReasonText takes nullptr as the sign to fall back on the error's name and the
      // system's message.
      return nullptr;
  }
}

bool IsAscii(const std::string& text) {
  // Where char is signed, a byte from 0x80 up is negative and would pass the comparison without
  // the cast.
  return std::all_of(text.begin(), text.end(), [](char byte) { return static_cast<unsigned char>(byte) < 0x80; });
}

const char* FileKindWords(FileKind kind) {
  switch (kind) {
    case FileKind::kRegular:
      return "普通文件";
    case FileKind::kSymbolicLink:
      return "符号链接";
    case FileKind::kFolder:
      return "文件夹";
    case FileKind::kPipe:
      return "命名管道";
    case FileKind::kDevice:
      return "设备";
    case FileKind::kSocket:
      return "套接字";
  }
  return "";
}

// The system's reason as the zip writer has always named it.
std::string ZipErrorText(const std::error_code& error) { return error ? error.message() : "unknown error"; }

const char* FolderFaultWords(FolderFault fault) {
  switch (fault) {
    case FolderFault::kSymbolicLink:
      return "是符号链接";
    case FolderFault::kNotFolder:
      return "不是文件夹";
    case FolderFault::kOtherOwner:
      return "属于其他用户";
    case FolderFault::kWritableByOthers:
      return "其他用户可以写入";
  }
  return "";
}

// A failure's typed cause in a few words; overloaded for std::visit.
struct CauseWords {
  // Held by reference because two cases need more than the cause itself: an empty cause falls back
  // on the failure's detail, and a pairing problem is worded from the whole failure. The reference
  // is valid for the length of the visit in CauseText.
  const Failure& failure;

  std::string operator()(std::monostate /*none*/) const { return failure.detail; }
  std::string operator()(const ConversionProblem& problem) const { return ConversionProblemText(problem); }
  std::string operator()(const ConverterStartFailure& start) const { return ConverterStartText(start); }
  std::string operator()(const PairingProblem& /*problem*/) const { return UnpairedText(failure); }
  std::string operator()(FileKind kind) const { return FileKindText(kind); }
  std::string operator()(const UnsafeFolderFault& unsafe) const {
    return UnsafeFolderText(unsafe.folder, unsafe.fault);
  }
  std::string operator()(const ZipFailure& zip) const { return ZipFailureText(zip); }
  std::string operator()(const ResultMismatch& mismatch) const { return MismatchText(mismatch); }
};

}  // namespace

std::string FileKindText(FileKind kind) { return Gbk(FileKindWords(kind)); }

std::string ZipFailureText(const ZipFailure& failure) {
  switch (failure.problem) {
    case ZipProblem::kCannotRead:
      return Gbk("无法读取") + ": " + ZipErrorText(failure.error);
    case ZipProblem::kCannotWrite:
      return Gbk("无法写入") + ": " + ZipErrorText(failure.error);
    case ZipProblem::kInterrupted:
      return Gbk("已中断");
    case ZipProblem::kChangedAfterRun:
      return Gbk("在上报文档处理之后已被修改");
    case ZipProblem::kMemberNameNotPlain:
      // The member name is appended without conversion, so it has to arrive in the encoding of the
      // text around it.
      return Gbk("在上传文件中的成员名不是普通的相对文件名：") + failure.member_name;
    case ZipProblem::kNotRegularFile:
      return Gbk("不是普通文件（") + FileKindText(failure.file_kind) + Gbk("）");
  }
  return "";
}

// The visitor needs an overload for each type the cause can hold; a type added to the variant
// without one does not compile.
std::string CauseText(const Failure& failure) { return std::visit(CauseWords{failure}, failure.cause); }

std::string UnsafeFolderText(const std::filesystem::path& folder, FolderFault fault) {
  return PathText(folder) + " " + Gbk(FolderFaultWords(fault));
}

// The value is read as an errno number and the category is not looked at, so the reason has to
// come from a system call. EACCES gives "没有权限（EACCES）"; a number outside ReasonWords, such as
// EBUSY, gives "系统错误（EBUSY: ...）" with the system's message.
std::string SystemReasonText(const std::error_code& reason) {
  const char* name = strerrorname_np(reason.value());
  // strerrorname_np returns null for a number it does not know; the number itself is then shown.
  const std::string code = name != nullptr ? name : std::to_string(reason.value());
  if (const char* words = ReasonWords(reason.value())) return Gbk(words) + Gbk("（") + code + Gbk("）");
  // The system's own words only where they cannot garble a code page 936 text.
  const std::string message = reason.message();
  // A message in the user's locale may hold UTF-8 bytes; it is then left out and the code stands
  // alone.
  return Gbk("系统错误（") + code + (IsAscii(message) ? ": " + message : std::string()) + Gbk("）");
}

std::string UnusableLockText(const Failure& failure) {
  // A FileKind as the cause means something other than a regular file sits at the lock's path, and
  // the advice is to delete it: a folder there reads "它不是普通文件，而是文件夹。请删除它后再试!". Otherwise the
  // system's reason is given, with the advice to look at the work folder.
  const std::string why = std::holds_alternative<FileKind>(failure.cause)
                              ? Gbk("它不是普通文件，而是") + CauseText(failure) + Gbk("。请删除它后再试!")
                              : Gbk("原因：") + SystemReasonText(failure.reason) + Gbk("。请检查工作文件夹后再试!");
  return Gbk("工作文件夹的锁文件不能使用：\r\r") + PathText(failure.path) + "\r\r" + why;
}

std::string WorkFolderStateText(const WorkFolderCheck& check) {
  std::string text =
      check.department_list ? Gbk("部门列表 branch.txt：有") : Gbk("部门列表 branch.txt：没有，无法检查主管部门");
  // An error code tests true when it holds an error. This part is added to the department list's
  // state, so both problems can show together.
  if (check.unwritable) text += Gbk("；不能写入：") + SystemReasonText(check.unwritable);
  return text;
}

std::string SettingsRefusalText(const Failure& refusal) {
  std::string why;
  // These two kinds carry a typed cause that says what is wrong. The remaining kinds are described
  // by path and system reason, so they must have the reason filled in.
  if (refusal.kind == FailureKind::kUnsafeFolder) {
    why = CauseText(refusal);
  } else if (refusal.kind == FailureKind::kNotRegularFile) {
    why = NotRegularText(PathText(refusal.path), CauseText(refusal));
  } else {
    why = PathText(refusal.path) + Gbk("：") + SystemReasonText(refusal.reason);
  }
  return Gbk("设置文件不能使用，本次使用默认设置，所作设置不会保存：\r\r") + why;
}

// Takes the folder as finished code page 936 text, not as a path; FailureReasonText runs PathText
// on it before the call.
std::string BusyText(const std::string& folder) {
  return Gbk("工作文件夹：\r\r") + folder +
         Gbk("\r\r正被另一个 Tessaly 程序使用（上报文档处理或文件打包）。\r\r请等它结束后再试!");
}

std::string NotRegularText(const std::string& path, const std::string& kind) {
  return Gbk("不是普通文件：") + path + Gbk("（") + kind + Gbk("）");
}

std::string InterruptionCauseText(const Failure& interruption) {
  // An empty detail stands for a cancellation by the user.
  return interruption.detail.empty() ? Gbk("用户取消") : interruption.detail;
}

// Every kind except kNotRegularFile reads as a file that does not exist, so pass just the two
// document kinds that FailureReasonText sends here.
std::string DocumentProblemText(const Failure& failure) {
  if (failure.kind == FailureKind::kNotRegularFile) return NotRegularText(PathText(failure.path), CauseText(failure));
  return Gbk("文件不存在::") + PathText(failure.path);
}

std::string ChangedDuringRunText(const std::string& path) {
  return ToRedo(Gbk("文件 ") + path + Gbk(" 在上报文档处理过程中已被修改或移走"));
}

// With a ResultMismatch the document differs from the last run's record and MismatchText words it.
// Without one the change happened while the run was going on, and the path alone is named.
std::string DocumentChangedText(const Failure& changed) {
  if (const auto* mismatch = std::get_if<ResultMismatch>(&changed.cause)) return MismatchText(*mismatch);
  return ChangedDuringRunText(PathText(changed.path));
}

std::string RunErrorText(const Failure& failure) {
  switch (failure.kind) {
    case FailureKind::kUnsafeFolder:
      // The words name the temporary folder, so an unsafe folder of another role needs its own
      // text, as SettingsRefusalText has for the settings file.
      return Gbk("临时文件夹不能使用：") + CauseText(failure);
    case FailureKind::kNotRegularFile:
      return NotRegularText(PathText(failure.path), CauseText(failure));
    case FailureKind::kUnusableLock:
      return UnusableLockText(failure);
    case FailureKind::kFileIo:
    case FailureKind::kCommandFile:
    case FailureKind::kBusyFolder:
    case FailureKind::kUnpaired:
    case FailureKind::kNothingListed:
    case FailureKind::kNotAnalysed:
    case FailureKind::kMissingDocument:
    case FailureKind::kDocumentChanged:
    case FailureKind::kConverterStart:
    case FailureKind::kNoTemplateText:
    case FailureKind::kInterrupted:
    case FailureKind::kArchiveIsDocument:
    case FailureKind::kArchiveIsWorkingFile:
    case FailureKind::kArchiveNotZip:
    case FailureKind::kArchiveNotUploadArchive:
      break;
  }
  // The kinds grouped above have no wording of their own here. They come out as a read or write
  // error built from path and reason, so a caller that wants their proper text should use
  // FailureReasonText.
  return Gbk("文件读写错误：") + PathText(failure.path) + ": " + failure.reason.message();
}

namespace {

const char* PairingFaultWords(PairingFault fault) {
  switch (fault) {
    case PairingFault::kNoDraft:
      return "没有对应的草案！";
    case PairingFault::kNoProposal:
      return "没有对应的建议书！";
    case PairingFault::kNotNamed:
      return "文件不符合建议书或草案的命名规范——文件名称必须以草案或建议书结尾！";
  }
  return "";
}

}  // namespace

std::string UnpairedText(const Failure& failure) {
  const auto* problem = std::get_if<PairingProblem>(&failure.cause);
  // The problem's own path is preferred, since it belongs to the fault being named. A failure
  // without a PairingProblem still yields its path, with no fault after it.
  return problem != nullptr ? PathText(problem->path) + Gbk(PairingFaultWords(problem->fault)) : PathText(failure.path);
}

std::string NothingListedText() { return Gbk(" 没有任何文件需要处理打包!"); }

std::string NotAnalysedText() { return Gbk("请先进行文档分析！\r\r"); }

std::string CommandFileText() { return Gbk(" 创建SQL命令行文件SQLCommand.SQL时发生I/O错误,请重新启动应用程序再试!"); }

// The entry point for a failure of any kind. A kind with its own sentence is answered here; the
// three at the end of the switch leave it for RunErrorText, which has cases for the lock and the
// unsafe folder and treats kFileIo as its general case.
std::string FailureReasonText(const Failure& failure) {
  switch (failure.kind) {
    case FailureKind::kBusyFolder:
      return BusyText(PathText(failure.path));
    case FailureKind::kUnpaired:
      return UnpairedText(failure);
    case FailureKind::kNothingListed:
      return NothingListedText();
    case FailureKind::kNotAnalysed:
      return NotAnalysedText();
    case FailureKind::kMissingDocument:
    case FailureKind::kNotRegularFile:
      return DocumentProblemText(failure);
    case FailureKind::kDocumentChanged:
      return DocumentChangedText(failure);
    case FailureKind::kConverterStart:
    case FailureKind::kNoTemplateText:
      return CauseText(failure);
    case FailureKind::kCommandFile:
      return CommandFileText();
    case FailureKind::kInterrupted:
      return InterruptionCauseText(failure);
    case FailureKind::kArchiveIsDocument:
    case FailureKind::kArchiveIsWorkingFile:
    case FailureKind::kArchiveNotZip:
    case FailureKind::kArchiveNotUploadArchive:
      return ArchiveRefusalText(failure);
    case FailureKind::kUnusableLock:
    case FailureKind::kUnsafeFolder:
    case FailureKind::kFileIo:
      break;
  }
  return RunErrorText(failure);
}

// Meant for the four archive kinds. Another kind is still answered, with the general words "不能使用"
// as its reason.
std::string ArchiveRefusalText(const Failure& refusal) {
  return Gbk("文件：\r\r") + PathText(refusal.path) + "\r\r" + Gbk(ArchiveRefusalReason(refusal.kind)) +
         Gbk("，不能用作上传文件，请另选文件名!");
}

// The kind decides which other fields are read: the two counts for kCountsDiffer, the path for the
// two document kinds, and the file kind for kDocumentNotRegular alone. Each branch ends through
// ToRedo in the request to process the documents again.
std::string MismatchText(const ResultMismatch& mismatch) {
  switch (mismatch.kind) {
    case MismatchKind::kNoRecord:
      return ToRedo(Gbk("没有找到上次上报文档处理的记录"));
    case MismatchKind::kDamagedRecord:
      return ToRedo(Gbk("上次上报文档处理的记录已损坏"));
    case MismatchKind::kUnmarkedRecord:
      return ToRedo(Gbk("上次上报文档处理的记录没有您本人的签名，可能已被他人改写"));
    case MismatchKind::kFileListNotWritten:
      return ToRedo(Gbk("AddList.Txt 不是上次上报文档处理写下的文件"));
    case MismatchKind::kCommandFileNotWritten:
      return ToRedo(Gbk("SQLCommand.SQL 不是上次上报文档处理写下的文件"));
    case MismatchKind::kListChanged:
      return ToRedo(Gbk("文件列表与上次上报文档处理的列表不同"));
    case MismatchKind::kCountsDiffer:
      // Three proposals against two statements read "建议书 3 份，SQLCommand.SQL 中的语句 2 条，数目不符",
      // followed by the request.
      return ToRedo(Gbk("建议书 ") + std::to_string(mismatch.proposals) + Gbk(" 份，SQLCommand.SQL 中的语句 ") +
                    std::to_string(mismatch.statements) + Gbk(" 条，数目不符"));
    case MismatchKind::kDocumentChanged:
      return ToRedo(Gbk("文件:\r\r") + PathText(mismatch.path) + Gbk("\r\r在上报文档处理之后已被修改"));
    case MismatchKind::kDocumentNotRegular:
      return ToRedo(NotRegularText(PathText(mismatch.path), FileKindText(mismatch.file_kind)));
  }
  return "";
}

namespace {

std::string NotFoundReason(const RefusedDocument& refused) {
  return Gbk("找不到此文件，原因：") + SystemReasonText(refused.reason);
}

// The short reason for one row of ListingRefusalsText, where the path stands in front.
// ListingRefusalText words the same cases as full boxes, so a new ListingRefusal needs a case in
// both switches; a missing one gives an empty text.
std::string ListingRefusalReason(const RefusedDocument& refused) {
  switch (refused.why) {
    case ListingRefusal::kNotGbk:
      return Gbk("文件名含有GBK编码以外的字符");
    case ListingRefusal::kControlCharacter:
      return Gbk("文件名含有换行符、制表符等控制字符");
    case ListingRefusal::kNotWindowsName:
      return Gbk("文件名含有 \\ / : * ? \" < > | 等字符，或不能用作 Windows 文件名");
    case ListingRefusal::kNotFound:
      return NotFoundReason(refused);
    case ListingRefusal::kNotRegularFile:
      return Gbk("不是普通文件（") + FileKindText(refused.file_kind) + Gbk("）");
    case ListingRefusal::kNotDoc:
      return Gbk("不是 Word 文档（.doc）");
    case ListingRefusal::kAlreadyListed:
      return Gbk("存在于当前列表中");
  }
  return "";
}

}  // namespace

std::string ListingRefusalText(const RefusedDocument& refused) {
  switch (refused.why) {
    case ListingRefusal::kNotGbk:
      return FileBox(PathText(refused.path), "\r\r文件名含有GBK编码以外的字符，不能加入列表!");
    case ListingRefusal::kControlCharacter:
      return FileBox(PathText(refused.path), "\r\r文件名含有换行符、制表符等控制字符，不能加入列表!");
    case ListingRefusal::kNotWindowsName:
      return FileBox(PathText(refused.path),
                     "\r\r文件名含有 \\ / : * ? \" < > | 等字符，或不能用作 Windows 文件名，不能加入列表!");
    case ListingRefusal::kNotFound:
      // Joined by hand because the reason is already code page 936, and FileBox would convert its
      // ending again.
      return Gbk("文件：\r\r") + PathText(refused.path) + "\r\r" + NotFoundReason(refused) + Gbk("，不能加入列表!");
    case ListingRefusal::kNotRegularFile:
      return NotRegularText(PathText(refused.path), FileKindText(refused.file_kind)) + Gbk("，不能加入列表!");
    case ListingRefusal::kNotDoc:
      return FileBox(PathText(refused.path), "\r\r不是 Word 文档（.doc），不能加入列表!");
    case ListingRefusal::kAlreadyListed:
      return FileBox(PathText(refused.path), "\r\r存在于当前列表中!");
  }
  return "";
}

std::string ListingRefusalsText(const std::vector<RefusedDocument>& refused) {
  // The heading ends in a break and each row starts with one, which leaves an empty line before
  // the first row and none between rows. An empty list would still give the heading, with a count
  // of 0.
  std::string text = Gbk("以下 ") + std::to_string(refused.size()) + Gbk(" 个文件没有加入列表：\r");
  for (const RefusedDocument& document : refused)
    text += "\r" + PathText(document.path) + Gbk("：") + ListingRefusalReason(document);
  return text;
}

std::string ArchiveNameNotGbkText(const std::string& path) {
  return FileBox(path, "\r\r文件名含有GBK编码以外的字符，请另选文件名!");
}

std::string NotOpenedText(const std::string& path) {
  return FileBox(path, "\r\r无法打开：系统中没有能打开此文件的程序!");
}

std::string FolderNotOpenedText(const std::string& folder) { return Gbk("无法打开文件夹：\r\r") + folder; }

}  // namespace tessaly
