#pragma once
// The command line's face: the information list is kept and printed at the end in
// UTF-8; message boxes go to standard error at once, one line each; a run's progress
// is drawn on standard error when that is a terminal.

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "app/cli/progress_bar.h"
#include "presentation/user_interface.h"

namespace tessaly {

struct ConsoleOptions {
  // Draw a progress bar with the current document (standard error is a terminal).
  bool progress = false;
  // Print error boxes only.
  bool quiet = false;
};

struct ConsoleMessage {
  MessageKind kind;
  std::string text;  // code page 936
};

class ConsoleUi : public UserInterface {
 public:
  ConsoleUi(std::ostream& out, std::ostream& err, ConsoleOptions options = {});

  // How the run's closing question and the archive dialog are answered.
  void AnswerQuestionsWith(bool yes) { answer_yes_ = yes; }
  void AnswerArchivePathWith(std::optional<std::filesystem::path> path) { archive_path_ = std::move(path); }

  const std::vector<std::string>& Information() const { return information_; }
  const std::vector<ConsoleMessage>& Messages() const { return messages_; }
  // Prints the information list from line `first` on, one UTF-8 line each.
  void PrintInformation(std::size_t first = 0) const;
  // Takes the progress bar off the terminal for good.
  void EndProgress();

  void ClearLines() override;
  void AddLine(const std::string& line) override;
  void ReplaceLine(std::size_t index, const std::string& line) override;
  bool ShowMessage(MessageKind kind, const std::string& text) override;
  void ShowProgressText(const std::string& text) override;
  void ShowProgress(int step, int total) override;
  void ResetProgress() override;
  std::optional<std::filesystem::path> AskArchivePath() override;

 private:
  std::ostream& out_;
  std::ostream& err_;
  bool quiet_;
  std::optional<cli::ProgressBar> progress_;
  int progress_total_ = -1;  // the total the progress bar counts to
  bool answer_yes_ = false;
  std::optional<std::filesystem::path> archive_path_;
  std::vector<std::string> information_;
  std::vector<ConsoleMessage> messages_;
};

}  // namespace tessaly
