#pragma once
// The standards that a revision replaces: a list separated by ",", each number "GB",
// "GB/T" or "GB/Z", the number proper, "-" and a four-digit year.

#include <string>
#include <string_view>
#include <vector>

namespace tessaly {

struct RevisedStandard {
  std::string_view written;                   // the item as the list gives it
  std::string_view prefix;                    // "GB/T", "GB/Z" or "GB" when the item begins with it; empty otherwise
  std::size_t dash = std::string_view::npos;  // 0-based position of the first "-"

  bool HasDash() const { return dash != std::string_view::npos; }
  // The bytes after the first "-"; empty without one.
  std::string_view AfterDash() const;
  // The bytes between the prefix and the first "-", trimmed.
  std::string Number() const;
};

// The items in order, cut at every ","; a list that ends with "," has no empty last
// item, and two commas in a row give an empty one. The views point into `list`.
std::vector<std::string_view> RevisedStandardItems(std::string_view list);

// The parts of one item; its views point into `item`.
RevisedStandard ParseRevisedStandard(std::string_view item);

}  // namespace tessaly
