#pragma once
// The commands' results as one JSON document on standard output (--json), for scripts
// that check forms. Every text is UTF-8. docs/json-output.md describes the document and
// docs/json-output.schema.json gives its schema.

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/cli/console_ui.h"
#include "checking/check_run.h"
#include "workflow/processing_run.h"
#include "workflow/workspace.h"

namespace tessaly::cli {

// The check of one template text; `header` is its first line (code page 936).
nlohmann::ordered_json CheckReport(const std::filesystem::path& text_file, const std::string& header,
                                   const TemplateCheck& check, const ConsoleUi& ui, int exit_status);

// The analysis of one template text; `result` is its analysis result.
nlohmann::ordered_json AnalyseReport(const std::filesystem::path& text_file, const std::string& header,
                                     const AnalysisResult& result, const ConsoleUi& ui, int exit_status);

// A processing run over the listed documents; `archive` is the upload archive when the
// run packed one.
nlohmann::ordered_json RunReport(RunOutcome outcome, const Workspace& workspace, std::size_t listed,
                                 const std::optional<std::filesystem::path>& archive, const ConsoleUi& ui,
                                 int exit_status);

// Writes the report and a line break. Bytes that are not UTF-8 (a file name in another
// encoding) are written as U+FFFD.
void WriteJson(std::ostream& out, const nlohmann::ordered_json& report);

}  // namespace tessaly::cli
