#pragma once
// Opens a listed document in the program the desktop opens such files with, so the
// user can correct it; Tessaly itself never writes to a document. Tests open through a
// stand-in.

#include <filesystem>

namespace tessaly {

class DocumentOpener {
 public:
  virtual ~DocumentOpener() = default;
  // False when the desktop has no program for it or could not start one.
  virtual bool Open(const std::filesystem::path& document) = 0;
};

class DesktopOpener : public DocumentOpener {
 public:
  bool Open(const std::filesystem::path& document) override;
};

}  // namespace tessaly
