/*
 * Sweeps by result path in the working folder and by prefix for scratch folders, so a new kind of
 * either needs its own entry here.
 */
#include "workflow/leftovers.h"

#include "conversion/office_converter.h"
#include "text/scratch_folder.h"
#include "text/temporary_file.h"

namespace tessaly {

void RemoveStaleLeftovers(const Workspace& workspace) {
  for (const auto& result : {workspace.CommandFilePath(), workspace.FileListPath(), workspace.RunRecordPath()}) {
    TemporaryFileBeside::RemoveStale(result);
  }
  ScratchFolder::RemoveStale(kRunScratchPrefix);
  ScratchFolder::RemoveStale(kPrivateProfilePrefix);
  ScratchFolder::RemoveStale(kHelperTemporaryPrefix);
}

}  // namespace tessaly
