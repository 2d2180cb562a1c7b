#include "statements/statement_text.h"

#include "processing/byte_text.h"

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
