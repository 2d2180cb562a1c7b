#include "form/committee_name.h"

#include "text/gbk.h"

namespace tessaly {

std::string ReadCommitteeName(TemplateText& text) {
  static const std::string kLabel = Gbk("*技术委员会");
  static const std::string kEnd = Gbk("全国");
  text.FindLabel(kLabel);
  text.NextLine();
  std::string name;
  while (text.Current() != kEnd && !text.Exhausted()) {
    name += text.Current();
    text.NextLine();
  }
  return name;
}

}  // namespace tessaly
