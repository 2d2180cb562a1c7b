#pragma once
// The command line's face: the information list is kept and printed at the end in
// UTF-8; message boxes go to standard error at once, one line each.

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "workflow/user_interface.h"

namespace tessaly {

class ConsoleUi : public UserInterface {
 public:
  ConsoleUi(std::ostream& out, std::ostream& err, bool show_progress = false);

  // How the run's closing question and the archive dialog are answered.
  void AnswerQuestionsWith(bool yes) { answer_yes_ = yes; }
  void AnswerArchivePathWith(std::optional<std::string> path) { archive_path_ = std::move(path); }

  const std::vector<std::string>& Information() const { return information_; }
  // Prints the information list from line `first` on, one UTF-8 line each.
  void PrintInformation(std::size_t first = 0) const;

  void ClearInformation() override;
  void AddInformation(const std::string& line) override;
  void ReplaceInformation(std::size_t index, const std::string& line) override;
  bool ShowMessage(MessageKind kind, const std::string& text) override;
  void SetProgressLabel(const std::string& text) override;
  void SetStatusPanel(StatusPanel panel, const std::string& text) override;
  void SetGaugeMax(int max_value) override;
  void SetGaugeProgress(int progress) override;
  void ShowInformationTab() override;
  std::optional<std::string> AskArchivePath() override;

 private:
  std::ostream& out_;
  std::ostream& err_;
  bool show_progress_;
  bool answer_yes_ = false;
  std::optional<std::string> archive_path_;
  std::vector<std::string> information_;
  int gauge_max_ = 100;
};

}  // namespace tessaly
