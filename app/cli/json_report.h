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
#include "workflow/run_report.h"
#include "workflow/text_jobs.h"
#include "workflow/workspace.h"

namespace tessaly::cli {

// The check of one template text.
nlohmann::ordered_json CheckJson(const std::filesystem::path& text_file, const TextCheckReport& report,
                                 const ConsoleUi& ui, int exit_status);

// The analysis of one template text.
nlohmann::ordered_json AnalyseJson(const std::filesystem::path& text_file, const TextAnalysisReport& report,
                                   const ConsoleUi& ui, int exit_status);

// A processing run over the listed documents; `archive` is the upload archive when the
// run packed one.
nlohmann::ordered_json RunJson(const RunReport& report, const Workspace& workspace,
                               const std::optional<std::filesystem::path>& archive, const ConsoleUi& ui,
                               int exit_status);

// Writes the report and a line break. Bytes that are not UTF-8 (a file name in another
// encoding) are written as U+FFFD.
void WriteJson(std::ostream& out, const nlohmann::ordered_json& report);

}  // namespace tessaly::cli
