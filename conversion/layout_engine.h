#pragma once
// What the helper's serve loop needs of an office engine: whether it started, and a
// document as the engine lays it out. The helper's office engine is one; the loop's
// tests use a stand-in.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "conversion/form_text.h"

namespace tessaly {

class LayoutEngine {
 public:
  virtual ~LayoutEngine() = default;

  virtual bool Started() const = 0;
  // Why the engine did not start: a protocol reason (see convert_protocol.h).
  virtual const std::string& Failure() const = 0;
  // Whether documents go through the slower public route.
  virtual bool OnPublicRoute() const = 0;
  // Reads the document, leaving it as it was, as its pages lay it out into `paragraphs`.
  // nullopt on success, otherwise the protocol's reason.
  virtual std::optional<std::string> LayOut(const std::filesystem::path& document,
                                            std::vector<LaidOutParagraph>& paragraphs) = 0;
};

}  // namespace tessaly
