#include "workflow/processing_run.h"

#include <chrono>
#include <filesystem>
#include <optional>
#include <variant>
#include <vector>

#include "form/document_names.h"
#include "form/submission_list.h"
#include "text/interruption.h"
#include "text/normalise.h"
#include "text/private_folder.h"
#include "text/regular_file.h"
#include "text/scratch_folder.h"
#include "workflow/analysis.h"
#include "workflow/command_file.h"
#include "workflow/converter_presence.h"
#include "workflow/kept_texts.h"
#include "workflow/leftovers.h"
#include "workflow/proposal_conversions.h"
#include "workflow/run_record.h"
#include "workflow/taken_documents.h"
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
std::optional<Failure> DocumentProblem(const std::filesystem::path& path) {
  const auto kind = KindAt(path);
  if (!kind) return Failure{FailureKind::kMissingDocument, path, {}, {}};
  if (*kind != FileKind::kRegular) return Failure{FailureKind::kNotRegularFile, path, {}, {}, *kind};
  return std::nullopt;
}

// The workspace as it will be once the documents are listed, to check the archive path
// against before listing them deletes the result files.
Workspace Planned(const Workspace& workspace, const std::vector<std::filesystem::path>& documents) {
  Workspace planned(workspace.WorkDir());
  planned.List() = workspace.List();
  for (const auto& document : documents) planned.List().Insert(std::filesystem::absolute(document).lexically_normal());
  return planned;
}

// What the document loop does after a document.
enum class Next { kGoOn, kEndLoop, kInterrupted };

// The template text the converter gave, or why there is none.
using MadeText = std::variant<TemplateText, Failure>;

class Run {
 public:
  Run(Workspace& workspace, DocumentConverter& converter, RunObserver& observer, const ConversionWorkers& workers,
      const TextCacheSetting& text_cache)
      : workspace_(workspace),
        observer_(observer),
        converter_(converter),
        converter_session_(converter),
        conversions_(converter, workers),
        kept_texts_(text_cache, converter,
                    [&observer](const TextCacheNotice& notice) { observer.TextCacheSetAside(notice); }) {}

  // Holds the folder and runs.
  RunReport Execute();
  // Holds the folder, lists the documents unless the archive may not be used, and runs.
  RunReport ExecuteListing(const std::vector<std::filesystem::path>& documents,
                           const std::optional<std::filesystem::path>& archive);

 private:
  const std::vector<std::filesystem::path>& Items() const { return workspace_.List().Items(); }
  RunReport End(RunEnding ending);
  RunEnding Held();
  RunEnding Steps();
  RunEnding Begin();
  std::optional<RunEnding> StartConverter();
  bool AnyProposalToConvert() const;
  RunEnding ConvertAll(CommandFile& command_file, TakenDocuments taken, const ScratchFolder& scratch);
  std::optional<Failure> FirstDocumentProblem() const;
  std::optional<RunEnding> ProcessDocuments(CommandFile& command_file, const TakenDocuments& taken,
                                            const ScratchFolder& scratch);
  Next ProcessDocument(std::size_t position, const std::filesystem::path& path, CommandFile& command_file,
                       const ScratchFolder& scratch);
  MadeText MakeTemplateText(std::size_t position, const std::filesystem::path& text_path);
  std::optional<Failure> Convert(std::size_t position, const std::filesystem::path& text_path);
  void Reach(RunStage stage) {
    report_.stage = stage;
    observer_.StageReached(stage);
  }
  void ListDocuments(const std::vector<std::filesystem::path>& documents);
  RunEnding Busy() { return RunBusy{{FailureKind::kBusyFolder, workspace_.WorkDir(), {}, {}}}; }
  void Progress(int step) { observer_.Progress(step, 2 * static_cast<int>(Items().size()) + 2); }
  void CountFailure(const std::filesystem::path& path) {
    ++error_count_;
    report_.to_correct.push_back(path);
  }
  RunEnding EndInterrupted();
  RunEnding SummariseFailure();
  RunEnding SummariseSuccess();

  Workspace& workspace_;
  RunObserver& observer_;
  DocumentConverter& converter_;
  ConverterSession converter_session_;
  ConversionQueue conversions_;
  KeptTexts kept_texts_;
  int error_count_ = 0;
  RunReport report_;
};

RunReport Run::Execute() {
  // What was listed stays listed, whether or not the folder can be held.
  report_.listed = Items().size();
  const HoldAttempt attempt = TryHold(workspace_);
  if (attempt.failure) return End(RunWriteFailed{*attempt.failure});
  return End(attempt.held ? Held() : Busy());
}

RunReport Run::ExecuteListing(const std::vector<std::filesystem::path>& documents,
                              const std::optional<std::filesystem::path>& archive) {
  const HoldAttempt attempt = TryHold(workspace_);
  if (attempt.failure) return End(RunWriteFailed{*attempt.failure});
  if (!attempt.held) return End(Busy());
  if (auto refusal = archive ? ArchivePathProblem(Planned(workspace_, documents), *archive) : std::nullopt) {
    return End(RunArchiveRefused{std::move(*refusal)});
  }
  ListDocuments(documents);
  return End(Held());
}

// Documents that cannot be listed are told, and count as errors of the run.
void Run::ListDocuments(const std::vector<std::filesystem::path>& documents) {
  report_.refused = workspace_.AddDocuments(documents);
  observer_.DocumentsRefused(report_.refused);
  for (const auto& refused : report_.refused) {
    if (refused.CountsAsError()) CountFailure(refused.path);
  }
}

RunReport Run::End(RunEnding ending) {
  report_.ending = std::move(ending);
  converter_session_.Quit();
  observer_.Ended(report_);
  return report_;
}

RunEnding Run::Held() {
  report_.listed = Items().size();
  try {
    return Steps();
  } catch (const std::filesystem::filesystem_error& error) {
    // A command file without all its statements, or a list without its command file, is worse than none.
    return RunWriteFailed{{FailureKind::kFileIo, error.path1(), {}, error.code()}};
  } catch (const UnsafeFolder& unsafe) {
    return RunWriteFailed{{FailureKind::kUnsafeFolder, {}, {}, {}, unsafe.Found()}};
  } catch (const NotRegularFile& not_regular) {
    return RunWriteFailed{{FailureKind::kNotRegularFile, not_regular.Path(), {}, {}, not_regular.Kind()}};
  }
}

RunEnding Run::Steps() {
  if (Interrupted()) return EndInterrupted();
  if (auto problem = CheckPairing(Items())) {
    return RunStopped{{FailureKind::kUnpaired, problem->path, {}, {}, std::move(*problem)}};
  }
  Reach(RunStage::kStarting);
  EndLeftoverHelpers();
  if (Items().empty()) return RunStopped{{FailureKind::kNothingListed, {}, {}, {}}};
  Progress(1);
  Reach(RunStage::kCheckingDocuments);
  if (auto problem = FirstDocumentProblem()) return RunStopped{std::move(*problem)};
  RemoveStaleLeftovers(workspace_);
  return Begin();
}

// Starts the converter unless every proposal's text was kept, and makes the command
// file, then converts every proposal.
RunEnding Run::Begin() {
  // Taken before any document is converted: the converter loads the run's copies, and
  // packing notices a later change.
  const ScratchFolder scratch(kRunScratchPrefix);
  TakenDocuments taken = TakeDocuments(Items(), scratch.Path());
  kept_texts_.LookUp(taken.stamps);
  if (AnyProposalToConvert()) {
    if (auto ended = StartConverter()) return *ended;
  }
  // The result files of an earlier run never survive the start of a new one.
  workspace_.DeleteResultFiles();
  std::optional<CommandFile> command_file;
  try {
    command_file.emplace(workspace_.CommandFilePath());
  } catch (const std::filesystem::filesystem_error& error) {
    return RunProgramEnds{{FailureKind::kCommandFile, error.path1(), {}, error.code()}};
  }
  return ConvertAll(*command_file, std::move(taken), scratch);
}

// How the run ends when the converter does not start; nullopt when it started.
std::optional<RunEnding> Run::StartConverter() {
  const auto start_began = std::chrono::steady_clock::now();
  const bool started = converter_session_.Start();
  observer_.ConverterNotices(conversions_.TakeStartNotices());
  if (!started) {
    if (Interrupted()) return EndInterrupted();
    return RunProgramEnds{{FailureKind::kConverterStart, {}, {}, {}, converter_.StartFailure()}};
  }
  // Not alongside the first: a start slows the other's, which a small batch waits for.
  // A converter started before the run says what its start took.
  conversions_.StartFurther(converter_.StartCost().value_or(std::chrono::steady_clock::now() - start_began));
  return std::nullopt;
}

bool Run::AnyProposalToConvert() const {
  for (std::size_t position = 0; position < Items().size(); ++position) {
    if (IsProposalName(FileNameText(Items()[position])) && !kept_texts_.Found(position)) return true;
  }
  return false;
}

RunEnding Run::ConvertAll(CommandFile& command_file, TakenDocuments taken, const ScratchFolder& scratch) {
  Progress(2);
  report_.stage = RunStage::kConverting;
  if (auto ended = ProcessDocuments(command_file, taken, scratch)) return std::move(*ended);
  converter_session_.Quit();
  if (error_count_ != 0) {
    command_file.Erase();
    return SummariseFailure();
  }
  // The statements are those of the bytes taken; a document changed since would be
  // packed with statements it does not give.
  if (auto changed = FirstChangedDocument(taken.stamps)) {
    command_file.Erase();
    return RunStopped{{FailureKind::kDocumentChanged, std::move(*changed), {}, {}}};
  }
  PublishResults(workspace_, command_file, std::move(taken.stamps));
  return SummariseSuccess();
}

std::optional<Failure> Run::FirstDocumentProblem() const {
  for (const auto& path : Items()) {
    if (auto problem = DocumentProblem(path)) return problem;
  }
  return std::nullopt;
}

// How the run ends within the loop; nullopt when the loop went through.
std::optional<RunEnding> Run::ProcessDocuments(CommandFile& command_file, const TakenDocuments& taken,
                                               const ScratchFolder& scratch) {
  const PlannedConversions planned(
      conversions_, ProposalConversions(taken.conversion_paths, scratch.Path(),
                                        [this](std::size_t position) { return kept_texts_.Found(position); }));
  for (std::size_t position = 0; position < Items().size(); ++position) {
    if (Interrupted()) return EndInterrupted();
    const std::filesystem::path& path = Items()[position];
    if (!IsProposalName(FileNameText(path))) continue;
    // A document removed or replaced during the loop ends the run before any summary.
    if (auto problem = DocumentProblem(path)) {
      converter_session_.Quit();
      return RunStopped{std::move(*problem)};
    }
    switch (ProcessDocument(position, path, command_file, scratch)) {
      case Next::kGoOn:
        break;
      case Next::kEndLoop:
        return std::nullopt;
      case Next::kInterrupted:
        return EndInterrupted();
    }
  }
  return std::nullopt;
}

// Converts, normalises and analyses one proposal.
Next Run::ProcessDocument(std::size_t position, const std::filesystem::path& path, CommandFile& command_file,
                          const ScratchFolder& scratch) {
  const int base = 2 * static_cast<int>(position);
  observer_.DocumentStarted(path);
  const auto text_path = TemplateTextPath(scratch.Path(), position);
  auto made = MakeTemplateText(position, text_path);
  if (Interrupted()) return Next::kInterrupted;
  Progress(base + 3);
  if (auto* conversion_failure = std::get_if<Failure>(&made)) {
    report_.documents.push_back({path, "", std::move(*conversion_failure)});
    observer_.DocumentDone(report_.documents.back());
    CountFailure(path);
    Progress(base + 4);
    return Next::kGoOn;
  }
  // The rules know the text by the name it had beside its proposal.
  TemplateText& text = std::get<TemplateText>(made);
  const AnalysisResult result = AnalyseDocText(text, TemplateTextName(FileNameText(path)),
                                               AnalysisInputs{workspace_.DepartmentListPath(), Items()});
  Progress(base + 4);
  report_.documents.push_back({path, text.Header(), result});
  observer_.DocumentDone(report_.documents.back());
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
  observer_.StageReached(RunStage::kRemovingText);
  std::error_code ignored;
  std::filesystem::remove(text_path, ignored);
  return Next::kGoOn;
}

// Writes the proposal's kept template text, or takes its conversion, and normalises the
// text in place: the text, or the reason why there is none.
MadeText Run::MakeTemplateText(std::size_t position, const std::filesystem::path& text_path) {
  if (kept_texts_.Found(position)) {
    kept_texts_.WriteFound(position, text_path);
  } else if (auto failure = Convert(position, text_path)) {
    return std::move(*failure);
  }
  // The text is there: what keeps it from being read or rewritten is a problem of the
  // run's temporary folder, which ends the run.
  return TemplateText(NormaliseTemplateFile(text_path));
}

// Takes the next proposal's conversion and keeps the text it wrote; the reason why
// there is none, or nullopt.
std::optional<Failure> Run::Convert(std::size_t position, const std::filesystem::path& text_path) {
  auto conversion = conversions_.TakeNext();
  observer_.ConverterNotices(conversion.notices);
  const std::filesystem::path& document = Items()[position];
  if (conversion.error) return Failure{FailureKind::kNoTemplateText, document, {}, {}, std::move(*conversion.error)};
  std::error_code missing;
  if (!std::filesystem::exists(text_path, missing)) {
    return Failure{
        FailureKind::kNoTemplateText, document, {}, {}, ConversionProblem{ConversionReason::kNoTextWritten, text_path}};
  }
  kept_texts_.Keep(position, text_path);
  return std::nullopt;
}

// The list is saved after the summary is shown: a list that cannot be saved then ends
// the run as a file error, below the summary.
RunEnding Run::SummariseFailure() {
  report_.ending = RunFailed{};
  observer_.Summarised(report_);
  workspace_.SaveFileList();
  return RunFailed{};
}

RunEnding Run::SummariseSuccess() {
  report_.ending = RunSucceeded{};
  // AddList.Txt is in place already: it was put there with the command file.
  observer_.Summarised(report_);
  if (!observer_.PackNow()) return RunSucceeded{};
  report_.packing = PackHeld(workspace_, observer_);
  switch (report_.packing->Outcome()) {
    case PackOutcome::kFailed:
      return RunPackFailed{};
    case PackOutcome::kInterrupted:
      return EndInterrupted();
    case PackOutcome::kPacked:
    case PackOutcome::kNotPacked:
    case PackOutcome::kBusy:
      return RunSucceeded{};
  }
  return RunSucceeded{};
}

RunEnding Run::EndInterrupted() { return RunInterrupted{{FailureKind::kInterrupted, {}, InterruptionCause(), {}}}; }

}  // namespace

RunReport RunProcessing(Workspace& workspace, DocumentConverter& converter, RunObserver& observer,
                        const ConversionWorkers& workers, const TextCacheSetting& text_cache) {
  return Run(workspace, converter, observer, workers, text_cache).Execute();
}

RunReport RunDocuments(Workspace& workspace, DocumentConverter& converter,
                       const std::vector<std::filesystem::path>& documents,
                       const std::optional<std::filesystem::path>& archive, RunObserver& observer,
                       const ConversionWorkers& workers, const TextCacheSetting& text_cache) {
  return Run(workspace, converter, observer, workers, text_cache).ExecuteListing(documents, archive);
}

}  // namespace tessaly
