/*
 * Turns one document's analysis into calls on a UserInterface. PresentDocument visits the report:
 * a failure becomes one line with its cause, while an analysis goes to PresentAnalysis, which
 * chooses by outcome and hands the notes on to PresentNotes. DocumentLines sends the same document
 * down the same path into a collector that stores lines and drops the rest, so both uses share one
 * wording and order.
 */
#include "presentation/document_lines.h"

#include <variant>

#include "presentation/failure_text.h"
#include "text/gbk.h"

namespace tessaly {
namespace {

// Shows each kind of note; overloaded for std::visit.
struct NoteView {
  UserInterface& view;

  void operator()(const Finding& finding) const { view.AddLine(FindingLine(finding)); }
  void operator()(const OldTemplateNotice& notice) const { view.ShowMessage(MessageKind::kPlain, notice.text); }
  void operator()(const Refusal& refusal) const { view.AddLine(RefusalText(refusal)); }
  // One note feeds two places, the list and the run status. The path is converted once and joined
  // to both, each with its own punctuation.
  void operator()(const MissingDepartmentList& missing) const {
    const std::string path = PathText(missing.path);
    view.AddLine(Gbk(" :  文件不存在:") + path + ";");
    view.ShowRunStatus(Gbk("文件不存在::") + path + "...");
  }
};

void PresentRejectedHeader(UserInterface& view) {
  view.AddLine(Gbk("    不符合申报文件格式"));
  view.AddLine(Gbk("    文件头需要包含(强制、推荐、指导、样品)其中一种字样!"));
  view.AddLine(Gbk("    请从列表中删除此文件。"));
}

// The conversion broke off: its box, then its line.
void PresentBrokenConversion(UserInterface& view) {
  view.ShowMessage(MessageKind::kPlain, Gbk("文件转换错误"));
  view.AddLine(Gbk("文件转换错误:word程序版本有问题;"));
}

// Keeps a document's lines and nothing else: its boxes were shown during the run.
class LineCollector : public UserInterface {
 public:
  std::vector<std::string> lines;

  void ClearLines() override { lines.clear(); }
  void AddLine(const std::string& line) override { lines.push_back(line); }
  void ReplaceLine(std::size_t index, const std::string& line) override {
    // An index past the end is ignored; the list does not grow to reach it.
    if (index < lines.size()) lines[index] = line;
  }
  // The box is dropped and answered with false at once, so collecting lines never waits for a
  // user.
  bool ShowMessage(MessageKind /*kind*/, const std::string& /*text*/) override { return false; }
  std::optional<std::filesystem::path> AskArchivePath() override { return std::nullopt; }
};

const char* RefusedEntryLabel(RefusedEntry entry) {
  switch (entry) {
    case RefusedEntry::kRevisedStandards:
      return "被修订标准号:";
    case RefusedEntry::kIcs:
      return "ics分类号:";
  }
  return "";
}

}  // namespace

std::string RefusalText(const Refusal& refusal) {
  switch (refusal.reason) {
    case RefusalReason::kStartYearNotNumber:
      return Gbk("*计划起始年输入有误:不是数字;");
    case RefusalReason::kPeriodNotNumber:
      return Gbk("*完成年限输入有误:不是数字;");
    case RefusalReason::kUnwritableCharacters:
      // The label is a UTF-8 literal and passes through Gbk, but the rejected entry is joined as
      // it stands, so it has to be in code page 936 already.
      return Gbk(RefusedEntryLabel(refusal.entry)) + refusal.rejected + Gbk(" 输入错误:含有不能写入语句的字符;");
  }
  return "";
}

std::string FindingLine(const Finding& finding) { return " " + std::to_string(finding.number) + ":  " + finding.text; }

void PresentNotes(const DocumentNotes& notes, UserInterface& view) {
  for (const DocumentNote& note : notes) std::visit(NoteView{view}, note);
}

void PresentAnalysis(const AnalysisResult& result, UserInterface& view) {
  switch (result.outcome) {
    case AnalysisOutcome::kHeaderRejected:
      PresentRejectedHeader(view);
      return;
    case AnalysisOutcome::kCheckFailed:
      PresentNotes(result.notes, view);
      return;
    case AnalysisOutcome::kStatement:
    case AnalysisOutcome::kConversionError:
    case AnalysisOutcome::kStatementRefused:
      break;
  }
  // Three outcomes get here, among them kStatementRefused: the form itself passed the check, so
  // the list says OK first and the builders' refusals follow from the notes. A broken conversion
  // puts its box and line between the two.
  view.AddLine(Gbk("           OK!文件格式正确！"));
  if (result.outcome == AnalysisOutcome::kConversionError) PresentBrokenConversion(view);
  PresentNotes(result.notes, view);
}

namespace {

// Shows a proposal's analysis, or why it has none; overloaded for std::visit.
struct AnalysisShown {
  UserInterface& view;

  void operator()(const AnalysisResult& result) const { PresentAnalysis(result, view); }
  void operator()(const Failure& no_text) const { view.AddLine(Gbk("    文档转换失败：") + CauseText(no_text)); }
};

}  // namespace

void PresentDocument(const DocumentReport& document, UserInterface& view) {
  std::visit(AnalysisShown{view}, document.analysis);
}

std::string DocumentHeading(const std::filesystem::path& path) { return Gbk("【文件“") + PathText(path) + Gbk("”】"); }

std::vector<std::string> DocumentLines(const DocumentReport& document) {
  LineCollector collector;
  PresentDocument(document, collector);
  // The move is needed because a member of a local object is not moved implicitly on return;
  // without it the vector would be copied.
  return std::move(collector.lines);
}

}  // namespace tessaly
