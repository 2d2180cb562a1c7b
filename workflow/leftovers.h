#pragma once
// What earlier Tessaly runs left behind when they were killed: half-written result files
// beside their places, private scratch folders and private office profiles. Each stays
// locked while its process lives, so a later run removes exactly those no process holds.

#include "workflow/workspace.h"

namespace tessaly {

// The prefix of a run's private folder under the temporary folder.
inline constexpr const char* kRunScratchPrefix = "tessaly-run";

// Removes the leftovers of dead runs in the working folder and the temporary folder.
// Call it while holding the working folder.
void RemoveStaleLeftovers(const Workspace& workspace);

}  // namespace tessaly
