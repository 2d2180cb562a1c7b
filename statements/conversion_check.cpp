#include "statements/conversion_check.h"

#include "text/byte_text.h"
#include "text/gbk.h"

namespace tessaly {
namespace {

// 1-based number of the first line after the header that holds the closing note, or
// the number of lines when none does.
std::size_t ClosingNoteLine(const TemplateText& text) {
  static const std::string kClosingNote = Gbk("[注1]");
  const auto& lines = text.Lines();
  for (std::size_t i = 1; i < lines.size(); ++i) {
    if (Contains(lines[i], kClosingNote)) return i + 1;
  }
  return lines.size();
}

}  // namespace

bool CheckConversion(const TemplateText& text, std::size_t limit, Reporter& ui) {
  if (ClosingNoteLine(text) > limit) return true;
  ui.ShowMessage(MessageKind::kPlain, Gbk("文件转换错误"));
  ui.AddInformation(Gbk("文件转换错误:word程序版本有问题;"));
  return false;
}

}  // namespace tessaly
