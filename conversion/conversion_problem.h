#pragma once
// Why a document gave no template text, as the converter or the run found it. Words
// for it are the presentation's.

#include <filesystem>

namespace tessaly {

enum class ConversionReason {
  kNoSuchFile,       // nothing at the document's path
  kNotWordDocument,  // no Word 97-2003 document, or one damaged beyond reading
  kCannotLoad,       // the engine could not open it: damaged, incomplete or with a password
  kCannotExport,     // opened, but its content could not be read out
  kCannotLayOut,     // a line of its layout never ended
  kCannotWrite,      // the template text could not be written, and writing there again succeeded
  kTimeout,          // the conversion took too long and was cut
  kHelperDied,       // the helper process ended in the middle of it
  kNotStarted,       // no helper could be started for it
  kNoTextWritten,    // the converter said it was done, but no template text is there
  kUnknown,          // the helper gave a reason this program does not know
};

struct ConversionProblem {
  ConversionReason reason = ConversionReason::kUnknown;
  // The document the converter was given; for kNoTextWritten the text it did not write.
  std::filesystem::path path;
  bool operator==(const ConversionProblem&) const = default;
};

}  // namespace tessaly
