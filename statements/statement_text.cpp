#include "statements/statement_text.h"

#include "text/byte_text.h"
#include "text/text_helpers.h"

namespace tessaly {

std::string LiteralText(std::string_view value) {
  std::string result;
  result.reserve(value.size() + 2);
  for (std::size_t i = 0; i < value.size();) {
    if (value[i] == '\'') {
      std::size_t run = 0;
      while (i < value.size() && value[i] == '\'') ++run, ++i;
      result.append(run + run % 2, '\'');
      continue;
    }
    if (IsLeadByte(value[i])) {
      // A lead byte without its trail byte could take the next byte (such as the
      // closing quote) into one character when the receiving side decodes the text.
      if (i + 1 < value.size() && IsTrailByte(value[i + 1])) {
        result.append(value.substr(i, 2));
        i += 2;
      } else {
        result += '?';
        ++i;
      }
      continue;
    }
    const auto byte = static_cast<unsigned char>(value[i]);
    result += byte < 32 && byte != '\t' ? ' ' : value[i];
    ++i;
  }
  return result;
}

void AppendValue(std::string& statement, std::string_view value, std::string_view closing) {
  statement += '\'';
  statement += LiteralText(Trim(value));
  statement += closing;
}

void AppendMarkedValue(std::string& statement, std::string_view mark, std::string_view value) {
  statement += '\'';
  statement += mark;
  statement += LiteralText(Trim(value));
  statement += mark;
  statement += kValueClosing;
}

}  // namespace tessaly
