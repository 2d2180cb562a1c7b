#include "conversion/form_text.h"

#include <gtest/gtest.h>

#include "text/gbk.h"
#include "tests/support/temp_dir.h"

namespace tessaly {
namespace {

using Lines = std::vector<std::string>;

// A flat ODF text document whose body text is `body`.
std::string FlatOdf(const std::string& body) {
  return R"(<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"
 xmlns:draw="urn:oasis:names:tc:opendocument:xmlns:drawing:1.0"
 xmlns:field="urn:openoffice:names:experimental:ooo-ms-interop:xmlns:field:1.0">
 <office:body>
  <office:text>
   <text:sequence-decls><text:sequence-decl text:name="Table"/></text:sequence-decls>
)" + body + R"(
  </office:text>
 </office:body>
</office:document>)";
}

Lines Gbks(std::initializer_list<const char*> utf8) {
  Lines lines;
  for (const char* line : utf8) lines.push_back(Gbk(line));
  return lines;
}

std::string CheckBox(bool ticked) {
  return R"(<field:fieldmark text:name="C" field:type="vnd.oasis.opendocument.field.FORMCHECKBOX">)" +
         std::string(ticked ? R"(<field:param field:name="Checkbox_Checked" field:value="true"/>)" : "") +
         R"(<field:param field:name="Checkbox_Name" field:value=""/></field:fieldmark>)";
}

std::string DropDown(const std::string& selected_param) {
  return R"(<field:fieldmark text:name="D" field:type="vnd.oasis.opendocument.field.FORMDROPDOWN">)"
         R"(<field:param field:name="Dropdown_ListEntry" field:value="无"/>)"
         R"(<field:param field:name="Dropdown_ListEntry" field:value="ISO/IEC"/>)" +
         selected_param + "</field:fieldmark>";
}

TEST(FormTextLines, TableCellsAndParagraphsInDocumentOrder) {
  const auto text = FlatOdf(R"(
   <text:p>推荐性国家标准项目建议书</text:p>
   <table:table table:name="T">
    <table:table-column table:number-columns-repeated="2"/>
    <table:table-row>
     <table:table-cell><text:p>*范围和主要</text:p><text:p>技术内容</text:p></table:table-cell>
     <table:table-cell><text:p>第一段</text:p><text:p/><text:p>第三段</text:p></table:table-cell>
    </table:table-row>
    <table:table-row><table:table-cell><text:h>标题</text:h></table:table-cell><table:covered-table-cell/></table:table-row>
   </table:table>
   <text:list><text:list-item><text:p>列表项</text:p></text:list-item></text:list>
   <text:p>末行</text:p>)");
  EXPECT_EQ(FormTextLines(text),
            Gbks({"推荐性国家标准项目建议书", "*范围和主要", "技术内容", "第一段", "", "第三段", "标题", "列表项", "末行"}));
}

TEST(FormTextLines, FormFieldsReadAsTheFormShowsThem) {
  const auto text = FlatOdf(
      "<text:p>" + CheckBox(true) + "<text:s/>制定<text:s/>" + CheckBox(false) + "<text:s/>修订</text:p>" +
      "<text:p>" + DropDown(R"(<field:param field:name="Dropdown_Selected" field:value="1"/>)") + "</text:p>" +
      "<text:p>" + DropDown("") + "</text:p>" +
      "<text:p>" + DropDown(R"(<field:param field:name="Dropdown_Selected" field:value="7"/>)") + "</text:p>" +
      R"(<text:p>名称：<field:fieldmark-start text:name="T" field:type="vnd.oasis.opendocument.field.FORMTEXT">)"
      R"(<field:param field:name="Name" field:value="不是文本"/></field:fieldmark-start><field:fieldmark-separator/>)"
      R"(<text:span>填写的</text:span>值<field:fieldmark-end/>。</text:p>)");
  EXPECT_EQ(FormTextLines(text), Gbks({"1 制定 0 修订", "ISO/IEC", "请选择", "请选择", "名称：填写的值。"}));
}

TEST(FormTextLines, WhiteSpaceFollowsTheDocumentModel) {
  // Blanks written as elements count; blanks of the XML layout collapse to one or vanish
  // at the start of a paragraph; a manual line break starts a new line.
  const auto text = FlatOdf(
      "<text:p>\n   a  \n b<text:s text:c=\"3\"/>c<text:tab/>d</text:p>"
      "<text:p><text:s/>前<text:line-break/>后</text:p>");
  EXPECT_EQ(FormTextLines(text), (Lines{"a b   c\td", " " + Gbk("前"), Gbk("后")}));
}

TEST(FormTextLines, NotesCommentsAndDrawingsAreNoPartOfTheText) {
  const auto text = FlatOdf(
      R"(<text:p>正文<text:note><text:note-citation>1</text:note-citation><text:note-body><text:p>脚注</text:p></text:note-body></text:note>)"
      R"(<office:annotation><text:p>批注</text:p></office:annotation>)"
      R"(<draw:frame><draw:text-box><text:p>图框</text:p></draw:text-box></draw:frame><text:bookmark text:name="b"/>完</text:p>)");
  EXPECT_EQ(FormTextLines(text), Gbks({"正文完"}));
}

TEST(FormTextLines, CharactersCodePage936CannotSpell) {
  // U+00A0 and U+2002 are blanks of other widths; an emoji has no code page 936 form.
  const auto text = FlatOdf("<text:p>a\xC2\xA0" "b\xE2\x80\x82" "c\xF0\x9F\x98\x80" "d全角Ａ</text:p>");
  EXPECT_EQ(FormTextLines(text), (Lines{"a b c?d" + Gbk("全角Ａ")}));
}

TEST(FormTextLines, RefusesWhatIsNoFlatOdfText) {
  EXPECT_EQ(FormTextLines(""), std::nullopt);
  EXPECT_EQ(FormTextLines("<office:document"), std::nullopt);
  EXPECT_EQ(FormTextLines("<?xml version=\"1.0\"?><html><body><p>x</p></body></html>"), std::nullopt);
}

TEST(WriteTemplateText, ReplacesAnEarlierFileWithCrLfLines) {
  test::TempDir folder;
  const auto path = folder.Write("a.doc100200.txt", "old text that is longer than the new one");
  ASSERT_TRUE(WriteTemplateText(path, {Gbk("甲"), "", "b"}));
  EXPECT_EQ(test::ReadFileBytes(path), Gbk("甲") + "\r\n\r\nb\r\n");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
}

TEST(WriteTemplateText, FailsInAFolderThatDoesNotExist) {
  test::TempDir folder;
  EXPECT_FALSE(WriteTemplateText(folder.Path() / "missing" / "a.txt", {"x"}));
  EXPECT_FALSE(std::filesystem::exists(folder.Path() / "missing"));
}

}  // namespace
}  // namespace tessaly
