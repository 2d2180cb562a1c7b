// The list file (AddList.Txt) on any bytes, read as packing takes it back: the list is
// sorted, holds no path twice, and written again reads back the same.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "form/submission_list.h"
#include "text/line_file.h"

namespace {

tessaly::SubmissionList ListOf(const std::string& bytes) {
  tessaly::SubmissionList list;
  for (const auto& line : tessaly::SplitLines(bytes)) {
    if (!line.empty()) list.Insert(line);
  }
  return list;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto list = ListOf(std::string(reinterpret_cast<const char*>(data), size));
  const auto& items = list.Items();
  for (std::size_t i = 1; i < items.size(); ++i) {
    if (tessaly::ComparePathsIgnoringCase(items[i - 1], items[i]) >= 0) std::abort();
  }
  if (ListOf(tessaly::JoinLines(items)).Items() != items) std::abort();
  return 0;
}
