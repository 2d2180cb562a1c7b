#include "workflow/processing_run.h"

#include <chrono>
#include <ctime>
#include <filesystem>
#include <optional>
#include <variant>
#include <vector>

#include "form/analysis_result.h"
#include "form/document_names.h"
#include "form/submission_list.h"
#include "text/gbk.h"
#include "text/interruption.h"
#include "text/normalise.h"
#include "text/private_folder.h"
#include "text/regular_file.h"
#include "text/scratch_folder.h"
#include "workflow/analysis.h"
#include "workflow/command_file.h"
#include "workflow/converter_presence.h"
#include "workflow/leftovers.h"
#include "workflow/run_record.h"
#include "workflow/upload_package.h"

namespace tessaly {
namespace {

// Quits the converter when the run leaves, whichever way it leaves.
class ConverterSession {
 public:
  explicit ConverterSession(DocumentConverter& converter) : converter_(converter) {}
  ~ConverterSession() { Quit(); }
  ConverterSession(const ConverterSession&) = delete;
  ConverterSession& operator=(const ConverterSession&) = delete;

  bool Start() { return connected_ = converter_.Start(); }
  void Quit() {
    if (connected_) converter_.Quit();
    connected_ = false;
  }

 private:
  DocumentConverter& converter_;
  bool connected_ = false;
};

// Why a listed document cannot be read as one: missing, or no plain file; nullopt when it can.
std::optional<std::string> DocumentProblem(const std::string& path) {
  const auto kind = KindAt(GbkPath(path));
  if (!kind) return Gbk("文件不存在::") + path;
  if (*kind != FileKind::kRegular) return NotRegularFileText(path, *kind);
  return std::nullopt;
}

bool Interrupted() { return InterruptionSignal() != 0; }

std::string Timestamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  return text;
}

// What the document loop does after a document.
enum class Next { kGoOn, kEndLoop, kStopRun, kInterrupted };

class Run {
 public:
  Run(Workspace& workspace, DocumentConverter& converter, UserInterface& ui, const std::vector<std::string>& refused)
      : workspace_(workspace), ui_(ui), converter_(converter), converter_session_(converter) {
    for (const auto& document : refused) CountFailure(document);
  }

  RunOutcome Execute();

 private:
  const std::vector<std::string>& Items() const { return workspace_.List().Items(); }
  RunOutcome Steps();
  bool AllDocumentsExist();
  Next ProcessDocuments(CommandFile& command_file, const ScratchFolder& scratch);
  Next ProcessDocument(std::size_t position, const std::string& path, CommandFile& command_file,
                       const ScratchFolder& scratch);
  std::variant<TemplateText, std::string> MakeTemplateText(const std::string& path,
                                                           const std::filesystem::path& text_path);
  void StopOnMissingDocument(const std::string& problem);
  void CountFailure(const std::string& path) {
    ++error_count_;
    to_correct_.push_back(path);
  }
  // The converter's notices; the first lines of the information list start with a blank
  // line, for the summary replaces the first.
  void ShowConverterNotices(bool first_lines = false) {
    const auto notices = converter_.TakeNotices();
    if (first_lines && !notices.empty()) ui_.AddInformation("");
    for (const auto& notice : notices) ui_.AddInformation(notice);
  }
  void SetStatus(const std::string& text) { ui_.SetStatusPanel(StatusPanel::kRunStatus, text); }
  void SummariseFailure();
  RunOutcome SummariseSuccess();
  RunOutcome EndInterrupted();
  RunOutcome EndWithFileError(const std::filesystem::filesystem_error& error);
  RunOutcome EndWithError(const std::string& text);
  void EndUnfinished(const std::string& line);

  Workspace& workspace_;
  UserInterface& ui_;
  DocumentConverter& converter_;
  ConverterSession converter_session_;
  int error_count_ = 0;
  std::vector<std::string> to_correct_;
};

RunOutcome Run::Execute() {
  const FolderHold held = workspace_.Hold();
  if (!held) {
    ui_.ShowMessage(MessageKind::kError, workspace_.BusyText());
    return RunOutcome::kBusy;
  }
  try {
    return Steps();
  } catch (const std::filesystem::filesystem_error& error) {
    return EndWithFileError(error);
  } catch (const UnsafeFolder& unsafe) {
    return EndWithError(Gbk("临时文件夹不能使用：") + unsafe.Text());
  } catch (const NotRegularFile& not_regular) {
    return EndWithError(NotRegularFileText(PathText(not_regular.Path()), not_regular.Kind()));
  }
}

RunOutcome Run::Steps() {
  if (Interrupted()) return EndInterrupted();
  if (const auto message = CheckPairing(Items())) {
    ui_.ShowMessage(MessageKind::kPlain, *message);
    return RunOutcome::kStopped;
  }
  ui_.ClearInformation();
  EndLeftoverHelpers();
  ui_.SetProgressLabel(Gbk(" 开始初始化应用环境 ... "));
  if (Items().empty()) {
    ui_.ShowMessage(MessageKind::kInformation, Gbk(" 没有任何文件需要处理打包!"));
    return RunOutcome::kStopped;
  }
  ui_.SetGaugeMax(2 * static_cast<int>(Items().size()) + 2);
  ui_.SetGaugeProgress(1);
  SetStatus(Gbk("判断文件是否存在"));
  if (!AllDocumentsExist()) return RunOutcome::kStopped;
  RemoveStaleLeftovers(workspace_);
  // Taken before any document is converted, so that packing notices a later change.
  auto stamps = StampDocuments(Items());

  const bool started = converter_session_.Start();
  ShowConverterNotices(/*first_lines=*/true);
  if (!started) {
    if (Interrupted()) return EndInterrupted();
    ui_.ShowMessage(MessageKind::kError, converter_.StartFailure());
    return RunOutcome::kProgramEnds;
  }
  // The result files of an earlier run never survive the start of a new one.
  workspace_.DeleteResultFiles();
  std::optional<CommandFile> command_file;
  try {
    command_file.emplace(workspace_.CommandFilePath());
  } catch (const std::filesystem::filesystem_error& error) {
    ui_.AddInformation(Gbk("    ") + PathText(error.path1()) + ": " + error.code().message());
    ui_.ShowMessage(MessageKind::kError, Gbk(" 创建SQL命令行文件SQLCommand.SQL时发生I/O错误,请重新启动应用程序再试!"));
    return RunOutcome::kProgramEnds;
  }
  const ScratchFolder scratch(kRunScratchPrefix);
  ui_.SetGaugeProgress(2);

  switch (ProcessDocuments(*command_file, scratch)) {
    case Next::kStopRun:
      return RunOutcome::kStopped;
    case Next::kInterrupted:
      return EndInterrupted();
    case Next::kGoOn:
    case Next::kEndLoop:
      break;
  }
  converter_session_.Quit();
  if (error_count_ != 0) {
    command_file->Erase();
    SummariseFailure();
    return RunOutcome::kFailed;
  }
  PublishResults(workspace_, *command_file, std::move(stamps));
  return SummariseSuccess();
}

bool Run::AllDocumentsExist() {
  for (const auto& path : Items()) {
    if (const auto problem = DocumentProblem(path)) {
      ui_.AddInformation(*problem);
      ui_.ShowMessage(MessageKind::kError, *problem);
      ui_.SetProgressLabel(*problem + "...");
      return false;
    }
  }
  return true;
}

Next Run::ProcessDocuments(CommandFile& command_file, const ScratchFolder& scratch) {
  for (std::size_t position = 0; position < Items().size(); ++position) {
    if (Interrupted()) return Next::kInterrupted;
    const std::string& path = Items()[position];
    if (!IsProposalName(FileNameOf(path))) continue;
    if (const auto problem = DocumentProblem(path)) {
      StopOnMissingDocument(*problem);
      return Next::kStopRun;
    }
    const Next next = ProcessDocument(position, path, command_file, scratch);
    if (next != Next::kGoOn) return next;
  }
  return Next::kGoOn;
}

// Converts, normalises and analyses one proposal.
Next Run::ProcessDocument(std::size_t position, const std::string& path, CommandFile& command_file,
                          const ScratchFolder& scratch) {
  const int base = 2 * static_cast<int>(position);
  ui_.SetProgressLabel(Gbk("分析") + path + Gbk("文件..."));
  for (const std::string& line : {std::string(), std::string(), Gbk("【文件“") + path + Gbk("”】"), std::string()}) {
    ui_.AddInformation(line);
  }
  // The text lies in the run's own folder: two runs over one document never meet, and
  // the document's folder is only read.
  const auto text_path = scratch.Path() / (std::to_string(position) + ".txt");
  auto made = MakeTemplateText(path, text_path);
  if (Interrupted()) return Next::kInterrupted;
  ui_.SetGaugeProgress(base + 3);
  if (const auto* conversion_error = std::get_if<std::string>(&made)) {
    ui_.AddInformation(Gbk("    文档转换失败：") + *conversion_error);
    ui_.ProposalProcessed(path, "", std::nullopt);
    CountFailure(path);
    ui_.SetGaugeProgress(base + 4);
    return Next::kGoOn;
  }
  // The rules know the text by the name it had beside its proposal.
  TemplateText& text = std::get<TemplateText>(made);
  const AnalysisResult result = AnalyseDocText(text, TemplateTextName(FileNameOf(path)),
                                               AnalysisInputs{workspace_.DepartmentListPath(), Items()});
  ui_.SetGaugeProgress(base + 4);
  ui_.ProposalProcessed(path, text.Header(), result);
  switch (result.outcome) {
    case AnalysisOutcome::kConversionError:
      error_count_ += 2;
      return Next::kEndLoop;
    case AnalysisOutcome::kStatement:
      command_file.WriteStatement(result.statement);
      break;
    case AnalysisOutcome::kHeaderRejected:
      CountFailure(path);
      break;
    case AnalysisOutcome::kCheckFailed:
    case AnalysisOutcome::kStatementRefused:
      // The template text of a failed check stays until the summary.
      CountFailure(path);
      return Next::kGoOn;
  }
  SetStatus(Gbk("删除临时文件!"));
  std::error_code ignored;
  std::filesystem::remove(text_path, ignored);
  return Next::kGoOn;
}

// Has the converter write the template text and normalises it in place: the text, or
// the reason why there is none.
std::variant<TemplateText, std::string> Run::MakeTemplateText(const std::string& path,
                                                              const std::filesystem::path& text_path) {
  auto error = converter_.ConvertDocument(path, text_path);
  ShowConverterNotices();
  if (error) return *error;
  std::error_code missing;
  if (!std::filesystem::exists(text_path, missing)) return Gbk("没有生成文本文件 ") + PathText(text_path);
  // The text is there: what keeps it from being read or rewritten is a problem of the
  // run's temporary folder, which ends the run.
  return TemplateText(NormaliseTemplateFile(text_path));
}

// A document removed or replaced during the loop ends the run before any summary.
void Run::StopOnMissingDocument(const std::string& problem) {
  converter_session_.Quit();
  ui_.ShowMessage(MessageKind::kError, problem);
  ui_.SetProgressLabel(problem + "...");
}

void Run::SummariseFailure() {
  static const std::string kFailed = Gbk("ERR:数据处理有错误发生!未完成!");
  SetStatus(kFailed);
  ui_.ShowMessage(MessageKind::kError, Gbk("数据处理有错误发生!\r\r\r 请查看【信息提示】！"));
  SetStatus(kFailed);
  ui_.ReplaceInformation(0, Gbk("         ERROR::数据处理有错误发生!上报文档处理未完成!"));
  const std::string rule(180, '-');
  for (const std::string& line :
       {std::string(), std::string(), Gbk("    ERROR::数据处理有错误发生!未完成!"), std::string(), std::string(), rule,
        rule, std::string(), Gbk("请改正以下文件中的错误，重新进行上报文档处理："), std::string()}) {
    ui_.AddInformation(line);
  }
  for (std::size_t k = 0; k < to_correct_.size(); ++k) {
    ui_.AddInformation(std::to_string(k + 1) + ": " + to_correct_[k] + ";");
    ui_.AddInformation("");
    // The template texts go with the run's own folder.
    SetStatus(Gbk("删除临时文件!"));
  }
  ui_.AddInformation("");
  ui_.AddInformation(std::string(35, ' ') + Timestamp());
  workspace_.SaveFileList();
  ui_.OfferFindings();
  SetStatus(kFailed);
  ui_.ShowInformationTab();
  ui_.ShowWorkspaceState(WorkspaceState::kListed);
}

RunOutcome Run::SummariseSuccess() {
  ui_.OfferFindings();
  ui_.ReplaceInformation(0, Gbk("             数据处理,完成!"));
  SetStatus(Gbk("数据处理,完成!"));
  ui_.AddInformation("");
  ui_.AddInformation("");
  ui_.AddInformation(Gbk("    OK!   数据处理,完成!"));
  ui_.AddInformation(std::string(37, ' ') + Timestamp());
  // AddList.Txt is in place already: it was put there with the command file.
  ui_.ShowWorkspaceState(WorkspaceState::kAnalysed);
  if (!ui_.ShowMessage(MessageKind::kQuestion, Gbk("数据处理,完成!　\r\r是否进行打包？ "))) {
    return RunOutcome::kSucceeded;
  }
  switch (PackUploadFile(workspace_, ui_)) {
    case PackOutcome::kFailed:
      return RunOutcome::kPackFailed;
    case PackOutcome::kInterrupted:
      return EndInterrupted();
    case PackOutcome::kPacked:
    case PackOutcome::kNotPacked:
    case PackOutcome::kBusy:
      return RunOutcome::kSucceeded;
  }
  return RunOutcome::kSucceeded;
}

RunOutcome Run::EndInterrupted() {
  EndUnfinished(Gbk("    ERROR::上报文档处理被中断(") + SignalName(InterruptionSignal()) + Gbk(")，未完成!"));
  return RunOutcome::kInterrupted;
}

// A file that cannot be read or written ends the run: a command file without all its
// statements, or a list without its command file, is worse than none.
RunOutcome Run::EndWithFileError(const std::filesystem::filesystem_error& error) {
  return EndWithError(Gbk("文件读写错误：") + PathText(error.path1()) + ": " + error.code().message());
}

RunOutcome Run::EndWithError(const std::string& text) {
  ui_.ShowMessage(MessageKind::kError, text);
  EndUnfinished("    ERROR::" + text);
  return RunOutcome::kWriteFailed;
}

void Run::EndUnfinished(const std::string& line) {
  converter_session_.Quit();
  ui_.AddInformation("");
  ui_.AddInformation(line);
  SetStatus(Gbk("ERR:数据处理有错误发生!未完成!"));
  ui_.OfferFindings();
  ui_.ShowWorkspaceState(workspace_.ListedState());
}

}  // namespace

RunOutcome RunProcessing(Workspace& workspace, DocumentConverter& converter, UserInterface& ui,
                         const std::vector<std::string>& refused) {
  return Run(workspace, converter, ui, refused).Execute();
}

}  // namespace tessaly
