#pragma once
// What a processing run tells while it works, and the question it asks after a run
// without errors. The run gives typed events; each shell shows them its own way
// (presentation/presenter.h lays them out as the window's information list).

#include <string>
#include <vector>

#include "conversion/converter_start_failure.h"
#include "workflow/run_report.h"
#include "workflow/text_cache_notice.h"
#include "workflow/upload_package.h"

namespace tessaly {

// A run without errors may pack at once: it asks and tells what packing does.
class RunObserver : public PackObserver {
 public:
  // Documents given to the command line that could not be listed.
  virtual void DocumentsRefused(const std::vector<RefusedDocument>& refused) = 0;
  virtual void StageReached(RunStage stage) = 0;
  // `step` of `total`; the total is fixed once the run knows its documents.
  virtual void Progress(int step, int total) = 0;
  // What the converter has to say of how it was started since it last told.
  virtual void ConverterNotices(const std::vector<ConverterNotice>& notices) = 0;
  // The text cache cannot be used, or one of its entries was damaged; told once a run.
  virtual void TextCacheSetAside(const TextCacheNotice& notice) = 0;
  virtual void DocumentStarted(const std::filesystem::path& path) = 0;
  virtual void DocumentDone(const DocumentReport& document) = 0;
  // The outcome of a run that walked every proposal, before its file list is saved or
  // packing is offered.
  virtual void Summarised(const RunReport& report) = 0;
  // Asked after a run without errors: pack the results now?
  virtual bool PackNow() = 0;
  virtual void Ended(const RunReport& report) = 0;
};

}  // namespace tessaly
