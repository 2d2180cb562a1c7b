/*
 * Builds the parts a job runs on, and hands the shells' signal and cancel calls straight to the
 * interruption functions.
 */
#include "workflow/core_assembly.h"

#include "conversion/office_converter.h"
#include "text/interruption.h"

namespace tessaly {

// Members initialise in the order the class declares them: converter_ must stay first, or
// OfficeConverters would run before the signals are caught.
CoreAssembly::CoreAssembly(const CoreChoice& choice)
    : converter_([] {
        // Before any helper starts: a signal from now on ends every job in order.
        EndJobsInOrderOnSignals();
        return std::make_unique<OfficeConverter>();
      }()),
      workers_(OfficeConverters(choice.jobs)),
      text_cache_(choice.keep_texts ? DefaultTextCache() : TextCacheSetting()) {}

std::unique_ptr<WarmConverter> KeptWarm(DocumentConverter& engine, std::chrono::steady_clock::duration idle_limit) {
  return std::make_unique<WarmConverter>(engine, idle_limit);
}

void EndJobsInOrderOnSignals() { CatchInterruptions(); }

int SignalArrivalFd() { return InterruptionFd(); }

void StopJobAtWork() { RequestInterruption(); }

void ReadyForNextJob() { ClearInterruptionRequest(); }

}  // namespace tessaly
