/*
 * Runs the workspace's jobs and shows what came of them. Jobs that report events get a new
 * Presenter on the stack, which lives until the job returns and carries nothing over to the next.
 * Jobs that change the list do so first and then read state and count back from the workspace, so
 * the display follows the list.
 */
#include "presentation/shown_jobs.h"

#include "presentation/failure_text.h"
#include "presentation/presenter.h"
#include "text/gbk.h"
#include "text/line_file.h"

namespace tessaly {
namespace {

void ShowListedState(const Workspace& workspace, UserInterface& ui) {
  ui.ShowWorkspaceState(workspace.ListedState());
  ShowDocumentCount(workspace, ui);
}

}  // namespace

void ShowDocumentCount(const Workspace& workspace, UserInterface& ui) {
  ui.ShowDocumentCount(Gbk("上报文件数：") + std::to_string(workspace.List().Size()));
}

bool ShowStartUp(StartUp start_up, UserInterface& ui) {
  // Only a missing office engine ends the program; a leftover helper gives a warning and the start
  // goes on.
  switch (start_up) {
    case StartUp::kNoOfficeEngine:
      ui.ShowMessage(MessageKind::kError, Gbk("您的机器上没有安装 Office Word 软件，程序终止! "));
      return false;
    case StartUp::kLeftoverHelper:
      ui.ShowMessage(MessageKind::kPlain,
                     Gbk("WORD程序正在运行\r\r\r进行上报文档处理之前，请保存WORD文档，否则数据将丢失。"));
      return true;
    case StartUp::kReady:
      return true;
  }
  return true;
}

std::vector<RefusedDocument> AddDocumentsShown(Workspace& workspace,
                                               const std::vector<std::filesystem::path>& documents, UserInterface& ui) {
  // The list is changed before any box opens. No refusal means no box, and the state and count are
  // shown either way.
  auto refused = workspace.AddDocuments(documents);
  if (refused.size() == 1) ui.ShowMessage(MessageKind::kError, ListingRefusalText(refused.front()));
  if (refused.size() > 1) ui.ShowMessage(MessageKind::kError, ListingRefusalsText(refused));
  ShowListedState(workspace, ui);
  return refused;
}

bool RemoveDocumentsShown(Workspace& workspace, const std::vector<std::filesystem::path>& selected, UserInterface& ui) {
  if (selected.empty()) return false;
  std::string collected;
  // Each path brings its own leading "\r", so the first one also starts on a new line below the
  // question.
  for (const auto& path : selected) collected += "\r" + PathText(path);
  // Anything but Yes returns before the workspace is touched.
  if (!ui.ShowMessage(MessageKind::kQuestion, Gbk("是否移出以下文件： ") + collected + " ?")) return false;
  workspace.RemoveDocuments(selected);
  ShowListedState(workspace, ui);
  return true;
}

RunReport RunShown(Workspace& workspace, DocumentConverter& converter, UserInterface& ui,
                   const ConversionWorkers& workers, const TextCacheSetting& text_cache) {
  Presenter presenter(ui);
  return RunProcessing(workspace, converter, presenter, workers, text_cache);
}

RunReport RunDocumentsShown(Workspace& workspace, DocumentConverter& converter,
                            const std::vector<std::filesystem::path>& documents,
                            const std::optional<std::filesystem::path>& archive, UserInterface& ui,
                            const ConversionWorkers& workers, const TextCacheSetting& text_cache) {
  // Passed on as the observer, so it also answers the run's questions, such as the archive path.
  Presenter presenter(ui);
  return RunDocuments(workspace, converter, documents, archive, presenter, workers, text_cache);
}

PackReport PackShown(Workspace& workspace, UserInterface& ui) {
  Presenter presenter(ui);
  return PackIfAnalysed(workspace, presenter);
}

void SaveInformationShown(const std::filesystem::path& path, const std::vector<std::string>& lines, UserInterface& ui) {
  // The write comes first, so an exception from it leaves the success box unshown.
  WriteLines(path, lines);
  ui.ShowMessage(MessageKind::kPlain, Gbk("保存成功!\r\r文件为：") + PathText(path));
}

}  // namespace tessaly
