#include "presentation/presenter.h"

#include <chrono>
#include <ctime>
#include <iostream>
#include <mutex>
#include <variant>

#include "presentation/conversion_text.h"
#include "presentation/document_lines.h"
#include "presentation/failure_text.h"
#include "text/gbk.h"

namespace tessaly {
namespace {

// Local time, 19 characters long, so it fits the buffer with its terminator. localtime_r fills the
// caller's own struct, where localtime would share a static one between threads.
std::string Timestamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  return text;
}

// The text is converted once, on the first call, and the reference stays valid until the program
// ends.
const std::string& FailedStatus() {
  static const std::string kFailed = Gbk("ERR:数据处理有错误发生!未完成!");
  return kFailed;
}

const std::string& RemovingTextStatus() {
  static const std::string kRemoving = Gbk("删除临时文件!");
  return kRemoving;
}

// In box texts "\r" breaks the line, so the closing sentence stands apart after a blank line.
std::string NotPacked(const std::string& text) { return text + Gbk("\r\r文件打包没有完成"); }

// Why packing stopped, as its error box reads.
std::string PackFailureText(PackOutcome outcome, const Failure& failure) {
  // The switch has no default, so a compiler that checks enum switches can point out a new kind
  // that is not handled. Kinds that break get the general box below the switch: path, then reason.
  switch (failure.kind) {
    case FailureKind::kMissingDocument:
      return NotPacked(Gbk("文件:\r\r") + PathText(failure.path) + Gbk("\r\r不存在。"));
    case FailureKind::kNotRegularFile:
      // The same kind of failure has two wordings: one sentence when the outcome is kNotPacked,
      // and the file box with the path on its own line for other outcomes.
      if (outcome == PackOutcome::kNotPacked)
        return NotPacked(NotRegularText(PathText(failure.path), CauseText(failure)));
      return NotPacked(Gbk("文件:\r\r") + PathText(failure.path) + "\r\r" + Gbk("不是普通文件（") + CauseText(failure) +
                       Gbk("）"));
    case FailureKind::kDocumentChanged:
      return NotPacked(DocumentChangedText(failure));
    case FailureKind::kInterrupted:
      return Gbk("文件打包被中断(") + InterruptionCauseText(failure) + Gbk(")，未完成!");
    case FailureKind::kBusyFolder:
      return BusyText(PathText(failure.path));
    case FailureKind::kUnusableLock:
      return UnusableLockText(failure);
    case FailureKind::kNotAnalysed:
      return NotAnalysedText();
    case FailureKind::kArchiveIsDocument:
    case FailureKind::kArchiveIsWorkingFile:
    case FailureKind::kArchiveNotZip:
    case FailureKind::kArchiveNotUploadArchive:
      return ArchiveRefusalText(failure);
    case FailureKind::kFileIo:
    case FailureKind::kUnsafeFolder:
    case FailureKind::kUnpaired:
    case FailureKind::kNothingListed:
    case FailureKind::kConverterStart:
    case FailureKind::kNoTemplateText:
    case FailureKind::kCommandFile:
      break;
  }
  // The system's message is preferred when an error code is set; otherwise the typed cause or the
  // detail has to explain the failure.
  const std::string reason = failure.reason ? failure.reason.message() : CauseText(failure);
  return NotPacked(Gbk("文件:\r\r") + PathText(failure.path) + "\r\r" + reason);
}

// What a run does without the text cache, or without an entry of it.
std::string TextCacheNoticeText(const TextCacheNotice& notice) {
  // The two folder problems end with the same consequence, that each document is converted;
  // kCannotKeep stops the use of the cache for this run, and kDamagedEntry concerns a single
  // document.
  switch (notice.problem) {
    case TextCacheProblem::kUnsafeFolder:
      return Gbk("    文本缓存文件夹不能使用：") + UnsafeFolderText(notice.unsafe.folder, notice.unsafe.fault) +
             Gbk("；本次运行转换每一份文档。");
    case TextCacheProblem::kFolderUnusable:
      return Gbk("    文本缓存文件夹不能使用：") + PathText(notice.path) + ": " + notice.reason.message() +
             Gbk("；本次运行转换每一份文档。");
    case TextCacheProblem::kCannotKeep:
      return Gbk("    文本缓存无法写入：") + PathText(notice.path) + ": " + notice.reason.message() +
             Gbk("；本次运行不再使用文本缓存。");
    case TextCacheProblem::kDamagedEntry:
      return Gbk("    文本缓存中的条目已损坏，已忽略：") + PathText(notice.path) + Gbk("；该文档重新转换。");
  }
  return {};
}

// A converter's notices as information lines; overloaded for std::visit.
struct NoticeLines {
  std::vector<std::string>& lines;

  void operator()(const ProfileRefused& refused) const { lines.push_back(ProfileRefusedText(refused)); }
  // Said on standard error, once for the program however many converters it starts:
  // it is about this machine's office, not about the run.
  void operator()(const OfficeOnPublicRoute& route) const {
    // The flag is static, so it is shared by all NoticeLines objects and all presenters: a later
    // run in the same process does not print the text again, and threads that arrive together
    // print it once.
    static std::once_flag said;
    std::call_once(said, [&route] { std::cerr << PublicRouteText(route); });
  }
};

}  // namespace

// One box for each refusal, in the order given; an empty list shows nothing.
void Presenter::DocumentsRefused(const std::vector<RefusedDocument>& refused) {
  for (const auto& document : refused) ui_.ShowMessage(MessageKind::kError, ListingRefusalText(document));
}

void Presenter::StageReached(RunStage stage) {
  switch (stage) {
    case RunStage::kStarting:
      ui_.ClearLines();
      ui_.ShowProgressText(Gbk(" 开始初始化应用环境 ... "));
      break;
    case RunStage::kCheckingDocuments:
      ui_.ShowRunStatus(Gbk("判断文件是否存在"));
      break;
    case RunStage::kConverting:
      break;
    case RunStage::kRemovingText:
      ui_.ShowRunStatus(RemovingTextStatus());
      break;
  }
}

void Presenter::Progress(int step, int total) { ui_.ShowProgress(step, total); }

void Presenter::ConverterNotices(const std::vector<ConverterNotice>& notices) {
  std::vector<std::string> lines;
  // The temporary visitor holds only a reference to `lines`, so the notices of the whole batch
  // collect in one vector before they are added.
  for (const ConverterNotice& notice : notices) std::visit(NoticeLines{lines}, notice);
  AddNoticeLines(lines);
}

void Presenter::TextCacheSetAside(const TextCacheNotice& notice) { AddNoticeLines({TextCacheNoticeText(notice)}); }

// The first lines of the list start with a blank line, for the summary replaces the first.
void Presenter::AddNoticeLines(const std::vector<std::string>& lines) {
  // The flag stays set until DocumentStarted, so each batch that comes before the first document
  // opens with its own blank line. An empty batch adds nothing.
  if (first_notices_ && !lines.empty()) ui_.AddLine("");
  for (const auto& line : lines) ui_.AddLine(line);
}

void Presenter::DocumentStarted(const std::filesystem::path& path) {
  // Nothing sets this back to true, so a presenter serves one run and the next run needs a new
  // one.
  first_notices_ = false;
  ui_.ShowProgressText(Gbk("分析") + PathText(path) + Gbk("文件..."));
  for (const std::string& line : {std::string(), std::string(), DocumentHeading(path), std::string()}) {
    ui_.AddLine(line);
  }
}

void Presenter::DocumentDone(const DocumentReport& document) {
  // The document's lines must be added before DocumentShown, which promises the shell that the
  // last of them is already in the list.
  PresentDocument(document, ui_);
  ui_.DocumentShown(document);
}

void Presenter::Summarised(const RunReport& report) {
  // Any outcome other than kSucceeded is summed up as a failure.
  if (report.Outcome() == RunOutcome::kSucceeded) {
    SummariseSuccess();
  } else {
    SummariseFailure(report);
  }
}

void Presenter::SummariseFailure(const RunReport& report) {
  // Set before the box opens, so the status already reads as failed while the user has the box in
  // front of them.
  ui_.ShowRunStatus(FailedStatus());
  ui_.ShowMessage(MessageKind::kError, Gbk("数据处理有错误发生!\r\r\r 请查看【信息提示】！"));
  ui_.ShowRunStatus(FailedStatus());
  // Changes the top of the list in place, while the rest of the summary is appended at the end.
  ui_.ReplaceLine(0, Gbk("         ERROR::数据处理有错误发生!上报文档处理未完成!"));
  const std::string rule(180, '-');
  for (const std::string& line :
       {std::string(), std::string(), Gbk("    ERROR::数据处理有错误发生!未完成!"), std::string(), std::string(), rule,
        rule, std::string(), Gbk("请改正以下文件中的错误，重新进行上报文档处理："), std::string()}) {
    ui_.AddLine(line);
  }
  // Numbered from 1 for the reader: index 0 gives "1: <path>;", followed by a blank line.
  for (std::size_t k = 0; k < report.to_correct.size(); ++k) {
    ui_.AddLine(std::to_string(k + 1) + ": " + PathText(report.to_correct[k]) + ";");
    ui_.AddLine("");
    // The template texts go with the run's own folder.
    ui_.ShowRunStatus(RemovingTextStatus());
  }
  ui_.AddLine("");
  ui_.AddLine(std::string(35, ' ') + Timestamp());
}

// Shows no box of its own; the state kAnalysed tells the shell what the folder allows next, and
// the question about packing is asked separately by PackNow.
void Presenter::SummariseSuccess() {
  ui_.OfferFindings();
  ui_.ReplaceLine(0, Gbk("             数据处理,完成!"));
  ui_.ShowRunStatus(Gbk("数据处理,完成!"));
  ui_.AddLine("");
  ui_.AddLine("");
  ui_.AddLine(Gbk("    OK!   数据处理,完成!"));
  ui_.AddLine(std::string(37, ' ') + Timestamp());
  ui_.ShowWorkspaceState(WorkspaceState::kAnalysed);
}

bool Presenter::PackNow() {
  return ui_.ShowMessage(MessageKind::kQuestion, Gbk("数据处理,完成!　\r\r是否进行打包？ "));
}

// Visitor over the endings of a run. std::visit needs an overload for each alternative, so a new
// ending does not compile until it is handled here. Being nested, it may call the presenter's
// private methods.
struct Presenter::RunEndShown {
  Presenter& presenter;
  const RunReport& report;

  // Adds no line and no box, since SummariseFailure words the failure; this sets the status and
  // points the user to the lines.
  void operator()(const RunFailed& /*end*/) const {
    UserInterface& ui = presenter.ui_;
    ui.OfferFindings();
    ui.ShowRunStatus(FailedStatus());
    ui.DrawAttentionToLines();
    ui.ShowWorkspaceState(WorkspaceState::kListed);
  }
  // Said by the summary, and by packing.
  void operator()(const RunSucceeded& /*end*/) const {}
  void operator()(const RunPackFailed& /*end*/) const {}
  void operator()(const RunInterrupted& end) const {
    // An interruption gets a line in the list but no box.
    presenter.EndUnfinished(
        report, Gbk("    ERROR::上报文档处理被中断(") + InterruptionCauseText(end.failure) + Gbk(")，未完成!"));
  }
  void operator()(const RunWriteFailed& end) const {
    // Worded once, so the box and the line in the list give the same reason.
    const std::string text = RunErrorText(end.failure);
    presenter.ui_.ShowMessage(MessageKind::kError, text);
    presenter.EndUnfinished(report, "    ERROR::" + text);
  }
  // These four endings differ in type but are shown by the kind of their failure alone.
  void operator()(const RunStopped& end) const { presenter.EndStopped(report, end.failure); }
  void operator()(const RunProgramEnds& end) const { presenter.EndStopped(report, end.failure); }
  void operator()(const RunBusy& end) const { presenter.EndStopped(report, end.failure); }
  void operator()(const RunArchiveRefused& end) const { presenter.EndStopped(report, end.failure); }
};

void Presenter::Ended(const RunReport& report) { std::visit(RunEndShown{*this, report}, report.ending); }

// A run that stopped before any summary: one box, and for a missing document the progress label.
void Presenter::EndStopped(const RunReport& report, const Failure& failure) {
  // Most kinds only need a box, so they leave the status and the workspace state as they are; a
  // changed document is the one that also goes through EndUnfinished.
  switch (failure.kind) {
    case FailureKind::kBusyFolder:
      ui_.ShowMessage(MessageKind::kError, BusyText(PathText(failure.path)));
      return;
    case FailureKind::kUnpaired:
      ui_.ShowMessage(MessageKind::kPlain, UnpairedText(failure));
      return;
    case FailureKind::kNothingListed:
      ui_.ShowMessage(MessageKind::kInformation, NothingListedText());
      return;
    case FailureKind::kConverterStart:
      ui_.ShowMessage(MessageKind::kError, CauseText(failure));
      return;
    case FailureKind::kCommandFile:
      // The path and the system's reason go to the list, because the box text names neither.
      ui_.AddLine(Gbk("    ") + PathText(failure.path) + ": " + failure.reason.message());
      ui_.ShowMessage(MessageKind::kError, CommandFileText());
      return;
    case FailureKind::kDocumentChanged: {
      const std::string text = ChangedDuringRunText(PathText(failure.path));
      ui_.ShowMessage(MessageKind::kError, text);
      EndUnfinished(report, "    ERROR::" + text);
      return;
    }
    case FailureKind::kMissingDocument:
    case FailureKind::kNotRegularFile: {
      const std::string text = DocumentProblemText(failure);
      // The list gets the text only when the stop came during the document check; at other stages
      // the box and the progress label carry it.
      if (report.stage == RunStage::kCheckingDocuments) ui_.AddLine(text);
      ui_.ShowMessage(MessageKind::kError, text);
      ui_.ShowProgressText(text + "...");
      return;
    }
    case FailureKind::kArchiveIsDocument:
    case FailureKind::kArchiveIsWorkingFile:
    case FailureKind::kArchiveNotZip:
    case FailureKind::kArchiveNotUploadArchive:
      ui_.ShowMessage(MessageKind::kError, ArchiveRefusalText(failure));
      return;
    case FailureKind::kUnusableLock:
    case FailureKind::kNotAnalysed:
    case FailureKind::kUnsafeFolder:
    case FailureKind::kFileIo:
    case FailureKind::kNoTemplateText:
    case FailureKind::kInterrupted:
      ui_.ShowMessage(MessageKind::kError, RunErrorText(failure));
      return;
  }
}

// Closes a run that ended without a summary: a blank line, the reason, the failed status, and the
// findings so far offered for saving.
void Presenter::EndUnfinished(const RunReport& report, const std::string& line) {
  ui_.AddLine("");
  ui_.AddLine(line);
  ui_.ShowRunStatus(FailedStatus());
  ui_.OfferFindings();
  // The state is never kAnalysed here, so an unfinished run is not shown as ready to pack: 0
  // listed documents give kEmpty, 3 give kListed.
  ui_.ShowWorkspaceState(report.listed == 0 ? WorkspaceState::kEmpty : WorkspaceState::kListed);
}

void Presenter::ArchivePathRefused(const Failure& refusal) {
  ui_.ShowMessage(MessageKind::kError, ArchiveRefusalText(refusal));
}

void Presenter::PackEnded(const PackReport& report) {
  if (const auto* packed = std::get_if<Packed>(&report.ending)) {
    // The state changes before the box opens and the progress is reset after it closes, so the
    // finished progress stays visible while the user reads the box.
    ui_.ShowWorkspaceState(WorkspaceState::kEmpty);
    ui_.ShowMessage(MessageKind::kPlain, Gbk("打包完成!\r\r文件为：") + PathText(packed->archive));
    ui_.ResetProgress();
    return;
  }
  // Nothing to show when the user cancelled.
  if (const Failure* failure = report.EndingFailure()) PackNotDone(report.Outcome(), *failure);
}

void Presenter::PackNotDone(PackOutcome outcome, const Failure& failure) {
  // Taken first because PackFailureText would put it in the general file box, with a path and a
  // note that packing is unfinished.
  if (failure.kind == FailureKind::kNothingListed) {
    ui_.ShowMessage(MessageKind::kInformation, NothingListedText());
    return;
  }
  // Other kinds of failure leave the workspace state shown before untouched.
  ui_.ShowMessage(MessageKind::kError, PackFailureText(outcome, failure));
  // The list must be processed again before it can be packed.
  if (failure.kind == FailureKind::kDocumentChanged || failure.kind == FailureKind::kNotAnalysed) {
    ui_.ShowWorkspaceState(WorkspaceState::kListed);
  }
}

}  // namespace tessaly
