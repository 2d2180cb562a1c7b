/*
 * Feeds LooksLikeWordFile one real .doc fixture and several damaged or foreign files written to a
 * temporary folder, so that a header alone, or a .doc name alone, is shown not to be enough.
 */
#include "conversion/word_file.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/support/temp_dir.h"

namespace tessaly {
namespace {

TEST(WordFile, NeedsTheCompoundFileHeaderAndAWordDocumentStream) {
  test::TempDir folder;
  const std::string form = test::ReadFileBytes(std::filesystem::path(std::getenv("TESSALY_SOURCE_DIR")) /
                                               "tests/conversion/fixtures/form.doc");
  EXPECT_TRUE(LooksLikeWordFile(folder.Write("form.doc", form)));
  std::string other_stream = form;
  // The length 9 keeps the zero bytes between the letters, which a plain C string would cut after
  // "W". Changing one byte renames the stream and leaves the rest intact.
  other_stream.replace(other_stream.find(std::string("W\0o\0r\0d\0D", 9)), 1, "X");
  for (const auto& [name, bytes] : std::vector<std::pair<std::string, std::string>>{
           {"signature-only.doc", form.substr(0, 8) + std::string(1000, '\x55')},
           {"header-only.doc", form.substr(0, 512)},
           {"no-word-stream.doc", other_stream},
           {"rich.doc", "{\\rtf1\\ansi hello}"},
           {"empty.doc", ""}}) {
    EXPECT_FALSE(LooksLikeWordFile(folder.Write(name, bytes))) << name;
  }
  EXPECT_FALSE(LooksLikeWordFile(folder.Path() / "missing.doc"));
}

}  // namespace
}  // namespace tessaly
