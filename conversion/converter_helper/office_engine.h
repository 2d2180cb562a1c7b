#pragma once
// The office engine of the helper process: one LibreOfficeKit instance, started once,
// whose documents are read through the engine's own UNO API in this process.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "conversion/form_text.h"

struct _LibreOfficeKit;

namespace tessaly::converter_helper {

class OfficeEngine {
 public:
  // Starts the engine from its program folder with the given private user profile.
  OfficeEngine(const std::filesystem::path& program_folder, const std::filesystem::path& profile_folder);
  // Closes the engine cleanly, so the profile keeps what it prepared.
  ~OfficeEngine();
  OfficeEngine(const OfficeEngine&) = delete;
  OfficeEngine& operator=(const OfficeEngine&) = delete;

  bool Started() const { return office_ != nullptr && session_ != nullptr; }

  // Loads the document hidden and read-only (no lock file, macros never run, no password
  // prompt), reads it as its view lays it out into `paragraphs`, and closes it. nullopt
  // on success, otherwise the protocol's reason.
  std::optional<std::string> LayOut(const std::filesystem::path& document, std::vector<LaidOutParagraph>& paragraphs);

 private:
  // What the helper uses of the started engine.
  struct Session;

  _LibreOfficeKit* office_ = nullptr;
  Session* session_ = nullptr;
};

}  // namespace tessaly::converter_helper
