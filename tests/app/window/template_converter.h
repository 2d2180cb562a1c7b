#pragma once
// A converter that writes given template texts, and lets a test act while a document
// is being converted.

#include <functional>
#include <map>
#include <string>

#include "processing/document_converter.h"

namespace tessaly::testing {

class TemplateConverter : public DocumentConverter {
 public:
  std::map<std::string, std::string> texts;  // template text bytes by GBK document path
  std::function<void(const std::string&)> while_converting;
  bool can_connect = true;
  int conversions = 0;

  bool ConnectWord() override { return can_connect; }
  std::optional<std::string> ConvertDocument(const std::string& document_path) override;
  void QuitWord() override {}
};

}  // namespace tessaly::testing
