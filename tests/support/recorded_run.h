#pragma once
// The result files a run without errors leaves for the listed documents, written through
// the run's own command file and record: one statement per proposal.

#include <string>

#include "workflow/workspace.h"

namespace tessaly::test {

// Writes SQLCommand.SQL, AddList.Txt and the run record; returns the command file's text.
std::string RecordRun(const Workspace& workspace);

}  // namespace tessaly::test
