#include "conversion/warm_converter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <future>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>

namespace tessaly {
namespace {

using namespace std::chrono_literals;

// An engine that records its starts and quits, seen from every thread; its start may be
// held until the test lets it go, or until it is cut short.
class Engine : public DocumentConverter {
 public:
  bool Start() override {
    std::unique_lock lock(mutex_);
    if (alive_) return true;
    ++starts_;
    if (throw_on_start_) throw std::runtime_error("no temporary folder");
    start_threads_.insert(std::this_thread::get_id());
    starting_ = true;
    changed_.notify_all();
    changed_.wait(lock, [this] { return !hold_start_ || cut_short_; });
    starting_ = false;
    alive_ = can_start_ && !cut_short_;
    changed_.notify_all();
    return alive_;
  }
  ConverterStartFailure StartFailure() const override { return EngineMissing{"/no/engine"}; }
  std::optional<ConversionProblem> ConvertDocument(const std::filesystem::path& document,
                                                   const std::filesystem::path&) override {
    const std::lock_guard lock(mutex_);
    if (alive_) return std::nullopt;
    return ConversionProblem{ConversionReason::kHelperDied, document};
  }
  void Quit() override {
    const std::lock_guard lock(mutex_);
    ++quits_;
    alive_ = false;
    changed_.notify_all();
  }
  void CutShort() override {
    const std::lock_guard lock(mutex_);
    cut_short_ = true;
    changed_.notify_all();
  }

  void HoldStart(bool hold) { Set(hold_start_, hold); }
  void CanStart(bool can) { Set(can_start_, can); }
  void ThrowOnStart(bool throws) { Set(throw_on_start_, throws); }
  void Die() { Set(alive_, false); }
  int Starts() const { return Read(starts_); }
  int Quits() const { return Read(quits_); }
  bool CutShortCalled() const { return Read(cut_short_); }
  std::set<std::thread::id> StartThreads() const { return Read(start_threads_); }
  bool Starting() const { return Read(starting_); }

 private:
  template <typename Value>
  void Set(Value& member, Value value) {
    const std::lock_guard lock(mutex_);
    member = value;
    changed_.notify_all();
  }
  template <typename Value>
  Value Read(const Value& member) const {
    const std::lock_guard lock(mutex_);
    return member;
  }

  mutable std::mutex mutex_;
  std::condition_variable changed_;
  bool hold_start_ = false;
  bool can_start_ = true;
  bool throw_on_start_ = false;
  bool alive_ = false;
  bool starting_ = false;
  bool cut_short_ = false;
  int starts_ = 0;
  int quits_ = 0;
  std::set<std::thread::id> start_threads_;
};

// Waits until `state` holds; false after ten seconds.
bool Await(const std::function<bool()>& state) {
  for (auto waited = 0ms; waited < 10s; waited += 5ms) {
    if (state()) return true;
    std::this_thread::sleep_for(5ms);
  }
  return false;
}

bool AwaitReady(const WarmConverter& warm) {
  return Await([&] { return warm.Ready(); });
}

// What a run does with its converter: starts it, converts one document, hands it back.
bool RunOnce(DocumentConverter& converter) {
  if (!converter.Start()) return false;
  const bool converted = !converter.ConvertDocument("a.doc", "a.txt");
  converter.Quit();
  return converted;
}

TEST(WarmConverterTest, ARunUsesTheEngineWarmedBeforeAndLeavesItWarm) {
  Engine engine;
  {
    WarmConverter warm(engine);
    EXPECT_FALSE(warm.Ready());
    warm.Warm();
    ASSERT_TRUE(AwaitReady(warm));
    EXPECT_EQ(engine.Starts(), 1);

    EXPECT_TRUE(RunOnce(warm));
    EXPECT_TRUE(RunOnce(warm));
    warm.Warm();
    EXPECT_TRUE(warm.Ready());
    EXPECT_EQ(engine.Starts(), 1);
    EXPECT_EQ(engine.Quits(), 0);
    EXPECT_TRUE(warm.StartCost().has_value());
  }
  EXPECT_EQ(engine.Quits(), 1);
}

// The helper process ends with the thread that started it: a run's thread ends after
// the run, so every start, also the one a run waits for, is made on the converter's own.
TEST(WarmConverterTest, ARunWaitsForTheStartUnderWayOnTheConvertersOwnThread) {
  Engine engine;
  WarmConverter warm(engine);
  engine.HoldStart(true);
  warm.Warm();
  ASSERT_TRUE(Await([&] { return engine.Starting(); }));

  auto run = std::async(std::launch::async, [&] { return RunOnce(warm); });
  EXPECT_EQ(run.wait_for(50ms), std::future_status::timeout);
  engine.HoldStart(false);
  EXPECT_TRUE(run.get());

  EXPECT_EQ(engine.Starts(), 1);
  EXPECT_FALSE(engine.StartThreads().contains(std::this_thread::get_id()));
  EXPECT_EQ(engine.StartThreads().size(), std::size_t{1});
}

TEST(WarmConverterTest, AnEngineThatDiedIsStartedAfreshForTheRun) {
  Engine engine;
  WarmConverter warm(engine);
  warm.Warm();
  ASSERT_TRUE(AwaitReady(warm));
  engine.Die();

  EXPECT_TRUE(RunOnce(warm));
  EXPECT_EQ(engine.Starts(), 2);
  EXPECT_EQ(engine.StartThreads().size(), std::size_t{1});
}

// Never warmed (the window had nothing listed), the converter starts as a run asks.
TEST(WarmConverterTest, ARunWithoutWarmingStartsTheEngineItself) {
  Engine engine;
  WarmConverter warm(engine);
  EXPECT_TRUE(RunOnce(warm));
  EXPECT_EQ(engine.Starts(), 1);
  EXPECT_TRUE(warm.Ready());
}

// A failed start in the background is not repeated there at every listing; the run
// tries once more, and says why when it fails too.
TEST(WarmConverterTest, AFailedWarmStartIsLeftToTheRun) {
  Engine engine;
  WarmConverter warm(engine);
  engine.CanStart(false);
  warm.Warm();
  ASSERT_TRUE(Await([&] { return engine.Starts() == 1 && warm.Cold(); }));
  warm.Warm();
  std::this_thread::sleep_for(50ms);
  EXPECT_EQ(engine.Starts(), 1);

  EXPECT_FALSE(warm.Start());
  EXPECT_EQ(warm.StartFailure(), ConverterStartFailure(EngineMissing{"/no/engine"}));
  EXPECT_EQ(engine.Starts(), 2);
  engine.CanStart(true);
  EXPECT_TRUE(RunOnce(warm));
  EXPECT_EQ(engine.Starts(), 3);
}

// What a start threw reaches the run that asked for it, as a start on the run's own
// thread would; one in the background is a failed start.
TEST(WarmConverterTest, WhatAStartThrewReachesTheRun) {
  Engine engine;
  WarmConverter warm(engine);
  engine.ThrowOnStart(true);
  warm.Warm();
  ASSERT_TRUE(Await([&] { return engine.Starts() == 1 && warm.Cold(); }));
  EXPECT_THROW(warm.Start(), std::runtime_error);
  engine.ThrowOnStart(false);
  EXPECT_TRUE(RunOnce(warm));
}

TEST(WarmConverterTest, AnEngineNoRunWantedQuitsAfterTheIdleLimitAndStartsAgain) {
  Engine engine;
  WarmConverter warm(engine, 50ms);
  warm.Warm();
  ASSERT_TRUE(Await([&] { return engine.Quits() == 1; }));
  EXPECT_FALSE(warm.Ready());

  // Lent to a run, it stays however long the run takes.
  ASSERT_TRUE(warm.Start());
  std::this_thread::sleep_for(150ms);
  EXPECT_EQ(engine.Quits(), 1);
  warm.Quit();
  ASSERT_TRUE(Await([&] { return engine.Quits() == 2; }));
  EXPECT_EQ(engine.Starts(), 2);
}

TEST(WarmConverterTest, CoolingCutsAStartShortAndQuitsAWarmEngine) {
  Engine engine;
  {
    WarmConverter warm(engine);
    engine.HoldStart(true);
    warm.Warm();
    ASSERT_TRUE(Await([&] { return engine.Starting(); }));
    // Returns at once, the start still held: only cutting it short lets it end.
    warm.Cool();
    warm.Warm();
  }
  EXPECT_TRUE(engine.CutShortCalled());
  EXPECT_EQ(engine.Starts(), 1);
  EXPECT_EQ(engine.Quits(), 0);

  Engine warmed;
  {
    WarmConverter warm(warmed);
    warm.Warm();
    ASSERT_TRUE(AwaitReady(warm));
    warm.Cool();
    EXPECT_TRUE(Await([&] { return warmed.Quits() == 1; }));
    EXPECT_FALSE(warm.Start());
  }
  EXPECT_FALSE(warmed.CutShortCalled());
  EXPECT_EQ(warmed.Quits(), 1);
}

}  // namespace
}  // namespace tessaly
