#pragma once
// The step between the page's lines and the reading: every printed label the text holds
// gets the lines the reading steps expect (form/printed_labels.h), however the page
// wrapped it. The reading finds a field by its label and then counts lines, so a label
// wrapped at another place ("*范围和主要技术" / "内容") or not at all would shift every
// value read after it.
//
// A label is recognised where the form of the kind the header names prints labels: a
// run of non-empty lines that joins, without the line ends, into a printed label's text,
// taken in the order the form prints its labels, with at least one line (the value)
// between two labels. Of all such readings the one that recognises the most labels
// wins, then the one that leaves the most labels as they stand, then the one that takes
// each label earliest. So a value that happens to equal a label's text stays a value,
// and a text already laid out as the reading expects stays byte for byte the same. The
// first line (the header) and every line that is no recognised label keep the page's
// lines; a header that names no kind leaves the text as it is.

#include <string>
#include <vector>

namespace tessaly {

std::vector<std::string> CanonicalLabelLines(const std::vector<std::string>& lines);

}  // namespace tessaly
