#include "conversion/conversion_queue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <stdexcept>

#include "tests/support/temp_dir.h"

namespace tessaly {
namespace {

namespace fs = std::filesystem;
using test::ReadFileBytes;
using test::TempDir;

// What the stand-in converters of one queue did, seen from every thread.
struct Log {
  std::mutex mutex;
  std::condition_variable changed;
  std::multiset<std::string> converted;
  std::map<std::string, int> converted_by;
  int starts = 0;  // of the further converters
  int quits = 0;
  bool starting = false;
  bool cut_short = false;

  void Converted(const std::string& document, int converter) {
    const std::lock_guard lock(mutex);
    converted.insert(document);
    converted_by[document] = converter;
    changed.notify_all();
  }
  // Waits until what the converters did makes `done` true; false when that takes ten
  // seconds, as it would for ever if the converters did not work side by side.
  bool Await(const std::function<bool()>& done) {
    std::unique_lock lock(mutex);
    return changed.wait_for(lock, std::chrono::seconds(10), done);
  }
  bool AwaitConverted(const std::vector<std::string>& documents) {
    return Await([&] {
      return std::ranges::all_of(documents, [&](const std::string& document) { return converted.contains(document); });
    });
  }
  // Sets one of the flags above.
  void Note(bool& what) {
    const std::lock_guard lock(mutex);
    what = true;
    changed.notify_all();
  }
};

enum class Starting { kStarts, kFails, kHangsUntilCut };

// Writes the document's name as its template text. "fail…" fails, "throw…" cannot write,
// and "wait…" waits for "after-wait…" before it goes on.
class StandIn : public DocumentConverter {
 public:
  StandIn(Log& log, int id, Starting starting = Starting::kStarts, std::vector<ConverterNotice> notices = {})
      : log_(log), id_(id), starting_(starting), notices_(std::move(notices)) {}

  bool Start() override {
    if (starting_ == Starting::kHangsUntilCut) {
      log_.Note(log_.starting);
      return !log_.Await([this] { return log_.cut_short; });
    }
    if (starting_ != Starting::kStarts) return false;
    if (id_ != 0) {
      const std::lock_guard lock(log_.mutex);
      ++log_.starts;
      log_.changed.notify_all();
    }
    return true;
  }
  ConverterStartFailure StartFailure() const override { return EngineMissing{"/nowhere"}; }
  std::optional<ConversionProblem> ConvertDocument(const fs::path& path, const fs::path& text) override {
    const std::string document = path.string();
    if (document.starts_with("wait") && !log_.AwaitConverted({"after-" + document})) {
      return ConversionProblem{ConversionReason::kTimeout, document};
    }
    log_.Converted(document, id_);
    if (document.starts_with("fail")) return ConversionProblem{ConversionReason::kNotWordDocument, document};
    if (document.starts_with("throw")) {
      throw fs::filesystem_error("cannot write", text, std::make_error_code(std::errc::no_space_on_device));
    }
    std::ofstream(text) << document;
    return std::nullopt;
  }
  void Quit() override {
    const std::lock_guard lock(log_.mutex);
    ++log_.quits;
  }
  void CutShort() override { log_.Note(log_.cut_short); }
  std::vector<ConverterNotice> TakeNotices() override { return std::exchange(notices_, {}); }

 private:
  Log& log_;
  int id_;
  Starting starting_;
  std::vector<ConverterNotice> notices_;
};

class ConversionQueueTest : public ::testing::Test {
 protected:
  // `count` converters in all; the further ones numbered from 1.
  ConversionWorkers Workers(std::size_t count, Starting starting = Starting::kStarts,
                            const std::vector<ConverterNotice>& notices = {}) {
    return {count, [this, starting, notices] { return std::make_unique<StandIn>(log_, ++made_, starting, notices); }};
  }
  std::vector<ConversionJob> Jobs(const std::vector<std::string>& documents) {
    std::vector<ConversionJob> jobs;
    jobs.reserve(documents.size());
    for (const auto& document : documents) jobs.push_back({document, dir_.Path() / (document + ".txt")});
    return jobs;
  }

  TempDir dir_;
  Log log_;
  StandIn first_{log_, 0};
  std::atomic<int> made_ = 0;  // counted on the workers' threads
};

// The first document waits until the others are done, so the converters must work side
// by side; the results still come in list order, each with its own text.
TEST_F(ConversionQueueTest, ResultsComeInListOrderWhileConvertersWorkSideBySide) {
  const std::vector<std::string> documents{"wait-a", "b", "c", "after-wait-a", "d"};
  ConversionQueue queue(first_, Workers(3));
  queue.StartFurther();
  const auto jobs = Jobs(documents);
  queue.Plan(jobs);
  for (const auto& job : jobs) {
    SCOPED_TRACE(job.document_path);
    EXPECT_EQ(queue.TakeNext().error, std::nullopt);
    EXPECT_EQ(ReadFileBytes(job.text_path), job.document_path);
  }
  queue.Stop();
  EXPECT_EQ(log_.converted, std::multiset<std::string>(documents.begin(), documents.end()));
  // Every further converter that started (two are enough here), and not the first: that
  // is its owner's to quit.
  EXPECT_EQ(log_.quits, log_.starts);
}

// A failed conversion, and a template text that cannot be written, are their document's
// result, given at its turn; the documents after them are not held up.
TEST_F(ConversionQueueTest, AFailureOrAWriteProblemStaysWithItsDocument) {
  ConversionQueue queue(first_, Workers(2));
  queue.StartFurther();
  queue.Plan(Jobs({"a", "fail-b", "throw-c", "d"}));
  EXPECT_EQ(queue.TakeNext().error, std::nullopt);
  EXPECT_EQ(queue.TakeNext().error, (ConversionProblem{ConversionReason::kNotWordDocument, "fail-b"}));
  EXPECT_THROW(queue.TakeNext(), fs::filesystem_error);
  EXPECT_EQ(queue.TakeNext().error, std::nullopt);
}

// Further converters that do not start, or cannot even be made, only mean fewer at work.
TEST_F(ConversionQueueTest, WithoutFurtherConvertersTheFirstDoesEveryJob) {
  const ConversionWorkers cannot_be_made{
      3, []() -> std::unique_ptr<DocumentConverter> { throw std::runtime_error("no temporary folder"); }};
  for (const auto& workers : {Workers(3, Starting::kFails), cannot_be_made, ConversionWorkers{}}) {
    log_.converted_by.clear();
    ConversionQueue queue(first_, workers);
    queue.StartFurther();
    queue.Plan(Jobs({"a", "b", "c"}));
    for (int taken = 0; taken < 3; ++taken) EXPECT_EQ(queue.TakeNext().error, std::nullopt);
    queue.Stop();
    EXPECT_EQ(log_.converted_by, (std::map<std::string, int>{{"a", 0}, {"b", 0}, {"c", 0}}));
  }
  EXPECT_EQ(log_.quits, 0);
}

// A further converter starts only when the jobs left would keep the first one busy for
// longer than its start took: never after a start of an hour, and after the first
// document once the first converter started in a nanosecond.
TEST_F(ConversionQueueTest, FurtherConvertersStartOnlyWhenTheJobsLeftOutlastAStart) {
  for (const auto first_start : {std::chrono::steady_clock::duration(std::chrono::hours(1)),
                                 std::chrono::steady_clock::duration(std::chrono::nanoseconds(1))}) {
    made_ = 0;
    ConversionQueue queue(first_, Workers(2));
    queue.Plan(Jobs({"a", "b", "c"}));
    queue.StartFurther(first_start);
    EXPECT_EQ(made_, 0);
    for (int taken = 0; taken < 3; ++taken) EXPECT_EQ(queue.TakeNext().error, std::nullopt);
    queue.Stop();
    EXPECT_EQ(made_, first_start == std::chrono::hours(1) ? 0 : 1);
  }
}

// A run that ends before its jobs are planned (its first converter did not start) or
// before they are done still quits every further converter that started.
TEST_F(ConversionQueueTest, StoppingQuitsTheFurtherConvertersWhetherOrNotJobsWerePlanned) {
  {
    ConversionQueue queue(first_, Workers(3));
    queue.StartFurther();
    ASSERT_TRUE(log_.Await([this] { return log_.starts == 2; }));
  }
  EXPECT_EQ(log_.quits, 2);
  {
    ConversionQueue queue(first_, Workers(2));
    queue.StartFurther();
    ASSERT_TRUE(log_.Await([this] { return log_.starts == 3; }));
    queue.Plan(Jobs({"a", "b", "c", "d"}));
    EXPECT_EQ(queue.TakeNext().error, std::nullopt);
  }
  EXPECT_EQ(log_.quits, 3);
}

// A further converter still starting when every result is taken (the first one did all
// the jobs) is cut short, not waited for.
TEST_F(ConversionQueueTest, StoppingCutsShortAFurtherConverterStillStarting) {
  {
    ConversionQueue queue(first_, Workers(2, Starting::kHangsUntilCut));
    queue.StartFurther();
    ASSERT_TRUE(log_.Await([this] { return log_.starting; }));
    queue.Plan(Jobs({"a", "b"}));
    for (int taken = 0; taken < 2; ++taken) EXPECT_EQ(queue.TakeNext().error, std::nullopt);
  }
  EXPECT_TRUE(log_.cut_short);
  EXPECT_EQ(log_.converted_by, (std::map<std::string, int>{{"a", 0}, {"b", 0}}));
  EXPECT_EQ(log_.quits, 0);
}

// Each converter may say the same of its start (a profile folder it refused): the run
// hears it once, where the first converter says it, and a new notice with the first
// document of the converter that gave it.
TEST_F(ConversionQueueTest, ANoticeIsGivenOnce) {
  const ConverterNotice folder = ProfileRefused{"/c/profile", FolderFault::kOtherOwner, {}};
  const ConverterNotice sibling = ProfileRefused{"/c/profile-2", FolderFault::kOtherOwner, {}};
  StandIn first(log_, 0, Starting::kStarts, {folder});
  ConversionQueue queue(first, Workers(3, Starting::kStarts, {folder, sibling}));
  queue.StartFurther();
  EXPECT_EQ(queue.TakeStartNotices(), std::vector<ConverterNotice>{folder});
  queue.Plan(Jobs({"wait-a", "b", "after-wait-a"}));
  std::vector<ConverterNotice> notices;
  for (int taken = 0; taken < 3; ++taken) {
    for (auto& notice : queue.TakeNext().notices) notices.push_back(std::move(notice));
  }
  EXPECT_EQ(notices, std::vector<ConverterNotice>{sibling});
}

}  // namespace
}  // namespace tessaly
