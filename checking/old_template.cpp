#include "text/byte_text.h"
#include "text/gbk.h"
#include "checking/rules.h"

namespace tessaly {

bool CheckOldTemplate(RuleContext& context) {
  static const std::string kFundingSource = Gbk("*经费来源");
  static const std::string kAdoptionDegree = Gbk("采用程度");
  static const std::string kOldTemplate = Gbk("您使用的为旧模版，请您重新下载模板！");
  TemplateText& text = context.text;
  text.FindLabel(kFundingSource);
  bool old = Contains(text.Current(), kFundingSource);
  if (!old) {
    text.FindLabel(kAdoptionDegree);
    old = Contains(text.Current(), kAdoptionDegree);
  }
  if (!old) return false;
  context.log.AddCheckMessage(kOldTemplate + ";");
  context.log.Ui().ShowMessage(MessageKind::kPlain, kOldTemplate);
  return true;
}

}  // namespace tessaly
