#pragma once
// The processing run: pairs and checks the listed documents, converts every proposal,
// analyses its template text, writes the statements into the command file, and
// summarises the outcome in the information list.

#include <string>
#include <vector>

#include "conversion/conversion_queue.h"
#include "conversion/document_converter.h"
#include "workflow/user_interface.h"
#include "workflow/workspace.h"

namespace tessaly {

enum class RunOutcome {
  kStopped,      // a naming, pairing or existence check stopped the run before any summary
  kFailed,       // the run ended with errors; no command file
  kSucceeded,    // the run ended without errors; the command file and AddList.Txt exist
  kProgramEnds,  // the converter or the command file could not be set up
  kBusy,         // another Tessaly process holds the working folder; nothing was done
  kWriteFailed,  // a file could not be read or written; the error was shown, no new result files
  kPackFailed,   // the run ended without errors, but the archive asked for could not be written
  kInterrupted,  // a signal ended the run; the findings so far are listed, no new result files
};

// Runs the processing of the submission list (the click of the run button). After a
// run without errors the user is asked whether to pack; Yes packs at once. `refused`
// names documents the user gave that could not be listed (code page 936 texts): each
// counts as an error and is listed for correction. `workers` says how many converters
// to keep busy, `converter` being the first; what the run reports and writes is the
// same for any number.
RunOutcome RunProcessing(Workspace& workspace, DocumentConverter& converter, UserInterface& ui,
                         const std::vector<std::string>& refused = {}, const ConversionWorkers& workers = {});

}  // namespace tessaly
