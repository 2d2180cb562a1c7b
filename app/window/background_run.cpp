/*
 * Runs the processing job on its own thread and carries its user interface calls to the window's
 * thread through Qt's event queue. Calls without an answer are posted and return at once;
 * questions are posted too, and the run then waits on a promise. Because both use the same queue,
 * a box opens after the lines posted before it, and the end of the run arrives last.
 */
#include "app/window/background_run.h"

#include <chrono>
#include <exception>
#include <future>
#include <memory>
#include <utility>

#include "presentation/shown_jobs.h"

namespace tessaly {

template <typename Call>
void QueuedUi::Post(Call call) {
  // The call runs later, on the thread of context_, so texts must be captured by value: the
  // caller's string may be gone by then.
  QMetaObject::invokeMethod(&context_, std::move(call), Qt::QueuedConnection);
}

// Waits in short steps, so that a window that gives up on the run never leaves it waiting
// for an answer that will not come.
template <typename Answer, typename Call>
Answer QueuedUi::Ask(Call call, Answer unanswered) {
  if (abandoned_) return unanswered;
  // Shared by the waiting run and the queued call, because the run may give up first and leave the
  // promise to the call.
  auto answer = std::make_shared<std::promise<Answer>>();
  std::future<Answer> answered = answer->get_future();
  // The flag is read again on the window's thread, so a question queued before Abandon opens no
  // box after it.
  Post([this, answer, call = std::move(call), unanswered] { answer->set_value(abandoned_ ? unanswered : call()); });
  while (answered.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready) {
    if (abandoned_) return unanswered;
  }
  unanswered = answered.get();
  return unanswered;
}

void QueuedUi::ClearLines() {
  Post([this] { target_.ClearLines(); });
}

void QueuedUi::AddLine(const std::string& line) {
  Post([this, line] { target_.AddLine(line); });
}

void QueuedUi::ReplaceLine(std::size_t index, const std::string& line) {
  Post([this, index, line] { target_.ReplaceLine(index, line); });
}

bool QueuedUi::ShowMessage(MessageKind kind, const std::string& text) {
  return Ask([this, kind, text] { return target_.ShowMessage(kind, text); }, false);
}

void QueuedUi::ShowProgressText(const std::string& text) {
  Post([this, text] { target_.ShowProgressText(text); });
}

void QueuedUi::ShowProgress(int step, int total) {
  Post([this, step, total] { target_.ShowProgress(step, total); });
}

void QueuedUi::ResetProgress() {
  Post([this] { target_.ResetProgress(); });
}

void QueuedUi::ShowRunStatus(const std::string& text) {
  Post([this, text] { target_.ShowRunStatus(text); });
}

void QueuedUi::ShowDocumentCount(const std::string& text) {
  Post([this, text] { target_.ShowDocumentCount(text); });
}

void QueuedUi::ShowWorkspaceState(WorkspaceState state) {
  Post([this, state] { target_.ShowWorkspaceState(state); });
}

void QueuedUi::OfferFindings() {
  Post([this] { target_.OfferFindings(); });
}

void QueuedUi::DrawAttentionToLines() {
  Post([this] { target_.DrawAttentionToLines(); });
}

// Carried as a flag and a path: g++ 12 takes an optional string moved through the wait
// for a maybe-uninitialized one.
std::optional<std::filesystem::path> QueuedUi::AskArchivePath() {
  const auto [chosen, path] = Ask(
      [this] {
        const auto asked = target_.AskArchivePath();
        return std::pair(asked.has_value(), asked.value_or(std::filesystem::path()));
      },
      std::pair(false, std::filesystem::path()));
  if (!chosen) return std::nullopt;
  return path;
}

void QueuedUi::DocumentShown(const DocumentReport& document) {
  Post([this, document] { target_.DocumentShown(document); });
}

BackgroundRun::BackgroundRun(Workspace& workspace, DocumentConverter& converter, const ConversionWorkers& workers,
                             const TextCacheSetting& text_cache, UserInterface& ui, QObject& context,
                             std::function<void(RunEnd)> ended)
    : ui_(ui, context) {
  // Workers and cache setting are copied into the thread; workspace, converter and context are
  // references and must outlive it.
  thread_ = std::thread([this, &workspace, &converter, workers, text_cache, &context, ended = std::move(ended)] {
    RunEnd end;
    // An exception leaving a thread's function would end the program, so its text travels back in
    // end.
    try {
      end.report = RunShown(workspace, converter, ui_, workers, text_cache);
    } catch (const std::exception& error) {
      end.error = error.what();
    }
    auto report_end = [ended, end = std::move(end)] { ended(end); };
    QMetaObject::invokeMethod(&context, std::move(report_end), Qt::QueuedConnection);
  });
}

BackgroundRun::~BackgroundRun() {
  // Before the join: the run could be waiting for an answer from the very thread that blocks in
  // join.
  ui_.Abandon();
  thread_.join();
}

}  // namespace tessaly
