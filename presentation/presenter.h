#pragma once
// Shows a run's and packing's events on a user interface, as the window's information
// list, boxes, progress and status bar have always shown them. Both shells use it; the
// questions go to the user interface, which answers them its own way.

#include <string>
#include <vector>

#include "presentation/user_interface.h"
#include "workflow/run_observer.h"

namespace tessaly {

class Presenter : public RunObserver {
 public:
  explicit Presenter(UserInterface& ui) : ui_(ui) {}

  void DocumentsRefused(const std::vector<RefusedDocument>& refused) override;
  void StageReached(RunStage stage) override;
  void Progress(int step, int total) override;
  void ConverterNotices(const std::vector<ConverterNotice>& notices) override;
  void TextCacheSetAside(const TextCacheNotice& notice) override;
  void DocumentStarted(const std::filesystem::path& path) override;
  void DocumentDone(const DocumentReport& document) override;
  void Summarised(const RunReport& report) override;
  bool PackNow() override;
  void Ended(const RunReport& report) override;

  std::optional<std::filesystem::path> ArchivePath() override { return ui_.AskArchivePath(); }
  void ArchivePathRefused(const Failure& refusal) override;
  void PackEnded(const PackReport& report) override;

 private:
  void SummariseFailure(const RunReport& report);
  void SummariseSuccess();
  struct RunEndShown;  // shows each way a run ends
  void EndStopped(const RunReport& report, const Failure& failure);
  void EndUnfinished(const RunReport& report, const std::string& line);
  void PackNotDone(PackOutcome outcome, const Failure& failure);
  void AddNoticeLines(const std::vector<std::string>& lines);

  UserInterface& ui_;
  bool first_notices_ = true;  // no document started yet: the summary will replace the first line
};

}  // namespace tessaly
