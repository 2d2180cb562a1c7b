#pragma once
// Converts a run's documents on several converters at once (one helper process each)
// while the run takes the results strictly in list order, so that everything it reports
// and writes is the same as with one converter. An engine start costs as much as many
// documents, so the further converters start only once the run's first one is ready, and
// only when the documents left would keep it busy for longer than it took to start. One
// that does not start only means fewer at work.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "conversion/document_converter.h"

namespace tessaly {

// The most converters a run keeps busy: each holds an office engine in memory, and more
// than four rarely pay on a desktop.
inline constexpr std::size_t kMostConversionJobs = 4;

// As many converters as the machine has cores, at most kMostConversionJobs.
std::size_t DefaultConversionJobs();

// How many converters a run keeps busy, its first one included, and how to make the others.
struct ConversionWorkers {
  std::size_t count = 1;
  std::function<std::unique_ptr<DocumentConverter>()> make;
};

struct ConversionJob {
  std::filesystem::path document_path;
  std::filesystem::path text_path;
};

struct Conversion {
  std::optional<ConversionProblem> error;  // as DocumentConverter::ConvertDocument returns it
  // What the converter that did the job had to say since its last job (or its start),
  // without what another converter of this queue has said already.
  std::vector<ConverterNotice> notices;
};

class ConversionQueue {
 public:
  // `first` is the run's converter: the run starts and quits it, and the queue converts
  // with it only on the caller's thread, in TakeNext.
  ConversionQueue(DocumentConverter& first, ConversionWorkers workers);
  // Stops as Stop does.
  ~ConversionQueue();
  ConversionQueue(const ConversionQueue&) = delete;
  ConversionQueue& operator=(const ConversionQueue&) = delete;

  // Lets the further converters start, each on a thread of its own, as soon as they pay
  // (at once for a start that took no time). `first_start` is how long the first
  // converter took to start.
  void StartFurther(std::chrono::steady_clock::duration first_start = {});
  // The first converter's notices of its start (they are also what a further converter
  // would repeat).
  std::vector<ConverterNotice> TakeStartNotices();
  // The jobs in the order their results are taken; given once.
  void Plan(std::vector<ConversionJob> jobs);
  // The next job's result, in the order planned: converts with the first converter
  // while it waits. Throws what ConvertDocument threw for that job.
  Conversion TakeNext();
  // No further job is begun; cuts short what the further converters are doing, waits
  // for them and quits them.
  void Stop();

 private:
  struct Outcome {
    Conversion conversion;
    std::exception_ptr thrown;
  };

  void StartFurtherIfTheyPay();
  void Work();
  bool Enlist(DocumentConverter& converter);
  void Dismiss(DocumentConverter& converter);
  void Serve(DocumentConverter& converter, std::vector<ConverterNotice> start_notices);
  std::optional<std::size_t> ClaimNext();
  Outcome Convert(DocumentConverter& converter, std::size_t job, std::vector<ConverterNotice> notices);
  std::vector<ConverterNotice> Unsaid(std::vector<ConverterNotice> notices);

  DocumentConverter& first_;
  ConversionWorkers workers_;
  std::mutex mutex_;
  std::condition_variable changed_;
  bool planned_ = false;
  bool stopping_ = false;
  std::vector<ConversionJob> jobs_;
  std::vector<std::optional<Outcome>> outcomes_;
  std::size_t next_to_claim_ = 0;
  std::size_t next_to_take_ = 0;
  std::vector<ConverterNotice> said_;
  std::vector<DocumentConverter*> further_;  // made and not yet quitting
  std::vector<std::thread> threads_;
  bool further_allowed_ = false;
  std::chrono::steady_clock::duration start_cost_{};
  // The first converter's conversions so far, to foresee the time the jobs left take.
  std::chrono::steady_clock::duration first_busy_{};
  std::size_t first_converted_ = 0;
};

// The jobs of a queue while this lives: the queue stops when it goes, so that no
// conversion outlives the folder its template text is written to.
class PlannedConversions {
 public:
  PlannedConversions(ConversionQueue& queue, std::vector<ConversionJob> jobs) : queue_(queue) {
    queue_.Plan(std::move(jobs));
  }
  ~PlannedConversions() { queue_.Stop(); }
  PlannedConversions(const PlannedConversions&) = delete;
  PlannedConversions& operator=(const PlannedConversions&) = delete;

 private:
  ConversionQueue& queue_;
};

}  // namespace tessaly
