#include "form/document_kind.h"

#include <string>

#include "text/byte_text.h"
#include "text/gbk.h"

namespace tessaly {

bool NamesMandatory(std::string_view header) {
  static const std::string kWord = Gbk("强制");
  return Contains(header, kWord);
}

bool NamesRecommended(std::string_view header) {
  static const std::string kWord = Gbk("推荐");
  return Contains(header, kWord);
}

bool NamesGuidance(std::string_view header) {
  static const std::string kWord = Gbk("指导");
  return Contains(header, kWord);
}

bool NamesSample(std::string_view header) {
  static const std::string kWord = Gbk("样品");
  return Contains(header, kWord);
}

}  // namespace tessaly
