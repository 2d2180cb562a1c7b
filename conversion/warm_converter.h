#pragma once
// A converter kept started between runs, for the window: its engine starts in the
// background as soon as there are documents to convert, so that the run finds it ready,
// and it quits once no run has wanted it for a while, or when the window closes. A run
// takes it as any converter: its Start waits, on the run's thread, for a start under
// way, and its Quit hands the engine back instead of ending it.
//
// Every start and quit of the engine happens on the one thread of this object: the
// helper process ends with the thread that started it, and this thread lives as long as
// the object. A helper that died meanwhile is started afresh when a run asks for it.

#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "conversion/document_converter.h"

namespace tessaly {

// How long an engine no run has wanted is kept: a clerk who corrects a document and
// runs again within this finds it ready; about 220 MB are held meanwhile.
inline constexpr std::chrono::minutes kWarmIdleLimit{10};

class WarmConverter : public DocumentConverter {
 public:
  // Keeps `engine` started; `engine` must outlive this.
  explicit WarmConverter(DocumentConverter& engine, std::chrono::steady_clock::duration idle_limit = kWarmIdleLimit);
  // Cools and waits for the engine to have quit.
  ~WarmConverter() override;
  WarmConverter(const WarmConverter&) = delete;
  WarmConverter& operator=(const WarmConverter&) = delete;

  // From any thread, at once: starts the engine in the background unless it is started,
  // starting, or lent to a run, and restarts the idle time. An engine whose start failed
  // is not tried again in the background: the next run tries and says why.
  void Warm();
  // From any thread, at once: no further warming; a start under way is cut short and the
  // engine quits in the background once no run holds it. For a window that closes.
  void Cool();
  // Whether the engine is started and waits for a run.
  bool Ready() const;
  // Whether no engine is started, starting or quitting.
  bool Cold() const;

  // For one run at a time, on the run's thread. Waits for the start under way, if any,
  // and makes sure the engine runs: at once when it is warm, afresh when it died or was
  // never started. False once cooled: the window closes. Throws what the engine's
  // start threw.
  bool Start() override;
  ConverterStartFailure StartFailure() const override { return engine_.StartFailure(); }
  std::optional<ConversionProblem> ConvertDocument(const std::filesystem::path& document_path,
                                                   const std::filesystem::path& text_path) override {
    return engine_.ConvertDocument(document_path, text_path);
  }
  // The run is done with the engine: it stays started for the next run.
  void Quit() override;
  std::optional<std::string> TextVersion() const override { return engine_.TextVersion(); }
  std::vector<ConverterNotice> TakeNotices() override { return engine_.TakeNotices(); }
  std::optional<std::chrono::steady_clock::duration> StartCost() const override;

 private:
  using Clock = std::chrono::steady_clock;

  void Serve();
  bool StartWanted() const;
  bool IdleTooLong() const { return started_ && !lent_ && Clock::now() >= idle_since_ + idle_limit_; }
  void StartEngine(std::unique_lock<std::mutex>& lock);
  void QuitEngine(std::unique_lock<std::mutex>& lock);

  DocumentConverter& engine_;
  const Clock::duration idle_limit_;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  bool warm_wanted_ = false;  // a start in the background was asked for
  bool run_wants_ = false;    // a run waits for the engine
  bool lent_ = false;         // a run holds the engine
  bool starting_ = false;     // the thread starts the engine
  bool busy_ = false;         // the thread starts or quits the engine
  bool started_ = false;      // the engine's last start succeeded and it has not quit since
  bool warm_failed_ = false;  // the last start in the background failed
  bool cooling_ = false;
  Clock::time_point idle_since_;
  Clock::duration start_cost_{};
  std::exception_ptr start_thrown_;  // what the engine's start for the run threw
  std::thread thread_;
};

}  // namespace tessaly
