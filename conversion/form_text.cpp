#include "conversion/form_text.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <charconv>
#include <cstring>
#include <memory>
#include <set>

#include "text/gbk.h"
#include "text/line_file.h"
#include "text/temporary_file.h"

namespace tessaly {
namespace {

constexpr const char* kOfficeNs = "urn:oasis:names:tc:opendocument:xmlns:office:1.0";
constexpr const char* kTextNs = "urn:oasis:names:tc:opendocument:xmlns:text:1.0";
constexpr const char* kDrawNs = "urn:oasis:names:tc:opendocument:xmlns:drawing:1.0";
constexpr const char* kFieldNs = "urn:openoffice:names:experimental:ooo-ms-interop:xmlns:field:1.0";

constexpr std::string_view kCheckBoxType = "vnd.oasis.opendocument.field.FORMCHECKBOX";
constexpr std::string_view kDropDownType = "vnd.oasis.opendocument.field.FORMDROPDOWN";
constexpr const char* kNothingChosen = "请选择";

std::string_view View(const xmlChar* text) {
  return text ? std::string_view(reinterpret_cast<const char*>(text)) : std::string_view();
}

bool Is(const xmlNode* node, const char* ns, std::string_view name) {
  return node->type == XML_ELEMENT_NODE && node->ns && View(node->ns->href) == ns && View(node->name) == name;
}

bool InNamespace(const xmlNode* node, const char* ns) {
  return node->type == XML_ELEMENT_NODE && node->ns && View(node->ns->href) == ns;
}

std::string Attribute(const xmlNode* node, const char* ns, const char* name) {
  xmlChar* value = xmlGetNsProp(node, reinterpret_cast<const xmlChar*>(name), reinterpret_cast<const xmlChar*>(ns));
  std::string result(View(value));
  xmlFree(value);
  return result;
}

// The field:param children of a fieldmark, as name and value, in document order.
std::vector<std::pair<std::string, std::string>> FieldParams(const xmlNode* fieldmark) {
  std::vector<std::pair<std::string, std::string>> params;
  for (const xmlNode* child = fieldmark->children; child; child = child->next) {
    if (Is(child, kFieldNs, "param")) {
      params.emplace_back(Attribute(child, kFieldNs, "name"), Attribute(child, kFieldNs, "value"));
    }
  }
  return params;
}

std::string CheckBoxText(const xmlNode* fieldmark) {
  for (const auto& [name, value] : FieldParams(fieldmark)) {
    if (name == "Checkbox_Checked" && value == "true") return "1";
  }
  return "0";
}

std::string DropDownText(const xmlNode* fieldmark) {
  std::vector<std::string> entries;
  std::optional<std::size_t> selected;
  for (const auto& [name, value] : FieldParams(fieldmark)) {
    if (name == "Dropdown_ListEntry") entries.push_back(value);
    if (name == "Dropdown_Selected") {
      std::size_t index = 0;
      const auto end = value.data() + value.size();
      if (std::from_chars(value.data(), end, index).ptr == end && !value.empty()) selected = index;
    }
  }
  return selected && *selected < entries.size() ? entries[*selected] : kNothingChosen;
}

// Elements whose content is no part of the running text: notes, comments, drawings,
// markers and the declarations at the start of the body.
bool IsOutsideText(const xmlNode* node) {
  static const std::set<std::string_view> kTextSkipped = {
      "note", "tracked-changes", "sequence-decls", "variable-decls", "user-field-decls",
      "dde-connection-decls", "soft-page-break", "bookmark", "bookmark-start", "bookmark-end",
      "reference-mark", "reference-mark-start", "reference-mark-end", "change", "change-start",
      "change-end", "ruby-text", "hidden-paragraph", "hidden-text"};
  static const std::set<std::string_view> kOfficeSkipped = {"annotation", "annotation-end", "forms"};
  if (InNamespace(node, kTextNs)) return kTextSkipped.contains(View(node->name));
  if (InNamespace(node, kOfficeNs)) return kOfficeSkipped.contains(View(node->name));
  return InNamespace(node, kDrawNs);
}

// Builds the lines in UTF-8, following the white-space rules of ODF: inside a paragraph a
// run of blanks, tabs and line ends stands for one blank, and leading ones for none.
class LineBuilder {
 public:
  void StartParagraph() {
    current_.clear();
    after_blank_ = true;
  }
  void EndParagraph() { lines_.push_back(current_); }
  void BreakLine() {
    lines_.push_back(current_);
    current_.clear();
  }
  void AddCharacters(std::string_view text) {
    for (const char c : text) {
      const bool blank = c == ' ' || c == '\t' || c == '\n' || c == '\r';
      if (blank && after_blank_) continue;
      current_ += blank ? ' ' : c;
      after_blank_ = blank;
    }
  }
  void AddLiteral(std::string_view text) {
    current_ += text;
    after_blank_ = false;
  }
  const std::vector<std::string>& Lines() const { return lines_; }

 private:
  std::vector<std::string> lines_;
  std::string current_;
  bool after_blank_ = true;
};

void AddFieldmark(const xmlNode* fieldmark, LineBuilder& lines) {
  const std::string type = Attribute(fieldmark, kFieldNs, "type");
  if (type == kCheckBoxType) lines.AddLiteral(CheckBoxText(fieldmark));
  if (type == kDropDownType) lines.AddLiteral(DropDownText(fieldmark));
}

void AddInline(const xmlNode* parent, LineBuilder& lines) {
  for (const xmlNode* node = parent->children; node; node = node->next) {
    if (node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE) {
      lines.AddCharacters(View(node->content));
    } else if (node->type != XML_ELEMENT_NODE || IsOutsideText(node)) {
      continue;
    } else if (Is(node, kTextNs, "s")) {
      const std::string count_text = Attribute(node, kTextNs, "c");
      int count = 1;
      std::from_chars(count_text.data(), count_text.data() + count_text.size(), count);
      lines.AddLiteral(std::string(static_cast<std::size_t>(std::max(count, 0)), ' '));
    } else if (Is(node, kTextNs, "tab")) {
      lines.AddLiteral("\t");
    } else if (Is(node, kTextNs, "line-break")) {
      lines.BreakLine();
    } else if (Is(node, kFieldNs, "fieldmark")) {
      AddFieldmark(node, lines);
    } else if (!InNamespace(node, kFieldNs)) {
      // Spans, links and text fields: their text is part of the paragraph. The start,
      // separator and end marks of a text field hold only parameters; its text lies
      // between them.
      AddInline(node, lines);
    }
  }
}

void AddBlocks(const xmlNode* parent, LineBuilder& lines) {
  for (const xmlNode* node = parent->children; node; node = node->next) {
    if (node->type != XML_ELEMENT_NODE || IsOutsideText(node)) continue;
    if (Is(node, kTextNs, "p") || Is(node, kTextNs, "h")) {
      lines.StartParagraph();
      AddInline(node, lines);
      lines.EndParagraph();
    } else {
      // Tables, rows, cells, lists and sections hold paragraphs in document order.
      AddBlocks(node, lines);
    }
  }
}

const xmlNode* FindElement(const xmlNode* parent, const char* ns, std::string_view name) {
  for (const xmlNode* node = parent ? parent->children : nullptr; node; node = node->next) {
    if (Is(node, ns, name)) return node;
  }
  return nullptr;
}

bool IsBlankOfOtherWidth(char32_t c) {
  return c == 0x00A0 || (c >= 0x2000 && c <= 0x200A) || c == 0x202F || c == 0x205F;
}

// Code page 936 text of a UTF-8 line, character by character where the whole line fails.
std::string LineToGbk(const std::string& utf8) {
  if (auto gbk = Utf8ToGbk(utf8)) return *gbk;
  std::string result;
  std::size_t i = 0;
  while (i < utf8.size()) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    const std::string character = utf8.substr(i, length);
    i += length;
    char32_t code = lead & (length == 1 ? 0x7F : length == 2 ? 0x1F : length == 3 ? 0x0F : 0x07);
    for (std::size_t k = 1; k < character.size(); ++k) code = (code << 6) | (character[k] & 0x3F);
    if (IsBlankOfOtherWidth(code)) {
      result += ' ';
    } else if (auto gbk = Utf8ToGbk(character)) {
      result += *gbk;
    } else {
      result += '?';
    }
  }
  return result;
}

}  // namespace

std::optional<std::vector<std::string>> FormTextLines(std::string_view flat_odf) {
  const std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> document(
      xmlReadMemory(flat_odf.data(), static_cast<int>(flat_odf.size()), nullptr, nullptr,
                    XML_PARSE_NONET | XML_PARSE_HUGE | XML_PARSE_NOERROR | XML_PARSE_NOWARNING),
      &xmlFreeDoc);
  if (!document) return std::nullopt;
  const xmlNode* root = xmlDocGetRootElement(document.get());
  const xmlNode* text = FindElement(FindElement(root, kOfficeNs, "body"), kOfficeNs, "text");
  if (!root || !Is(root, kOfficeNs, "document") || !text) return std::nullopt;
  LineBuilder builder;
  AddBlocks(text, builder);
  std::vector<std::string> lines;
  for (const auto& line : builder.Lines()) lines.push_back(LineToGbk(line));
  return lines;
}

bool WriteTemplateText(const std::filesystem::path& path, const std::vector<std::string>& lines) {
  try {
    TemporaryFileBeside temporary(path);
    WriteLines(temporary.Path(), lines);
    return !temporary.Commit();
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace tessaly
