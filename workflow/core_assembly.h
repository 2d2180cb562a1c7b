#pragma once
// What both shells build from the core before they start a job, built here once: the
// orderly end on signals, the converters a run keeps busy (the office engine, each in a
// helper process of its own, as many as chosen), where template texts are kept between
// runs, and the window's converter kept started between runs. The shells name none of
// these parts themselves.

#include <chrono>
#include <cstddef>
#include <memory>

#include "conversion/conversion_queue.h"
#include "conversion/document_converter.h"
#include "conversion/text_cache.h"
#include "conversion/warm_converter.h"

namespace tessaly {

struct CoreChoice {
  std::size_t jobs = DefaultConversionJobs();  // converters a run keeps busy, at most kMostConversionJobs
  bool keep_texts = true;                      // keep template texts in the user's cache
};

class CoreAssembly {
 public:
  // Catches SIGINT, SIGTERM and SIGHUP for the orderly end, then makes the converters.
  explicit CoreAssembly(const CoreChoice& choice = {});

  // The run's first converter; the run starts and quits it.
  DocumentConverter& Converter() { return *converter_; }
  // How many converters a run keeps busy, and how it makes the others.
  const ConversionWorkers& Workers() const { return workers_; }
  // Where runs keep template texts: none when the choice says so or the user has no home.
  const TextCacheSetting& TextCache() const { return text_cache_; }

 private:
  std::unique_ptr<DocumentConverter> converter_;
  ConversionWorkers workers_;
  TextCacheSetting text_cache_;
};

// The window's converter kept started between runs, around `engine`, which must outlive it.
std::unique_ptr<WarmConverter> KeptWarm(DocumentConverter& engine,
                                        std::chrono::steady_clock::duration idle_limit = kWarmIdleLimit);

// The orderly end, as the shells take part in it. From the first call on, SIGINT, SIGTERM
// and SIGHUP stop the job at work in order (a CoreAssembly makes it), and the program
// then ends with ExitStatusOnSignal (presentation/exit_status.h).
void EndJobsInOrderOnSignals();
// Readable once a signal has arrived, for an event loop to end on; -1 before the above.
int SignalArrivalFd();
// The window's Cancel: the job at work stops as it does on a signal, and the program goes
// on. It holds until ReadyForNextJob, which the shell calls once the stopped job has
// ended and before it starts another.
void StopJobAtWork();
void ReadyForNextJob();

}  // namespace tessaly
