#pragma once
// The processing run: pairs and checks the listed documents, converts every proposal,
// analyses its template text, writes the statements into the command file, and
// summarises the outcome in the information list.

#include "workflow/user_interface.h"
#include "workflow/workspace.h"
#include "conversion/document_converter.h"

namespace tessaly {

enum class RunOutcome {
  kStopped,      // a naming, pairing or existence check stopped the run before any summary
  kFailed,       // the run ended with errors; no command file
  kSucceeded,    // the run ended without errors; the command file and AddList.Txt exist
  kProgramEnds,  // the converter or the command file could not be set up
};

// Runs the processing of the submission list (the click of the run button). After a
// run without errors the user is asked whether to pack; Yes packs at once.
RunOutcome GenTxtClick(Workspace& workspace, DocumentConverter& converter, UserInterface& ui);

}  // namespace tessaly
