// The list file (AddList.Txt) on any bytes, read as packing takes it back: the list is
// sorted, holds no path twice, and written again reads back the same bytes.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "form/submission_list.h"
#include "text/line_file.h"

namespace {

tessaly::SubmissionList ListOf(const std::string& bytes) {
  tessaly::SubmissionList list;
  for (const auto& line : tessaly::SplitLines(bytes)) {
    if (auto path = tessaly::ListedPathOf(line)) list.Insert(*path);
  }
  return list;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto list = ListOf(std::string(reinterpret_cast<const char*>(data), size));
  const auto& spellings = list.Spellings();
  for (std::size_t i = 1; i < spellings.size(); ++i) {
    if (tessaly::ComparePathsIgnoringCase(spellings[i - 1], spellings[i]) >= 0) std::abort();
  }
  const auto again = ListOf(tessaly::JoinLines(spellings));
  if (again.Spellings() != spellings || again.Items() != list.Items()) std::abort();
  return 0;
}
