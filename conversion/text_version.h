#pragma once
// Everything besides a document's content that shapes the template text the office
// converter writes: the office (its release and its engine library, which an update
// replaces), the helper (the contract's version and its program file, which a rebuild or
// an upgrade replaces), the route documents take, and the installed fonts, whose metrics
// decide where lines wrap. Taken from the files' names, sizes and times, never their
// contents, so it costs a few milliseconds.

#include <filesystem>
#include <string>
#include <vector>

namespace tessaly {

struct TextVersionSources {
  std::filesystem::path helper;
  std::filesystem::path program_folder;  // the office's
  std::vector<std::filesystem::path> font_folders;
};

// The folders fontconfig reads fonts and their settings from, and the office's own fonts.
std::vector<std::filesystem::path> FontFolders(const std::filesystem::path& program_folder);

// The digest of the font files below the folders: each file's path, size and time.
std::string FontSetDigest(const std::vector<std::filesystem::path>& folders);

// One line per source, as DocumentConverter::TextVersion gives it.
std::string TextVersionOf(const TextVersionSources& sources);

}  // namespace tessaly
