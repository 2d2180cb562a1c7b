/*
 * Asks about the engine first, so without one the leftover question is never put.
 */
#include "workflow/start_up.h"

namespace tessaly {

StartUp CheckStartUp(const ConverterPresence& presence) {
  if (!presence.installed()) return StartUp::kNoOfficeEngine;
  return presence.leftover_running() ? StartUp::kLeftoverHelper : StartUp::kReady;
}

}  // namespace tessaly
