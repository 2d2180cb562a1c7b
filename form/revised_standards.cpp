/*
 * Cuts the list of replaced standards into items and each item into prefix, number and the part
 * after the dash, all as views into the caller's text.
 */
#include "form/revised_standards.h"

#include <algorithm>

#include "text/byte_text.h"
#include "text/text_helpers.h"

namespace tessaly {

std::string_view RevisedStandard::AfterDash() const {
  return HasDash() ? written.substr(dash + 1) : std::string_view();
}

std::string RevisedStandard::Number() const {
  // Without a dash, npos is cut down to the item's length. "GB/T 1234-2008" has its dash at 9 and
  // a prefix of 4, which leaves " 1234", trimmed to "1234".
  const std::size_t end = std::max(std::min(dash, written.size()), prefix.size());
  return Trim(written.substr(prefix.size(), end - prefix.size()));
}

std::vector<std::string_view> RevisedStandardItems(std::string_view list) {
  std::vector<std::string_view> items;
  while (!list.empty()) {
    const SplitText split = SplitAtFirst(list, ",");
    items.push_back(split.before);
    list = split.after;
  }
  return items;
}

RevisedStandard ParseRevisedStandard(std::string_view item) {
  RevisedStandard standard{item, {}, item.find('-')};
  // "GB" comes last because the longer prefixes begin with it too.
  for (const std::string_view prefix : {"GB/T", "GB/Z", "GB"}) {
    if (BeginsWith(item, prefix)) {
      standard.prefix = item.substr(0, prefix.size());
      break;
    }
  }
  return standard;
}

}  // namespace tessaly
