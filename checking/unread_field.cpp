/*
 * Joins a field's printed name with one fixed sentence, which is converted on the first call only.
 */
#include "checking/unread_field.h"

#include "form/printed_labels.h"
#include "text/gbk.h"

namespace tessaly {

std::string UnreadFieldText(FormField field) {
  static const std::string kUnread = Gbk("：未能从文档中读出，请检查表格版式;");
  return FieldName(field) + kUnread;
}

}  // namespace tessaly
