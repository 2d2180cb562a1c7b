#pragma once
// The check both shells make before any run: is the office engine there, and does a
// converter helper of an earlier run still run?

#include <functional>

#include "workflow/converter_presence.h"

namespace tessaly {

// How the check learns about the converter; tests give their own answers.
struct ConverterPresence {
  std::function<bool()> installed = OfficeEngineInstalled;
  std::function<bool()> leftover_running = LeftoverHelperRunning;
};

enum class StartUp {
  kReady,
  kLeftoverHelper,  // ready, but a helper of an earlier run still runs
  kNoOfficeEngine,  // the program cannot work and ends
};

StartUp CheckStartUp(const ConverterPresence& presence = {});

}  // namespace tessaly
