#include "app/cli/json_report.h"

#include <algorithm>
#include <ostream>
#include <string_view>
#include <variant>

#include "app/build_info.h"
#include "presentation/document_kind_label.h"
#include "presentation/document_lines.h"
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

// The name of an analysis result in the report; nullopt stands for a document the
// converter could not turn into a template text.
std::string ResultName(const std::optional<AnalysisResult>& result) {
  if (!result) return "not_converted";
  switch (result->outcome) {
    case AnalysisOutcome::kStatement:
      return "statement";
    case AnalysisOutcome::kHeaderRejected:
      return "not_template";
    case AnalysisOutcome::kCheckFailed:
    case AnalysisOutcome::kStatementRefused:
      return "check_failed";
    case AnalysisOutcome::kConversionError:
      return "conversion_broken";
  }
  return "check_failed";
}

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
  json texts = json::array();
  for (const auto& line : lines) {
    if (line.find_first_not_of(' ') != std::string::npos) texts.push_back(Utf8(line));
  }
  return texts;
}

// The numbered findings among the notes.
json FindingsJson(const DocumentNotes& notes) {
  json findings = json::array();
  for (const DocumentNote& note : notes) {
    if (const auto* finding = std::get_if<Finding>(&note)) {
      findings.push_back({{"number", finding->number}, {"text", Utf8(finding->text)}});
    }
  }
  return findings;
}

json DocumentJson(const std::string& path, const std::string& header, const std::string& result,
                  const DocumentNotes& notes, const std::vector<std::string>& information) {
  return {{"path", path},
          {"kind", KindOf(header)},
          {"result", result},
          {"findings", FindingsJson(notes)},
          {"information", InformationJson(information)}};
}

// A message box text; its line breaks (carriage returns) become line feeds.
std::string MessageText(const std::string& gbk) {
  std::string text = Utf8(gbk);
  std::replace(text.begin(), text.end(), '\r', '\n');
  return text;
}

json MessagesJson(const ConsoleUi& ui) {
  json messages = json::array();
  for (const auto& message : ui.Messages()) {
    messages.push_back({{"kind", MessageKindName(message.kind)}, {"text", MessageText(message.text)}});
  }
  return messages;
}

json Report(const char* command, int exit_status, json documents, const ConsoleUi& ui) {
  return {{"command", command},
          {"version", kVersion},
          {"exit_status", exit_status},
          {"documents", std::move(documents)},
          {"messages", MessagesJson(ui)}};
}

// A proposal's lines as the run showed them: its heading, then its own lines.
std::vector<std::string> ShownLines(const DocumentReport& document) {
  std::vector<std::string> lines{DocumentHeading(document.path)};
  const auto own = DocumentLines(document);
  lines.insert(lines.end(), own.begin(), own.end());
  return lines;
}

json PathOrNull(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::exists(path, error) ? json(path.string()) : json(nullptr);
}

}  // namespace

json CheckJson(const std::filesystem::path& text_file, const TextCheckReport& report, const ConsoleUi& ui,
               int exit_status) {
  json document = DocumentJson(text_file.string(), report.header, report.passed ? "passed" : "check_failed",
                               report.notes, ui.Information());
  return Report("check", exit_status, json::array({std::move(document)}), ui);
}

json AnalyseJson(const std::filesystem::path& text_file, const TextAnalysisReport& report, const ConsoleUi& ui,
                 int exit_status) {
  const AnalysisResult& result = report.result;
  json document = DocumentJson(text_file.string(), report.header, ResultName(result), result.notes, ui.Information());
  if (result.outcome == AnalysisOutcome::kStatement) document["statement"] = Utf8(result.statement);
  return Report("analyse", exit_status, json::array({std::move(document)}), ui);
}

json RunJson(const RunReport& run, const Workspace& workspace, const std::optional<std::filesystem::path>& archive,
             const ConsoleUi& ui, int exit_status) {
  json documents = json::array();
  int statements = 0;
  const DocumentNotes no_notes;
  for (const DocumentReport& proposal : run.documents) {
    json document = DocumentJson(Utf8(proposal.path), proposal.header, ResultName(proposal.result),
                                 proposal.result ? proposal.result->notes : no_notes, ShownLines(proposal));
    if (proposal.result && proposal.result->outcome == AnalysisOutcome::kStatement) {
      document["statement"] = Utf8(proposal.result->statement);
      ++statements;
    }
    documents.push_back(std::move(document));
  }
  const auto proposals = static_cast<int>(run.documents.size());
  json report = Report("run", exit_status, std::move(documents), ui);
  report["outcome"] = OutcomeName(run.outcome);
  report["counts"] = {
      {"listed", run.listed}, {"proposals", proposals}, {"statements", statements}, {"failed", proposals - statements}};
  report["result_files"] = {{"command_file", PathOrNull(workspace.CommandFilePath())},
                            {"file_list", PathOrNull(workspace.FileListPath())},
                            {"archive", archive ? PathOrNull(*archive) : json(nullptr)}};
  report["information"] = InformationJson(ui.Information());
  return report;
}

void WriteJson(std::ostream& out, const nlohmann::ordered_json& report) {
  out << report.dump(2, ' ', false, json::error_handler_t::replace) << '\n';
}

}  // namespace tessaly::cli
