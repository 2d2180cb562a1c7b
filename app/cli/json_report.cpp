/*
 * Turns the reports of `check`, `analyse` and `run` into ordered JSON, whose keys appear in the
 * order they are added. DocumentJson builds the entry of one document and Report the frame common
 * to the three commands; AnalyseJson and RunJson then append keys of their own. Messages and
 * information lines are read from the ConsoleUi, so everything must have been presented to it
 * before a report is built.
 */
#include "app/cli/json_report.h"

#include <algorithm>
#include <ostream>
#include <string_view>
#include <variant>

#include "app/build_info.h"
#include "presentation/document_kind_label.h"
#include "presentation/document_lines.h"
#include "presentation/failure_text.h"
#include "presentation/shell_text.h"

namespace tessaly::cli {
namespace {

using json = nlohmann::ordered_json;

std::string Utf8(const std::string& gbk) { return Utf8Text(gbk); }

// The document kind the header names, the first of 强制, 推荐, 指导 and 样品; null for none.
json KindOf(const std::string& header) {
  const auto kind = KindLabel(header);
  return kind ? json(Utf8(*kind)) : json(nullptr);
}

// The name of an analysis result in the report; nullptr stands for a document the
// converter could not turn into a template text.
std::string ResultName(const AnalysisResult* result) {
  // Tested before the switch reads through the pointer; RunJson passes null for a document without
  // an analysis result.
  if (!result) return "not_converted";
  switch (result->outcome) {
    case AnalysisOutcome::kStatement:
      return "statement";
    case AnalysisOutcome::kHeaderRejected:
      return "not_template";
    case AnalysisOutcome::kCheckFailed:
    // A failed check and a refused statement share one name, so the result alone does not tell
    // them apart.
    case AnalysisOutcome::kStatementRefused:
      return "check_failed";
    case AnalysisOutcome::kConversionError:
      return "conversion_broken";
  }
  return "check_failed";
}

// The returned names are output that scripts may compare, so changing one changes the report
// format. A value outside the enumerators reads as "cannot_start".
std::string OutcomeName(RunOutcome outcome) {
  switch (outcome) {
    case RunOutcome::kSucceeded:
      return "succeeded";
    case RunOutcome::kFailed:
      return "failed";
    case RunOutcome::kStopped:
      return "stopped";
    case RunOutcome::kProgramEnds:
      return "cannot_start";
    case RunOutcome::kBusy:
      return "busy";
    case RunOutcome::kWriteFailed:
      return "write_failed";
    case RunOutcome::kPackFailed:
      return "pack_failed";
    case RunOutcome::kInterrupted:
      return "interrupted";
    case RunOutcome::kArchiveRefused:
      return "archive_refused";
  }
  return "cannot_start";
}

// The fallback after the switch gives the same name as kUnknown, so an unlisted value reads as an
// unknown reason.
const char* ConversionReasonName(ConversionReason reason) {
  switch (reason) {
    case ConversionReason::kNoSuchFile:
      return "no_such_file";
    case ConversionReason::kNotWordDocument:
      return "not_word_document";
    case ConversionReason::kCannotLoad:
      return "cannot_load";
    case ConversionReason::kCannotExport:
      return "cannot_export";
    case ConversionReason::kCannotLayOut:
      return "cannot_lay_out";
    case ConversionReason::kCannotWrite:
      return "cannot_write";
    case ConversionReason::kTimeout:
      return "timeout";
    case ConversionReason::kHelperDied:
      return "helper_died";
    case ConversionReason::kNotStarted:
      return "converter_not_started";
    case ConversionReason::kNoTextWritten:
      return "no_text_written";
    case ConversionReason::kUnknown:
      return "conversion_failed";
  }
  return "conversion_failed";
}

// The kind of a converter's failed start; overloaded for std::visit.
struct StartFailureName {
  // std::visit needs a callable overload for each alternative of the variant, so a new kind of
  // start failure has to be added here and in StartFailurePath before the code compiles.
  const char* operator()(const HelperMissing& /*missing*/) const { return "helper_missing"; }
  const char* operator()(const EngineMissing& /*missing*/) const { return "engine_missing"; }
  const char* operator()(const HelperVersionRefused& /*refused*/) const { return "helper_version_refused"; }
  const char* operator()(const EngineFailed& /*failed*/) const { return "engine_failed"; }
};

// The file or folder a converter's failed start names; overloaded for std::visit.
struct StartFailurePath {
  // These paths go in as their native bytes, without conversion from code page 936; WriteJson
  // deals with bytes that are not UTF-8.
  json operator()(const HelperMissing& missing) const { return missing.helper.string(); }
  json operator()(const EngineMissing& missing) const { return missing.program_folder.string(); }
  json operator()(const HelperVersionRefused& refused) const { return refused.helper.string(); }
  json operator()(const EngineFailed& failed) const {
    // A failed engine has a path to name only when `pipe` is set, and then it is that of the
    // socket.
    return failed.pipe ? json(failed.pipe->socket.string()) : json(nullptr);
  }
};

json FailurePath(const Failure& failure) {
  // The failure's own path comes first. A failed converter start supplies one only when that path
  // is empty, and any other cause gives null.
  if (!failure.path.empty()) return Utf8(PathInMessage(failure.path));
  if (const auto* start = std::get_if<ConverterStartFailure>(&failure.cause)) {
    return std::visit(StartFailurePath{}, *start);
  }
  return nullptr;
}

// FailureName turns to this only when the cause is neither a conversion problem nor a failed
// start, so the more exact name wins where there is one.
const char* FailureKindName(FailureKind kind) {
  switch (kind) {
    case FailureKind::kBusyFolder:
      return "busy_folder";
    case FailureKind::kUnusableLock:
      return "unusable_lock";
    case FailureKind::kUnpaired:
      return "unpaired";
    case FailureKind::kNothingListed:
      return "nothing_listed";
    case FailureKind::kNotAnalysed:
      return "not_analysed";
    case FailureKind::kMissingDocument:
      return "missing_document";
    case FailureKind::kNotRegularFile:
      return "not_regular_file";
    case FailureKind::kDocumentChanged:
      return "document_changed";
    case FailureKind::kUnsafeFolder:
      return "unsafe_folder";
    case FailureKind::kFileIo:
      return "file_io";
    case FailureKind::kConverterStart:
      return "converter_start";
    case FailureKind::kNoTemplateText:
      return "no_template_text";
    case FailureKind::kCommandFile:
      return "command_file";
    case FailureKind::kInterrupted:
      return "interrupted";
    case FailureKind::kArchiveIsDocument:
      return "archive_is_document";
    case FailureKind::kArchiveIsWorkingFile:
      return "archive_is_working_file";
    case FailureKind::kArchiveNotZip:
      return "archive_not_zip";
    case FailureKind::kArchiveNotUploadArchive:
      return "archive_not_upload_archive";
  }
  return "failed";
}

// The most telling name of a failure: the conversion's reason, the kind of a failed
// start, or else the failure's kind.
const char* FailureName(const Failure& failure) {
  // A conversion problem with the reason kTimeout is named "timeout", whatever the failure's kind
  // is.
  if (const auto* problem = std::get_if<ConversionProblem>(&failure.cause))
    return ConversionReasonName(problem->reason);
  if (const auto* start = std::get_if<ConverterStartFailure>(&failure.cause))
    return std::visit(StartFailureName{}, *start);
  return FailureKindName(failure.kind);
}

// Lower-case names for scripts, kept apart from the capitalised words that ConsoleUi prints before
// a message.
const char* MessageKindName(MessageKind kind) {
  switch (kind) {
    case MessageKind::kError:
      return "error";
    case MessageKind::kInformation:
      return "information";
    case MessageKind::kQuestion:
      return "question";
    case MessageKind::kPlain:
      return "plain";
  }
  return "plain";
}

// The information lines without the blank ones, which only space the list out.
json InformationJson(const std::vector<std::string>& lines) {
  // Starting from an explicit array makes an empty list come out as [] and not as null.
  json texts = json::array();
  for (const auto& line : lines) {
    // Empty lines and lines of blanks only are dropped; a kept line retains its leading blanks.
    if (line.find_first_not_of(' ') != std::string::npos) texts.push_back(Utf8(line));
  }
  return texts;
}

// The numbered findings among the notes.
json FindingsJson(const DocumentNotes& notes) {
  json findings = json::array();
  for (const DocumentNote& note : notes) {
    // Notes that hold another alternative are passed over, so the array can be shorter than the
    // notes.
    if (const auto* finding = std::get_if<Finding>(&note)) {
      findings.push_back({{"number", finding->number}, {"text", Utf8(finding->text)}});
    }
  }
  return findings;
}

// A message box text; its line breaks (carriage returns) become line feeds.
std::string MessageText(const std::string& gbk) {
  std::string text = Utf8(gbk);
  std::replace(text.begin(), text.end(), '\r', '\n');
  return text;
}

// What stopped a job or kept a document from its text: its kind by name, the path it
// names (null for none) and its reason in words; null for none.
json FailureJson(const Failure* failure) {
  if (!failure) return nullptr;
  // Braces whose elements are all pairs led by a string become a JSON object in this library, not
  // an array.
  return {{"kind", FailureName(*failure)},
          {"path", FailurePath(*failure)},
          {"reason", MessageText(FailureReasonText(*failure))}};
}

// `path` and `result` are stored as they come, so the caller converts them where needed; the
// header's kind, the notes and the information lines are converted from code page 936 here.
// `failure` may be null and then appears as null.
json DocumentJson(const std::string& path, const std::string& header, const std::string& result,
                  const DocumentNotes& notes, const std::vector<std::string>& information,
                  const Failure* failure = nullptr) {
  return {{"path", path},
          {"kind", KindOf(header)},
          {"result", result},
          {"findings", FindingsJson(notes)},
          {"information", InformationJson(information)},
          {"failure", FailureJson(failure)}};
}

// Line breaks within a message survive here, unlike in the one-line form printed on standard
// error.
json MessagesJson(const ConsoleUi& ui) {
  json messages = json::array();
  for (const auto& message : ui.Messages()) {
    messages.push_back({{"kind", MessageKindName(message.kind)}, {"text", MessageText(message.text)}});
  }
  return messages;
}

// `documents` is taken by value so that callers can move a finished array in. The messages are
// read at this moment, so one shown later would not be in the report.
json Report(const char* command, int exit_status, json documents, const ConsoleUi& ui) {
  return {{"command", command},
          {"version", kVersion},
          {"exit_status", exit_status},
          {"documents", std::move(documents)},
          {"messages", MessagesJson(ui)}};
}

// A proposal's lines as the run showed them: its heading, then its own lines.
std::vector<std::string> ShownLines(const DocumentReport& document) {
  // Rebuilt from the document's own report, so that each document gets its lines apart from the
  // full list the ui holds.
  std::vector<std::string> lines{DocumentHeading(document.path)};
  const auto own = DocumentLines(document);
  lines.insert(lines.end(), own.begin(), own.end());
  return lines;
}

json PathOrNull(const std::filesystem::path& path) {
  std::error_code error;
  // The overload with an error code does not throw when the lookup fails; such a path counts as
  // absent and gives null.
  return std::filesystem::exists(path, error) ? json(path.string()) : json(nullptr);
}

}  // namespace

json CheckJson(const std::filesystem::path& text_file, const TextCheckReport& report, const ConsoleUi& ui,
               int exit_status) {
  // With a single text, all the ui's information lines belong to this one document.
  json document = DocumentJson(text_file.string(), report.header, report.passed ? "passed" : "check_failed",
                               report.notes, ui.Information());
  // json::array makes `documents` a list even for one text, the same shape as in a run's report.
  return Report("check", exit_status, json::array({std::move(document)}), ui);
}

json AnalyseJson(const std::filesystem::path& text_file, const TextAnalysisReport& report, const ConsoleUi& ui,
                 int exit_status) {
  const AnalysisResult& result = report.result;
  // The result is always at hand here, so "not_converted" cannot come up for this command.
  json document = DocumentJson(text_file.string(), report.header, ResultName(&result), result.notes, ui.Information());
  // The key is left out, not set to null, when there is no statement.
  if (result.outcome == AnalysisOutcome::kStatement) document["statement"] = Utf8(result.statement);
  return Report("analyse", exit_status, json::array({std::move(document)}), ui);
}

json RunJson(const RunReport& run, const Workspace& workspace, const std::optional<std::filesystem::path>& archive,
             const ConsoleUi& ui, int exit_status) {
  json documents = json::array();
  int statements = 0;
  // Stands in for the notes of a document that has no analysis result.
  const DocumentNotes no_notes;
  for (const DocumentReport& proposal : run.documents) {
    // Null when the document has no result. If its analysis holds a Failure instead, get_if below
    // finds it and the entry describes it; otherwise the entry's failure is null.
    const AnalysisResult* result = proposal.Result();
    json document =
        DocumentJson(Utf8(PathInMessage(proposal.path)), proposal.header, ResultName(result),
                     result ? result->notes : no_notes, ShownLines(proposal), std::get_if<Failure>(&proposal.analysis));
    if (result && result->outcome == AnalysisOutcome::kStatement) {
      document["statement"] = Utf8(result->statement);
      ++statements;
    }
    documents.push_back(std::move(document));
  }
  // Whatever gave no statement counts as failed, be it a refused check or a failed conversion: 5
  // proposals with 3 statements report 2 failed.
  const auto proposals = static_cast<int>(run.documents.size());
  json report = Report("run", exit_status, std::move(documents), ui);
  // The run's own keys follow the common ones, because ordered JSON appends a new key at the end.
  report["outcome"] = OutcomeName(run.Outcome());
  report["counts"] = {
      {"listed", run.listed}, {"proposals", proposals}, {"statements", statements}, {"failed", proposals - statements}};
  // `archive` is null both when no archive was passed and when the path passed does not exist.
  report["result_files"] = {{"command_file", PathOrNull(workspace.CommandFilePath())},
                            {"file_list", PathOrNull(workspace.FileListPath())},
                            {"archive", archive ? PathOrNull(*archive) : json(nullptr)}};
  report["information"] = InformationJson(ui.Information());
  // Concerns the run as a whole, apart from the failures inside the documents' entries.
  report["failure"] = FailureJson(run.EndingFailure());
  return report;
}

void WriteJson(std::ostream& out, const nlohmann::ordered_json& report) {
  // Indents by two blanks and leaves non-ASCII characters unescaped. The replace handler matters
  // because the default one throws on a byte that is not UTF-8, which would lose the whole report.
  out << report.dump(2, ' ', false, json::error_handler_t::replace) << '\n';
}

}  // namespace tessaly::cli
