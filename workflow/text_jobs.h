#pragma once
// The check and the analysis of one template text file (the command line's `check` and
// `analyse`): a configuration in, a report out.

#include <filesystem>
#include <string>

#include "form/analysis_result.h"
#include "form/document_notes.h"

namespace tessaly {

struct TextJob {
  std::filesystem::path text_file;  // a template text, code page 936
  std::filesystem::path work_dir;   // holds the department list
  bool raw = false;                 // as it stands, without width normalisation
  std::filesystem::path list_file;  // analyse: a submission list in the AddList.Txt format; empty for none
};

struct TextCheckReport {
  std::string header;  // the text's first line
  bool passed = false;
  DocumentNotes notes;  // the numbered findings
};

struct TextAnalysisReport {
  std::string header;  // the text's first line
  AnalysisResult result;
};

// Checks the fields as the analysis reads them: the labels in the lines the checks expect.
TextCheckReport CheckTextFile(const TextJob& job);
// Checks the text and builds its statement; the file's name ties it to its drafts in the list.
TextAnalysisReport AnalyseTextFile(const TextJob& job);

}  // namespace tessaly
