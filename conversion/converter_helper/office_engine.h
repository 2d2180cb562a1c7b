#pragma once
// The office engine of the helper process. It is reached in process through
// LibreOfficeKit where the office release's internal entry points are known, and
// otherwise through a separate office process on a UNO pipe; both read documents
// through the same UNO API.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "conversion/converter_helper/office_route.h"
#include "conversion/form_text.h"
#include "conversion/layout_engine.h"

namespace tessaly::converter_helper {

class OfficeEngine : public LayoutEngine {
 public:
  // Starts the engine from its program folder with the given private user profile. With
  // `public_route` it never uses the office's internal entry points.
  OfficeEngine(const std::filesystem::path& program_folder, const std::filesystem::path& profile_folder,
               bool public_route);
  // Closes the engine cleanly, so the profile keeps what it prepared.
  ~OfficeEngine() override;
  OfficeEngine(const OfficeEngine&) = delete;
  OfficeEngine& operator=(const OfficeEngine&) = delete;

  bool Started() const override { return route_ != nullptr; }
  const std::string& Failure() const override { return failure_; }
  bool OnPublicRoute() const override { return on_public_route_; }

  // Loads the document hidden and read-only (no lock file, macros never run, no password
  // prompt), reads it as its view lays it out into `paragraphs`, and closes it.
  std::optional<std::string> LayOut(const std::filesystem::path& document,
                                    std::vector<LaidOutParagraph>& paragraphs) override;

 private:
  std::unique_ptr<OfficeRoute> route_;
  std::string failure_;
  bool on_public_route_ = false;
};

}  // namespace tessaly::converter_helper
