/*
 * Passes each conversion on to text/gbk; SpelledInCodePage936 keeps only whether PathToGbk gave a
 * spelling and drops the spelling itself.
 */
#include "presentation/shell_text.h"

#include "text/gbk.h"

namespace tessaly {

std::string Utf8Text(std::string_view gbk) { return GbkToUtf8Lossy(gbk); }

std::filesystem::path FileSystemPath(std::string_view gbk) { return GbkPath(gbk); }

bool SpelledInCodePage936(const std::filesystem::path& path) { return PathToGbk(path).has_value(); }

std::string PathInMessage(const std::filesystem::path& path) { return PathText(path); }

}  // namespace tessaly
