#pragma once
// The processing run: pairs and checks the listed documents, converts every proposal,
// analyses its template text, writes the statements into the command file, and reports
// the outcome.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "conversion/conversion_queue.h"
#include "conversion/document_converter.h"
#include "conversion/text_cache.h"
#include "workflow/run_observer.h"
#include "workflow/workspace.h"

namespace tessaly {

// Runs the processing of the submission list (the click of the run button), telling
// `observer` as it goes. After a run without errors the observer is asked whether to
// pack; Yes packs at once, within the run's hold on the folder. `workers` says how many
// converters to keep busy, `converter` being the first; what the run reports and writes
// is the same for any number. `text_cache` says where the template texts of earlier
// runs are kept: a proposal found there is not converted, and a run that finds them all
// starts no converter; what the run reports and writes is the same.
RunReport RunProcessing(Workspace& workspace, DocumentConverter& converter, RunObserver& observer,
                        const ConversionWorkers& workers = {}, const TextCacheSetting& text_cache = {});

// The command line's run: holds the folder, refuses an archive that may not go where the
// list as it will be says, lists the documents, and runs. Documents that cannot be
// listed are told to the observer and count as errors.
RunReport RunDocuments(Workspace& workspace, DocumentConverter& converter,
                       const std::vector<std::filesystem::path>& documents,
                       const std::optional<std::filesystem::path>& archive, RunObserver& observer,
                       const ConversionWorkers& workers = {}, const TextCacheSetting& text_cache = {});

}  // namespace tessaly
