#include "conversion/converter_helper/layout_walk.h"

#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/container/XEnumerationAccess.hpp>
#include <com/sun/star/container/XNameAccess.hpp>
#include <com/sun/star/lang/XServiceInfo.hpp>
#include <com/sun/star/text/XFormField.hpp>
#include <com/sun/star/text/XTextDocument.hpp>
#include <com/sun/star/text/XTextRangeCompare.hpp>
#include <com/sun/star/text/XTextTable.hpp>
#include <com/sun/star/text/XTextViewCursorSupplier.hpp>
#include <com/sun/star/view/XLineCursor.hpp>
#include <rtl/ustring.hxx>

#include <algorithm>
#include <string>
#include <tuple>

namespace tessaly::converter_helper {
namespace {

namespace uno = css::uno;
namespace text = css::text;
using uno::Reference;
using uno::UNO_QUERY_THROW;

std::u16string ToU16(const rtl::OUString& string) {
  return std::u16string(string.getStr(), string.getStr() + string.getLength());
}

bool IsDigit(sal_Unicode c) { return c >= '0' && c <= '9'; }

std::string ToUtf8(const rtl::OUString& string) {
  return rtl::OUStringToOString(string, RTL_TEXTENCODING_UTF8).getStr();
}

template <typename T>
T PropertyOr(const Reference<css::container::XNameAccess>& parameters, const char* name, T fallback) {
  const rtl::OUString key = rtl::OUString::createFromAscii(name);
  if (parameters.is() && parameters->hasByName(key)) parameters->getByName(key) >>= fallback;
  return fallback;
}

// The text a check box or drop-down shows; nullopt for other fields, whose text is part
// of the paragraph's own. The form field interface is marked deprecated, yet it is the
// only way to a legacy field's type and state.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
std::optional<std::string> FieldText(const Reference<text::XFormField>& field) {
  const rtl::OUString type = field->getFieldType();
  const Reference<css::container::XNameAccess> parameters(field->getParameters(), uno::UNO_QUERY);
  if (type.endsWith("FORMCHECKBOX")) return CheckBoxText(PropertyOr(parameters, "Checkbox_Checked", false));
  if (!type.endsWith("FORMDROPDOWN")) return std::nullopt;
  std::vector<std::string> entries;
  for (const auto& entry : PropertyOr(parameters, "Dropdown_ListEntry", uno::Sequence<rtl::OUString>())) {
    entries.push_back(ToUtf8(entry));
  }
  const sal_Int32 none = -1;
  const sal_Int32 selected = PropertyOr(parameters, "Dropdown_Selected", none);
  return DropDownText(entries, selected == none ? std::nullopt : std::optional<std::int32_t>(selected));
}
#pragma GCC diagnostic pop

// The paragraph's check boxes and drop-downs with their offsets into its text, and in
// `anchors` the place of each in the document. Their own characters are no part of the
// paragraph's text, every other portion's are; the portions' texts are read only where a
// field follows them, which most paragraphs never need.
std::vector<FormField> FormFields(const Reference<text::XTextContent>& paragraph,
                                  std::vector<Reference<text::XTextRange>>& anchors) {
  std::vector<FormField> fields;
  std::vector<Reference<text::XTextRange>> unmeasured;
  std::size_t offset = 0;
  const auto portions = Reference<css::container::XEnumerationAccess>(paragraph, UNO_QUERY_THROW)->createEnumeration();
  while (portions->hasMoreElements()) {
    const Reference<css::beans::XPropertySet> portion(portions->nextElement(), UNO_QUERY_THROW);
    const Reference<text::XTextRange> range(portion, UNO_QUERY_THROW);
    rtl::OUString type;
    portion->getPropertyValue("TextPortionType") >>= type;
    if (type == "TextFieldStartEnd") {
      Reference<text::XFormField> field;
      portion->getPropertyValue("Bookmark") >>= field;
      if (field.is()) {
        if (auto shown = FieldText(field)) {
          for (const auto& before : unmeasured) offset += static_cast<std::size_t>(before->getString().getLength());
          unmeasured.clear();
          fields.push_back({offset, std::move(*shown)});
          anchors.push_back(range);
          continue;
        }
      }
    }
    unmeasured.push_back(range);
  }
  return fields;
}

// While the controllers are locked the view leaves out what it does for a person after
// every cursor move (cursor display, status, rulers); the lines are laid out all the
// same as the cursor reaches them.
class ControllerLock {
 public:
  explicit ControllerLock(const Reference<css::frame::XModel>& document) : document_(document) {
    document_->lockControllers();
  }
  ~ControllerLock() {
    try {
      document_->unlockControllers();
    } catch (const uno::Exception&) {  // NOLINT(bugprone-empty-catch)
      // The document is closed next in any case.
    }
  }
  ControllerLock(const ControllerLock&) = delete;
  ControllerLock& operator=(const ControllerLock&) = delete;

 private:
  Reference<css::frame::XModel> document_;
};

class Walker {
 public:
  explicit Walker(const Reference<css::frame::XModel>& document)
      : view_cursor_(Reference<text::XTextViewCursorSupplier>(document->getCurrentController(), UNO_QUERY_THROW)
                         ->getViewCursor()),
        line_cursor_(view_cursor_, UNO_QUERY_THROW) {}

  void WalkText(const Reference<text::XText>& text) {
    const auto blocks = Reference<css::container::XEnumerationAccess>(text, UNO_QUERY_THROW)->createEnumeration();
    while (blocks->hasMoreElements()) {
      const Reference<css::lang::XServiceInfo> block(blocks->nextElement(), UNO_QUERY_THROW);
      if (block->supportsService("com.sun.star.text.TextTable")) {
        WalkTable(Reference<text::XTextTable>(block, UNO_QUERY_THROW));
      } else if (block->supportsService("com.sun.star.text.Paragraph")) {
        WalkParagraph(Reference<text::XTextContent>(block, UNO_QUERY_THROW), text);
      }
    }
  }

  std::vector<LaidOutParagraph> Paragraphs() && { return std::move(paragraphs_); }

 private:
  void WalkTable(const Reference<text::XTextTable>& table) {
    for (const auto& name : RowMajor(table->getCellNames())) {
      WalkText(Reference<text::XText>(table->getCellByName(name), UNO_QUERY_THROW));
    }
  }

  // Cell names are column letters, row number and, for split cells, further parts
  // ("B2", "B2.1.1"); order them row by row.
  static std::vector<rtl::OUString> RowMajor(const uno::Sequence<rtl::OUString>& names) {
    std::vector<rtl::OUString> sorted(names.begin(), names.end());
    const auto key = [](const rtl::OUString& name) {
      sal_Int32 digits = 0;
      while (digits < name.getLength() && !IsDigit(name[digits])) ++digits;
      sal_Int32 end = digits;
      while (end < name.getLength() && IsDigit(name[end])) ++end;
      return std::make_tuple(name.copy(digits, end - digits).toInt64(), digits, name.copy(0, digits), name.copy(end));
    };
    std::stable_sort(sorted.begin(), sorted.end(), [&](const auto& a, const auto& b) { return key(a) < key(b); });
    return sorted;
  }

  void WalkParagraph(const Reference<text::XTextContent>& paragraph, const Reference<text::XText>& text) {
    const Reference<text::XTextRange> range(paragraph, UNO_QUERY_THROW);
    std::vector<Reference<text::XTextRange>> anchors;
    LaidOutParagraph laid_out{ToU16(range->getString()), {}, FormFields(paragraph, anchors)};
    FindLineEnds(range, text, anchors, laid_out);
    paragraphs_.push_back(std::move(laid_out));
  }

  // Moves the view cursor from the end of one laid-out line to the next. Where a line
  // wraps, its end and the next line's start are one position, which the cursor takes for
  // the next line's start, so the next move goes on to that line's end, even when the line
  // holds a single character. Where the move stays (before a manual break), one step
  // right reaches the next line. Fields at a line end learn on which side of it they stand.
  void FindLineEnds(const Reference<text::XTextRange>& paragraph, const Reference<text::XText>& text,
                    const std::vector<Reference<text::XTextRange>>& anchors, LaidOutParagraph& laid_out) {
    // Spans from the paragraph's start to each line end; its text's length is the offset.
    const Reference<text::XTextCursor> measure = text->createTextCursorByRange(paragraph->getStart());
    const auto next_end = [&] {
      line_cursor_->gotoEndOfLine(false);
      measure->gotoRange(view_cursor_->getStart(), true);
      return static_cast<std::size_t>(measure->getString().getLength());
    };
    const std::size_t length = laid_out.text.size();
    auto& ends = laid_out.line_ends;
    view_cursor_->gotoRange(paragraph->getStart(), false);
    do {
      std::size_t end = next_end();
      if (!ends.empty() && end == ends.back()) {
        view_cursor_->goRight(1, false);
        end = next_end();
      }
      if ((!ends.empty() && end <= ends.back()) || end > length) throw LayoutError("a laid-out line does not end");
      ends.push_back(end);
      MarkFieldsEndingLine(text, anchors, end, laid_out.fields);
    } while (ends.back() < length);
  }

  // A field whose offset is the line end the view cursor stands at, and whose place in the
  // document lies before it, is the line's last: the layout kept it on this line.
  void MarkFieldsEndingLine(const Reference<text::XText>& text, const std::vector<Reference<text::XTextRange>>& anchors,
                            std::size_t end, std::vector<FormField>& fields) {
    for (std::size_t i = 0; i < fields.size(); ++i) {
      if (fields[i].offset != end) continue;
      const Reference<text::XTextRangeCompare> compare(text, UNO_QUERY_THROW);
      fields[i].ends_line = compare->compareRegionStarts(anchors[i], view_cursor_->getStart()) > 0;
    }
  }

  Reference<text::XTextViewCursor> view_cursor_;
  Reference<css::view::XLineCursor> line_cursor_;
  std::vector<LaidOutParagraph> paragraphs_;
};

}  // namespace

std::vector<LaidOutParagraph> WalkLayout(const Reference<css::frame::XModel>& document) {
  const ControllerLock lock(document);
  Walker walker(document);
  walker.WalkText(Reference<text::XTextDocument>(document, UNO_QUERY_THROW)->getText());
  return std::move(walker).Paragraphs();
}

}  // namespace tessaly::converter_helper
