#pragma once
// Turns a proposal document into its template text file. The processing run starts
// the converter once, converts each proposal in turn, and quits it at the end.

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "conversion/conversion_problem.h"
#include "conversion/converter_start_failure.h"

namespace tessaly {

// The name the rules give the template text of a document: its file name followed by
// "100200.txt". The file itself lies in the run's private folder, under a name of the
// run's choosing.
inline std::string TemplateTextName(const std::string& document_file_name) { return document_file_name + "100200.txt"; }

class DocumentConverter {
 public:
  virtual ~DocumentConverter() = default;

  // Starts the converter; false when it cannot be started, and StartFailure says why. A
  // converter started already and still working is left as it is.
  virtual bool Start() = 0;
  // Why the last start failed.
  virtual ConverterStartFailure StartFailure() const = 0;
  // Writes the template text of the document to `text_path` (code page 936, a line per
  // paragraph and table cell), replacing any earlier file there; the document is only
  // read. Returns nullopt on success, otherwise why the document could not be converted.
  // Throws std::filesystem::filesystem_error, naming the file and the system's reason,
  // when the template text cannot be written: the folder is the run's, not the document's.
  virtual std::optional<ConversionProblem> ConvertDocument(const std::filesystem::path& document_path,
                                                           const std::filesystem::path& text_path) = 0;
  // Ends the converter; nothing is saved.
  virtual void Quit() = 0;
  // Called from another thread when what the converter is doing is no longer wanted: a
  // start or a conversion under way ends at once, as at a timeout, and so does any later
  // one. Quit still ends the converter.
  virtual void CutShort() {}
  // Everything besides a document's content that shapes the template texts this converter
  // writes (conversion/text_version.h); nullopt when that is not known, and then no text
  // of it is kept between runs. Needs no start.
  virtual std::optional<std::string> TextVersion() const { return std::nullopt; }
  // What the user should know of how the converter was started since it was last asked,
  // such as a folder it refused to use.
  virtual std::vector<ConverterNotice> TakeNotices() { return {}; }
  // After a successful Start: what starting the converter took, when it was started
  // before (one kept warm between runs, warm_converter.h); nullopt when Start's own
  // duration says it. A run weighs further converters against it.
  virtual std::optional<std::chrono::steady_clock::duration> StartCost() const { return std::nullopt; }
};

}  // namespace tessaly
