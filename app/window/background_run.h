#pragma once
// A processing run on a thread of its own, so that the window keeps painting and answers
// its Cancel button while the office engine starts and converts. What the run shows
// reaches the window's user interface queued, in order, on the window's thread; at each
// box or dialog the run waits, as it always has, until the user has answered it there.

#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include <QObject>

#include "presentation/user_interface.h"
#include "workflow/processing_run.h"

namespace tessaly {

// The run's side of the window's user interface: every call is carried out on the
// thread of `context`, the window's.
class QueuedUi : public UserInterface {
 public:
  QueuedUi(UserInterface& target, QObject& context) : target_(target), context_(context) {}

  // From any thread: the run no longer waits for answers, each box left counts as
  // answered No and each dialog as cancelled, and none is shown any more.
  void Abandon() { abandoned_ = true; }

  void ClearLines() override;
  void AddLine(const std::string& line) override;
  void ReplaceLine(std::size_t index, const std::string& line) override;
  bool ShowMessage(MessageKind kind, const std::string& text) override;
  void ShowProgressText(const std::string& text) override;
  void ShowProgress(int step, int total) override;
  void ResetProgress() override;
  void ShowRunStatus(const std::string& text) override;
  void ShowDocumentCount(const std::string& text) override;
  void ShowWorkspaceState(WorkspaceState state) override;
  void OfferFindings() override;
  void DrawAttentionToLines() override;
  std::optional<std::filesystem::path> AskArchivePath() override;
  void DocumentShown(const DocumentReport& document) override;

 private:
  template <typename Call>
  void Post(Call call);
  template <typename Answer, typename Call>
  Answer Ask(Call call, Answer unanswered);

  UserInterface& target_;
  QObject& context_;
  std::atomic<bool> abandoned_ = false;
};

// How a background run ended: its report, or the text of an error it threw.
struct RunEnd {
  RunReport report;
  std::optional<std::string> error;
};

class BackgroundRun {
 public:
  // Starts the run at once; `ended` is called on the thread of `context` once it is over.
  BackgroundRun(Workspace& workspace, DocumentConverter& converter, const ConversionWorkers& workers,
                const TextCacheSetting& text_cache, UserInterface& ui, QObject& context,
                std::function<void(RunEnd)> ended);
  // Abandons the run's questions and waits for the run, which must have been asked to stop
  // unless it has ended.
  ~BackgroundRun();
  BackgroundRun(const BackgroundRun&) = delete;
  BackgroundRun& operator=(const BackgroundRun&) = delete;

 private:
  QueuedUi ui_;
  std::thread thread_;
};

}  // namespace tessaly
