#include "workflow/text_jobs.h"

#include <utility>
#include <vector>

#include "checking/check_run.h"
#include "form/label_lines.h"
#include "form/submission_list.h"
#include "form/template_text.h"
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

// The paths of a submission list file (AddList.Txt format), in its order. A line that is
// no code page 936 text keeps its place, so the drafts after it keep their numbers.
std::vector<std::filesystem::path> ReadListFile(const std::filesystem::path& list_file) {
  std::vector<std::filesystem::path> items;
  if (list_file.empty()) return items;
  for (auto& line : ReadLines(list_file)) {
    if (!line.empty()) items.push_back(ListedPathOf(line).value_or(std::filesystem::path(line)));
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
  const std::vector<std::filesystem::path> items = ReadListFile(job.list_file);
  TemplateText text = LoadText(job);
  const std::string text_file_name = FileNameText(job.text_file);
  AnalysisResult result = AnalyseDocText(text, text_file_name, {Workspace(job.work_dir).DepartmentListPath(), items});
  return {text.Header(), std::move(result)};
}

}  // namespace tessaly
