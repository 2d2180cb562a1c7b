#include "workflow/processing_run.h"

#include <chrono>
#include <ctime>
#include <filesystem>
#include <memory>
#include <vector>

#include "workflow/converter_presence.h"
#include "workflow/upload_package.h"
#include "workflow/analysis.h"
#include "form/analysis_result.h"
#include "workflow/command_file.h"
#include "form/document_names.h"
#include "text/gbk.h"
#include "text/normalise.h"

namespace tessaly {
namespace {

// Quits the converter when the run leaves, whichever way it leaves.
class ConverterSession {
 public:
  explicit ConverterSession(DocumentConverter& converter) : converter_(converter) {}
  ~ConverterSession() { Quit(); }
  ConverterSession(const ConverterSession&) = delete;
  ConverterSession& operator=(const ConverterSession&) = delete;

  bool Connect() { return connected_ = converter_.ConnectWord(); }
  void Quit() {
    if (connected_) converter_.QuitWord();
    connected_ = false;
  }

 private:
  DocumentConverter& converter_;
  bool connected_ = false;
};

bool Exists(const std::string& path) {
  std::error_code ignored;
  return std::filesystem::exists(GbkPath(path), ignored);
}

void RemoveIfExists(const std::string& path) {
  std::error_code ignored;
  std::filesystem::remove(GbkPath(path), ignored);
}

std::string Timestamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  return text;
}

class Run {
 public:
  Run(Workspace& workspace, DocumentConverter& converter, UserInterface& ui)
      : workspace_(workspace), ui_(ui), converter_(converter), converter_session_(converter) {}

  RunOutcome Execute();

 private:
  const std::vector<std::string>& Items() const { return workspace_.List().Items(); }
  bool AllDocumentsExist();
  bool ProcessDocuments(CommandFile& command_file);
  bool ProcessDocument(std::size_t position, const std::string& path, CommandFile& command_file);
  std::optional<std::string> MakeTemplateText(const std::string& path);
  void StopOnMissingDocument(const std::string& path);
  void CountFailure(const std::string& path) {
    ++error_count_;
    to_correct_.push_back(path);
  }
  void SetStatus(const std::string& text) { ui_.SetStatusPanel(StatusPanel::kRunStatus, text); }
  void SummariseFailure();
  void SummariseSuccess();

  Workspace& workspace_;
  UserInterface& ui_;
  DocumentConverter& converter_;
  ConverterSession converter_session_;
  int error_count_ = 0;
  std::vector<std::string> to_correct_;
};

RunOutcome Run::Execute() {
  if (const auto message = CheckPairing(Items())) {
    ui_.ShowMessage(MessageKind::kPlain, *message);
    return RunOutcome::kStopped;
  }
  ui_.ClearInformation();
  KillWord();
  ui_.SetProgressLabel(Gbk(" 开始初始化应用环境 ... "));
  if (Items().empty()) {
    ui_.ShowMessage(MessageKind::kInformation, Gbk(" 没有任何文件需要处理打包!"));
    return RunOutcome::kStopped;
  }
  ui_.SetGaugeMax(2 * static_cast<int>(Items().size()) + 2);
  ui_.SetGaugeProgress(1);
  SetStatus(Gbk("判断文件是否存在"));
  if (!AllDocumentsExist()) return RunOutcome::kStopped;

  if (!converter_session_.Connect()) {
    ui_.ShowMessage(MessageKind::kError, Gbk("您的机器上没有安装 Office Word 软件，程序终止! "));
    return RunOutcome::kProgramEnds;
  }
  std::unique_ptr<CommandFile> command_file;
  try {
    command_file = std::make_unique<CommandFile>(workspace_.CommandFilePath());
  } catch (const std::exception&) {
    ui_.ShowMessage(MessageKind::kError, Gbk(" 创建SQL命令行文件SQLCommand.SQL时发生I/O错误,请重新启动应用程序再试!"));
    return RunOutcome::kProgramEnds;
  }
  // The list file of an earlier run must not pair up with a command file of this one
  // before this run has finished.
  std::error_code ignored;
  std::filesystem::remove(workspace_.FileListPath(), ignored);
  ui_.SetGaugeProgress(2);

  if (!ProcessDocuments(*command_file)) return RunOutcome::kStopped;
  converter_session_.Quit();
  if (error_count_ != 0) {
    command_file->Erase();
    SummariseFailure();
    return RunOutcome::kFailed;
  }
  command_file->Commit();
  SummariseSuccess();
  return RunOutcome::kSucceeded;
}

bool Run::AllDocumentsExist() {
  for (const auto& path : Items()) {
    if (!Exists(path)) {
      const std::string text = Gbk("文件不存在::") + path;
      ui_.AddInformation(text);
      ui_.ShowMessage(MessageKind::kError, text);
      ui_.SetProgressLabel(text + "...");
      return false;
    }
  }
  return true;
}

bool Run::ProcessDocuments(CommandFile& command_file) {
  static const std::string kProposal = Gbk("建议书.doc");
  for (std::size_t position = 0; position < Items().size(); ++position) {
    const std::string& path = Items()[position];
    if (path.find(kProposal) == std::string::npos) continue;
    if (!Exists(path)) {
      StopOnMissingDocument(path);
      return false;
    }
    if (!ProcessDocument(position, path, command_file)) break;
  }
  return true;
}

// Converts, normalises and analyses one proposal; false when the document loop must end.
bool Run::ProcessDocument(std::size_t position, const std::string& path, CommandFile& command_file) {
  const int base = 2 * static_cast<int>(position);
  ui_.SetProgressLabel(Gbk("分析") + path + Gbk("文件..."));
  for (const std::string& line : {std::string(), std::string(), Gbk("【文件“") + path + Gbk("”】"), std::string()}) {
    ui_.AddInformation(line);
  }
  const std::string text_path = TemplateTextPath(path);
  const auto conversion_error = MakeTemplateText(path);
  ui_.SetGaugeProgress(base + 3);
  if (conversion_error) {
    ui_.AddInformation(Gbk("    文档转换失败：") + *conversion_error);
    ui_.ProposalProcessed(path, std::nullopt);
    CountFailure(path);
    ui_.SetGaugeProgress(base + 4);
    return true;
  }
  const std::string result =
      AnalyseDocText(GbkPath(text_path), AnalysisInputs{ui_, workspace_.DepartmentListPath(), Items()});
  ui_.SetGaugeProgress(base + 4);
  ui_.ProposalProcessed(path, result);
  if (result == kResultConversionFailed) {
    error_count_ += 2;
    return false;
  }
  if (IsStatement(result)) {
    command_file.WriteStatement(result);
  } else {
    // Whatever yields no statement is an error; the template text of a failed check
    // stays until the summary.
    CountFailure(path);
    if (result == kResultCheckFailed) return true;
  }
  SetStatus(Gbk("删除临时文件!"));
  RemoveIfExists(text_path);
  return true;
}

// Has the converter write the template text and normalises it; the reason on failure.
std::optional<std::string> Run::MakeTemplateText(const std::string& path) {
  if (auto error = converter_.ConvertDocument(path)) return error;
  try {
    NormaliseTemplateFile(GbkPath(TemplateTextPath(path)));
  } catch (const std::exception&) {
    return Gbk("没有生成文本文件 ") + TemplateTextPath(path);
  }
  return std::nullopt;
}

// A document removed from disk during the loop ends the run before any summary.
void Run::StopOnMissingDocument(const std::string& path) {
  converter_session_.Quit();
  const std::string text = Gbk("文件不存在::") + path;
  ui_.ShowMessage(MessageKind::kError, text);
  ui_.SetProgressLabel(text + "...");
}

void Run::SummariseFailure() {
  static const std::string kFailed = Gbk("ERR:数据处理有错误发生!未完成!");
  SetStatus(kFailed);
  ui_.ShowMessage(MessageKind::kError, Gbk("数据处理有错误发生!\r\r\r 请查看【信息提示】！"));
  SetStatus(kFailed);
  ui_.ReplaceInformation(0, Gbk("         ERROR::数据处理有错误发生!上报文档处理未完成!"));
  const std::string rule(180, '-');
  for (const std::string& line : {std::string(), std::string(), Gbk("    ERROR::数据处理有错误发生!未完成!"), std::string(),
                                  std::string(), rule, rule, std::string(),
                                  Gbk("请改正以下文件中的错误，重新进行上报文档处理："), std::string()}) {
    ui_.AddInformation(line);
  }
  for (std::size_t k = 0; k < to_correct_.size(); ++k) {
    ui_.AddInformation(std::to_string(k + 1) + ": " + to_correct_[k] + ";");
    ui_.AddInformation("");
    SetStatus(Gbk("删除临时文件!"));
    RemoveIfExists(TemplateTextPath(to_correct_[k]));
  }
  ui_.AddInformation("");
  ui_.AddInformation(std::string(35, ' ') + Timestamp());
  workspace_.SaveFileList();
  ui_.SetButtonEnabled(Button::kSaveError, true);
  SetStatus(kFailed);
  ui_.ShowInformationTab();
  ui_.SetButtonEnabled(Button::kPack, false);
  ui_.SetButtonEnabled(Button::kInsertFile, true);
  ui_.SetButtonEnabled(Button::kGenTxt, true);
  ui_.SetButtonEnabled(Button::kRemoveFile, true);
}

void Run::SummariseSuccess() {
  ui_.SetButtonEnabled(Button::kSaveError, true);
  ui_.ReplaceInformation(0, Gbk("             数据处理,完成!"));
  SetStatus(Gbk("数据处理,完成!"));
  ui_.AddInformation("");
  ui_.AddInformation("");
  ui_.AddInformation(Gbk("    OK!   数据处理,完成!"));
  ui_.AddInformation(std::string(37, ' ') + Timestamp());
  workspace_.SaveFileList();
  ui_.SetButtonEnabled(Button::kPack, true);
  ui_.SetButtonEnabled(Button::kInsertFile, true);
  ui_.SetButtonEnabled(Button::kRemoveFile, true);
  ui_.SetButtonEnabled(Button::kGenTxt, false);
  if (ui_.ShowMessage(MessageKind::kQuestion, Gbk("数据处理,完成!　\r\r是否进行打包？ "))) {
    PackUploadFile(workspace_, ui_);
  }
}

}  // namespace

RunOutcome GenTxtClick(Workspace& workspace, DocumentConverter& converter, UserInterface& ui) {
  return Run(workspace, converter, ui).Execute();
}

}  // namespace tessaly
