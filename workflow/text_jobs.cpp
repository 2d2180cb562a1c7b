#include "workflow/text_jobs.h"

#include <utility>
#include <vector>

#include "checking/check_run.h"
#include "form/label_lines.h"
#include "form/template_text.h"
#include "text/gbk.h"
#include "text/line_file.h"
#include "text/normalise.h"
#include "workflow/analysis.h"
#include "workflow/workspace.h"

namespace tessaly {
namespace {

TemplateText LoadText(const TextJob& job) {
  TemplateText text = TemplateText::Load(job.text_file);
  return job.raw ? text : TemplateText(NormaliseLines(text.Lines()));
}

// The paths of a submission list file (AddList.Txt format).
std::vector<std::string> ReadListFile(const std::filesystem::path& list_file) {
  std::vector<std::string> items;
  if (list_file.empty()) return items;
  for (auto& line : ReadLines(list_file)) {
    if (!line.empty()) items.push_back(std::move(line));
  }
  return items;
}

}  // namespace

TextCheckReport CheckTextFile(const TextJob& job) {
  TemplateText text(CanonicalLabelLines(LoadText(job).Lines()));
  TemplateCheck check = CheckTemplate(text, Workspace(job.work_dir).DepartmentListPath());
  return {text.Header(), check.passed, std::move(check.notes)};
}

TextAnalysisReport AnalyseTextFile(const TextJob& job) {
  const std::vector<std::string> items = ReadListFile(job.list_file);
  TemplateText text = LoadText(job);
  const std::string text_file_name = PathText(job.text_file.filename());
  AnalysisResult result = AnalyseDocText(text, text_file_name, {Workspace(job.work_dir).DepartmentListPath(), items});
  return {text.Header(), std::move(result)};
}

}  // namespace tessaly
