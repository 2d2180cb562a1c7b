#include "conversion/warm_converter.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "text/interruption.h"

namespace tessaly {

WarmConverter::WarmConverter(DocumentConverter& engine, Clock::duration idle_limit)
    : engine_(engine), idle_limit_(idle_limit), thread_([this] { Serve(); }) {}

WarmConverter::~WarmConverter() {
  Cool();
  thread_.join();
}

void WarmConverter::Warm() {
  {
    const std::lock_guard lock(mutex_);
    if (cooling_) return;
    idle_since_ = Clock::now();
    warm_wanted_ = !warm_failed_;
  }
  changed_.notify_all();
}

void WarmConverter::Cool() {
  {
    const std::lock_guard lock(mutex_);
    cooling_ = true;
    // Cut short, as the engine is no longer wanted; never a run's: a window closes only
    // once its run has ended.
    if (starting_ && !run_wants_) engine_.CutShort();
  }
  changed_.notify_all();
}

bool WarmConverter::Ready() const {
  const std::lock_guard lock(mutex_);
  return started_ && !lent_ && !busy_;
}

bool WarmConverter::Cold() const {
  const std::lock_guard lock(mutex_);
  return !started_ && !busy_;
}

bool WarmConverter::Start() {
  std::unique_lock lock(mutex_);
  if (cooling_) return false;
  lent_ = true;
  run_wants_ = true;
  changed_.notify_all();
  changed_.wait(lock, [this] { return !run_wants_; });
  // A run whose start failed holds nothing: it never hands the engine back.
  lent_ = started_;
  if (auto thrown = std::exchange(start_thrown_, nullptr)) std::rethrow_exception(thrown);
  return started_;
}

void WarmConverter::Quit() {
  {
    const std::lock_guard lock(mutex_);
    lent_ = false;
    idle_since_ = Clock::now();
  }
  changed_.notify_all();
}

std::optional<std::chrono::steady_clock::duration> WarmConverter::StartCost() const {
  const std::lock_guard lock(mutex_);
  return start_cost_;
}

// The thread that starts and quits the engine, for as long as this object lives.
void WarmConverter::Serve() {
  std::unique_lock lock(mutex_);
  while (!cooling_ || run_wants_ || lent_) {
    if (StartWanted()) {
      StartEngine(lock);
    } else if (IdleTooLong()) {
      QuitEngine(lock);
    } else if (started_ && !lent_) {
      changed_.wait_until(lock, idle_since_ + idle_limit_);
    } else {
      changed_.wait(lock);
    }
  }
  if (started_) QuitEngine(lock);
}

bool WarmConverter::StartWanted() const {
  // A run asks even when the engine is started: its start is nothing then, unless the
  // helper died.
  return run_wants_ || (warm_wanted_ && !started_ && !lent_ && !cooling_);
}

void WarmConverter::StartEngine(std::unique_lock<std::mutex>& lock) {
  const bool for_run = run_wants_;
  const bool was_started = started_;
  starting_ = busy_ = true;
  lock.unlock();
  const auto began = Clock::now();
  bool started = false;
  std::exception_ptr thrown;
  try {
    started = engine_.Start();
  } catch (...) {
    // Such as a temporary folder that cannot be made: the run says what it was.
    thrown = std::current_exception();
  }
  const auto took = Clock::now() - began;
  lock.lock();
  if (for_run) start_thrown_ = thrown;
  starting_ = busy_ = false;
  started_ = started;
  // What the running engine's start took: a later start of a live one costs nothing.
  start_cost_ = !started ? Clock::duration{} : was_started ? std::max(start_cost_, took) : took;
  // A start a cancelled run cut short says nothing of the next one.
  if (!for_run) warm_failed_ = !started && !Interrupted();
  if (started) warm_failed_ = false;
  warm_wanted_ = false;
  if (for_run) run_wants_ = false;
  idle_since_ = Clock::now();
  changed_.notify_all();
}

void WarmConverter::QuitEngine(std::unique_lock<std::mutex>& lock) {
  busy_ = true;
  lock.unlock();
  engine_.Quit();
  lock.lock();
  busy_ = false;
  started_ = false;
  changed_.notify_all();
}

}  // namespace tessaly
