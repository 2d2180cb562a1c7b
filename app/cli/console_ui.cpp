/*
 * Collects information lines until they are asked for, but writes messages to the error stream as
 * they come. The progress bar shares that stream, so it is taken off the line before a message is
 * written. Questions and the archive dialog are answered from values set beforehand, without
 * reading any input.
 */
#include "app/cli/console_ui.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <stdexcept>
#include <utility>

#include "presentation/shell_text.h"

namespace tessaly {
namespace {

const char* KindName(MessageKind kind) {
  switch (kind) {
    case MessageKind::kError:
      return "Error";
    case MessageKind::kInformation:
      return "Information";
    case MessageKind::kQuestion:
      return "Question";
    case MessageKind::kPlain:
      return "Message";
  }
  return "Message";
}

// A message box text on one line: its line breaks become blanks.
std::string OneLine(const std::string& gbk) {
  std::string text = Utf8Text(gbk);
  std::replace(text.begin(), text.end(), '\r', ' ');
  std::replace(text.begin(), text.end(), '\n', ' ');
  return text;
}

}  // namespace

ConsoleUi::ConsoleUi(std::ostream& out, std::ostream& err, ConsoleOptions options)
    : out_(out), err_(err), quiet_(options.quiet) {
  // Without a bar the progress methods do nothing. The terminal width is read once, here.
  if (options.progress && !options.quiet) progress_.emplace(err, cli::TerminalColumns(STDERR_FILENO));
}

void ConsoleUi::PrintInformation(std::size_t first) const {
  for (std::size_t i = first; i < information_.size(); ++i) out_ << Utf8Text(information_[i]) << '\n';
  out_.flush();
}

void ConsoleUi::EndProgress() {
  // Hidden first, because once the bar is gone nothing is left to erase its line.
  if (progress_) progress_->Hide();
  progress_.reset();
}

void ConsoleUi::ClearLines() { information_.clear(); }

void ConsoleUi::AddLine(const std::string& line) { information_.push_back(line); }

void ConsoleUi::ReplaceLine(std::size_t index, const std::string& line) {
  // An index beyond the list is ignored.
  if (index < information_.size()) information_[index] = line;
}

bool ConsoleUi::ShowMessage(MessageKind kind, const std::string& text) {
  // Only a question can yield true; other kinds return false whatever answer was set.
  const bool yes = kind == MessageKind::kQuestion && answer_yes_;
  // Recorded before the quiet test, so the JSON report also lists messages that were not printed.
  messages_.push_back({kind, text});
  if (quiet_ && kind != MessageKind::kError) return yes;
  if (progress_) progress_->Hide();
  err_ << KindName(kind) << ": " << OneLine(text);
  if (kind == MessageKind::kQuestion) err_ << " [" << (yes ? "Yes" : "No") << "]";
  err_ << '\n';
  return yes;
}

void ConsoleUi::ShowProgressText(const std::string& text) {
  if (progress_) progress_->SetLabel(text);
}

void ConsoleUi::ShowProgress(int step, int total) {
  if (!progress_) return;
  // The total starts at -1, so a first total of 0 or more reaches the bar. It is set before the
  // step because the bar clamps the step to its maximum.
  if (total != progress_total_) progress_->SetMaximum(progress_total_ = total);
  progress_->SetProgress(step);
}

void ConsoleUi::ResetProgress() {
  if (progress_) progress_->SetProgress(0);
}

// The command line cannot show the dialog again: the path is given once, then cancelled.
std::optional<std::filesystem::path> ConsoleUi::AskArchivePath() { return std::exchange(archive_path_, std::nullopt); }

}  // namespace tessaly
