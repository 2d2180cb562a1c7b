#include "app/cli/console_ui.h"

#include <algorithm>
#include <ostream>
#include <utility>

#include "text/gbk.h"

namespace tessaly {
namespace {

const char* KindName(MessageKind kind) {
  switch (kind) {
    case MessageKind::kError: return "Error";
    case MessageKind::kInformation: return "Information";
    case MessageKind::kQuestion: return "Question";
    case MessageKind::kPlain: return "Message";
  }
  return "Message";
}

// A message box text on one line: its line breaks become blanks.
std::string OneLine(const std::string& gbk) {
  std::string text = GbkToUtf8Lossy(gbk);
  std::replace(text.begin(), text.end(), '\r', ' ');
  std::replace(text.begin(), text.end(), '\n', ' ');
  return text;
}

}  // namespace

ConsoleUi::ConsoleUi(std::ostream& out, std::ostream& err, bool show_progress)
    : out_(out), err_(err), show_progress_(show_progress) {}

void ConsoleUi::PrintInformation(std::size_t first) const {
  for (std::size_t i = first; i < information_.size(); ++i) out_ << GbkToUtf8Lossy(information_[i]) << '\n';
  out_.flush();
}

void ConsoleUi::ClearInformation() { information_.clear(); }

void ConsoleUi::AddInformation(const std::string& line) { information_.push_back(line); }

void ConsoleUi::ReplaceInformation(std::size_t index, const std::string& line) {
  if (index < information_.size()) information_[index] = line;
}

bool ConsoleUi::ShowMessage(MessageKind kind, const std::string& text) {
  const bool yes = kind == MessageKind::kQuestion && answer_yes_;
  err_ << KindName(kind) << ": " << OneLine(text);
  if (kind == MessageKind::kQuestion) err_ << " [" << (yes ? "Yes" : "No") << "]";
  err_ << std::endl;
  return yes;
}

void ConsoleUi::SetProgressLabel(const std::string&) {}

void ConsoleUi::SetStatusPanel(StatusPanel, const std::string&) {}

void ConsoleUi::SetGaugeMax(int max_value) { gauge_max_ = std::max(max_value, 1); }

void ConsoleUi::SetGaugeProgress(int progress) {
  if (!show_progress_) return;
  err_ << "\rprogress " << (progress * 100 / gauge_max_) << "%" << (progress >= gauge_max_ ? "\n" : "");
  err_.flush();
}

void ConsoleUi::ShowInformationTab() {}

// The command line cannot show the dialog again: the path is given once, then cancelled.
std::optional<std::string> ConsoleUi::AskArchivePath() { return std::exchange(archive_path_, std::nullopt); }

}  // namespace tessaly
