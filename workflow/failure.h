#pragma once
// Everything that stops a job and is no finding about a document, as one type: each
// shell shows it its own way, and a new way to fail is one more kind here, which the
// presentation's switches (no default) then must word before they build again.

#include <filesystem>
#include <string>
#include <system_error>
#include <variant>

#include "conversion/conversion_problem.h"
#include "conversion/converter_start_failure.h"
#include "form/document_names.h"
#include "packaging/zip_files.h"
#include "text/private_folder.h"
#include "text/regular_file.h"
#include "workflow/result_mismatch.h"

namespace tessaly {

enum class FailureKind {
  kBusyFolder,       // another Tessaly process holds the working folder; path: the folder
  kUnusableLock,     // path: the folder's lock file; cause: what lies there instead (FileKind), or reason
  kUnpaired,         // path: a proposal or draft without its partner, or not so named; cause: PairingProblem
  kNothingListed,    // the submission list is empty
  kNotAnalysed,      // packing before a run without errors
  kMissingDocument,  // path: the listed document
  kNotRegularFile,   // path: the file; cause: what it is instead (FileKind)
  kDocumentChanged,  // packing: cause, why the result files do not belong to the documents (ResultMismatch);
                     // a run: path, a document changed after the run took it
  kUnsafeFolder,     // cause: the folder, or private file, and its fault (UnsafeFolderFault)
  kFileIo,           // path: the file; reason: the system's, or cause: the zip writer's (ZipFailure)
  kConverterStart,   // cause: the converter's reason (ConverterStartFailure)
  kNoTemplateText,   // path: the listed document; cause: why it gave no text (ConversionProblem)
  kCommandFile,      // the command file cannot be made; path: the file; reason: the system's
  kInterrupted,      // a signal ended the job; detail: the signal's name
  // The upload archive may not go to path:
  kArchiveIsDocument,        // a proposal, a draft or a listed document
  kArchiveIsWorkingFile,     // one of Tessaly's files in the working folder
  kArchiveNotZip,            // an existing file that is no zip archive
  kArchiveNotUploadArchive,  // an existing zip archive Tessaly did not pack (a .docx, say)
#ifdef TESSALY_FAILURE_KIND_PROBE
  kProbe,  // a kind no text names, for the test that every kind is worded
#endif
};

// What was found wrong, typed where it was found, for the kinds that say more than a
// path and a system reason.
using FailureCause = std::variant<std::monostate, ConversionProblem, ConverterStartFailure, PairingProblem, FileKind,
                                  UnsafeFolderFault, ZipFailure, ResultMismatch>;

struct Failure {
  FailureKind kind;
  std::filesystem::path path;
  std::string detail;      // code page 936: the signal that interrupted a job
  std::error_code reason;  // the system's reason, when it gave one
  FailureCause cause = std::monostate{};
};

}  // namespace tessaly
