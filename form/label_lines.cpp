#include "form/label_lines.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "form/document_kind.h"
#include "form/printed_labels.h"

namespace tessaly {
namespace {

using Lines = std::vector<std::string>;

// A run of lines that joins into a printed label.
struct Match {
  std::size_t first;  // its first line
  std::size_t count;  // how many lines it takes
  std::size_t label;  // its place in the form's list
  bool as_read;       // the lines are already as the reading expects them: they stay
};

// The labels recognised in one form's order.
struct Reading {
  const std::vector<PrintedLabel>* labels = nullptr;
  std::vector<Match> matches;  // none: the text keeps its lines

  // How good the reading is: the number of labels first, then the number left as read.
  std::pair<std::size_t, std::size_t> Quality() const {
    const auto as_read = std::count_if(matches.begin(), matches.end(), [](const Match& m) { return m.as_read; });
    return {matches.size(), static_cast<std::size_t>(as_read)};
  }
};

// Whether the `count` lines from `first` are the label in lines the reading expects.
bool AsRead(const Lines& lines, std::size_t first, std::size_t count, const PrintedLabel& label) {
  const auto same = [&](const Lines& expected) {
    return count == expected.size() &&
           std::equal(expected.begin(), expected.end(), lines.begin() + static_cast<std::ptrdiff_t>(first));
  };
  return same(label.lines) || std::any_of(label.also_read.begin(), label.also_read.end(), same);
}

// Every run of non-empty lines after the header that joins into one of the labels.
std::vector<Match> Candidates(const Lines& lines, const std::vector<PrintedLabel>& labels) {
  std::unordered_map<std::string, std::vector<std::size_t>> by_text;
  std::size_t longest = 0;
  for (std::size_t i = 0; i < labels.size(); ++i) {
    const std::string text = labels[i].Text();
    longest = std::max(longest, text.size());
    by_text[text].push_back(i);
  }
  std::vector<Match> matches;
  for (std::size_t first = 1; first < lines.size(); ++first) {
    std::string joined;
    for (std::size_t last = first; last < lines.size() && !lines[last].empty(); ++last) {
      joined += lines[last];
      if (joined.size() > longest) break;
      const auto found = by_text.find(joined);
      if (found == by_text.end()) continue;
      const std::size_t count = last - first + 1;
      for (const std::size_t label : found->second) {
        matches.push_back({first, count, label, AsRead(lines, first, count, labels[label])});
      }
    }
  }
  return matches;
}

// A form holds each label once or twice; a text with many more lines that join into
// labels is no form, and reading it as one would take time that grows with the square
// of their number.
constexpr std::size_t kMostCandidates = 2000;

// The best chain of candidates (in line order) that takes the labels in print order with
// a line between two labels; among equals the one that takes each label earliest.
Reading BestReading(const Lines& lines, const std::vector<PrintedLabel>& labels) {
  const std::vector<Match> candidates = Candidates(lines, labels);
  if (candidates.size() > kMostCandidates) return {};
  const std::size_t label_weight = labels.size() + 1;  // more than all bonuses for lines left as read
  std::vector<std::size_t> best(candidates.size());
  std::vector<std::optional<std::size_t>> next(candidates.size());
  for (std::size_t c = candidates.size(); c-- > 0;) {
    const Match& match = candidates[c];
    std::size_t after = 0;
    for (std::size_t s = c + 1; s < candidates.size(); ++s) {
      const Match& successor = candidates[s];
      if (successor.first > match.first + match.count && successor.label > match.label && best[s] > after) {
        after = best[s];
        next[c] = s;
      }
    }
    best[c] = label_weight + (match.as_read ? 1 : 0) + after;
  }
  Reading reading{&labels, {}};
  std::optional<std::size_t> at;
  std::size_t score = 0;
  for (std::size_t c = 0; c < candidates.size(); ++c) {
    if (best[c] > score) {
      score = best[c];
      at = c;
    }
  }
  for (; at; at = next[*at]) reading.matches.push_back(candidates[*at]);
  return reading;
}

Lines Apply(const Lines& lines, const Reading& reading) {
  Lines result;
  result.reserve(lines.size());
  std::size_t line = 0;
  for (const Match& match : reading.matches) {
    result.insert(result.end(), lines.begin() + static_cast<std::ptrdiff_t>(line),
                  lines.begin() + static_cast<std::ptrdiff_t>(match.first));
    line = match.first + match.count;
    if (match.as_read) {
      result.insert(result.end(), lines.begin() + static_cast<std::ptrdiff_t>(match.first),
                    lines.begin() + static_cast<std::ptrdiff_t>(line));
      continue;
    }
    const Lines& expected = (*reading.labels)[match.label].lines;
    result.insert(result.end(), expected.begin(), expected.end());
  }
  result.insert(result.end(), lines.begin() + static_cast<std::ptrdiff_t>(line), lines.end());
  return result;
}

}  // namespace

// The text is read as the form of the kind its header names; a header naming several
// kinds is read as the form whose labels it holds most of, the first named on a tie.
std::vector<std::string> CanonicalLabelLines(const std::vector<std::string>& lines) {
  if (lines.empty()) return lines;
  const std::string& header = lines.front();
  const std::pair<bool (*)(std::string_view), FormKind> kinds[] = {{NamesMandatory, FormKind::kMandatory},
                                                                   {NamesRecommended, FormKind::kRecommended},
                                                                   {NamesGuidance, FormKind::kGuidance},
                                                                   {NamesSample, FormKind::kSample}};
  Reading best;
  for (const auto& [names, kind] : kinds) {
    if (!names(header)) continue;
    Reading reading = BestReading(lines, PrintedLabels(kind));
    if (reading.Quality() > best.Quality()) best = std::move(reading);
  }
  return best.matches.empty() ? lines : Apply(lines, best);
}

}  // namespace tessaly
