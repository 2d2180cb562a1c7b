/*
 * Recognises an old form by either of two labels and logs it.
 */
#include "checking/rules.h"
#include "form/form_labels.h"
#include "text/byte_text.h"
#include "text/gbk.h"

namespace tessaly {

bool CheckOldTemplate(RuleContext& context) {
  static const std::string kOldTemplate = Gbk("您使用的为旧模版，请您重新下载模板！");
  const FormLabels& labels = Labels();
  TemplateText& text = context.text;
  text.FindLabel(labels.funding_source);
  // The search may stop on a line without the label, so that line is tested.
  bool old = Contains(text.Current(), labels.funding_source);
  if (!old) {
    text.FindLabel(labels.adoption_degree);
    old = Contains(text.Current(), labels.adoption_degree);
  }
  if (!old) return false;
  context.log.AddCheckMessage(kOldTemplate + ";");
  // Unlike the finding above, this notice takes no number.
  context.log.NoteOldTemplate(kOldTemplate);
  return true;
}

}  // namespace tessaly
