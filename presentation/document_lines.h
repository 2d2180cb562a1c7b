#pragma once
// How one analysed document shows in the information list: its lines, in code page
// 936, and the boxes and the run status beside them, in the order they appear.

#include <filesystem>
#include <string>
#include <vector>

#include "form/analysis_result.h"
#include "presentation/user_interface.h"
#include "workflow/run_report.h"

namespace tessaly {

// A numbered finding as the list shows it: " 12:  body".
std::string FindingLine(const Finding& finding);
// Why a builder gave no statement, as its line reads: "*完成年限输入有误:不是数字;".
std::string RefusalText(const Refusal& refusal);

// The lines and boxes of the check's findings and the builders' refusals.
void PresentNotes(const DocumentNotes& notes, UserInterface& view);

// The lines and boxes of one analysis: the header's rejection, or the line saying the
// form passed the check followed by what the builders found; the findings of a check
// that failed.
void PresentAnalysis(const AnalysisResult& result, UserInterface& view);

// The lines and boxes of one walked proposal: its analysis, or why the converter gave no text.
void PresentDocument(const DocumentReport& document, UserInterface& view);

// The line that opens a proposal's part of the information list: "【文件“path”】".
std::string DocumentHeading(const std::filesystem::path& path);

// A walked proposal's own lines, as PresentDocument adds them to the information list,
// without its boxes: what each shell shows or writes for the one document.
std::vector<std::string> DocumentLines(const DocumentReport& document);

}  // namespace tessaly
