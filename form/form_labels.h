#pragma once
// Every text of the forms that the checks and the statement builders look for: the
// printed labels, the option texts of the check boxes, the entries of the drop-down
// lists and the kind words of the header. This is the only place that spells them;
// scripts/check_form_labels.py keeps it that way.
//
// A label is searched as a byte substring of a line, so a label may be the first part
// of a printed label (a stop label such as "*国内外" also stops at "*国内外情况").
// The printed labels themselves, with the lines the reading expects them in, are put
// together from these members in form/printed_labels.cpp.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "text/gbk.h"

namespace tessaly {

struct FormLabels {
  // Kind words of the header (the first line).
  std::string mandatory = Gbk("强制");
  std::string recommended = Gbk("推荐");
  std::string guidance = Gbk("指导");
  std::string guidance_document = Gbk("指导性");
  std::string sample = Gbk("样品");

  // Entries of every kind.
  std::string required_mark = "*";  // a line holding it is a required label
  std::string project_name = Gbk("项目名称");
  std::string english_name_start = Gbk("*项目名称");  // the line above "(英文)"
  std::string numbered_project_name = Gbk("*项目名称1");
  std::string chinese_name = Gbk("(中文)");
  std::string english_name = Gbk("(英文)");
  std::string committee = Gbk("*技术委员会");
  std::string committee_start = Gbk("*技术委");
  std::string committee_end = Gbk("全国");  // the line that is exactly this begins the TC/SC label
  std::string tc_sc = Gbk("TC/SC号");
  std::string technical_unit = Gbk("技术归口");
  std::string technical_unit_whole = Gbk("技术归口单位");
  std::string technical_unit_rest = Gbk("单位");  // where the form breaks the label after "技术归口"
  std::string department = Gbk("主管部门");
  std::string department_required = Gbk("*主管部门");
  std::string start_year = Gbk("*计划起始年");
  std::string completion = Gbk("*完成年限");
  std::string legal_relation_start = Gbk("*与有关法律");
  std::string legal_relation = Gbk("*与有关法律、法规");
  std::string legal_relation_unmarked = Gbk("与有关法律、法规");
  std::string legal_relation_middle = Gbk("和强制性标准的");
  std::string legal_relation_rest = Gbk("关系");
  std::string purpose = Gbk("*目的﹑意义");
  std::string scope = Gbk("*范围和主要");
  std::string scope_rest = Gbk("技术内容");
  std::string situation_start = Gbk("*国内外");
  std::string situation = Gbk("*国内外情况");
  std::string situation_rest = Gbk("简要说明");
  std::string remarks = Gbk("备注");
  std::string remarks_end = Gbk("注1");
  std::string closing_note = Gbk("[注1]");

  // Entries of the plan-project forms (强制, 推荐, 指导).
  std::string drafting_or_revision = Gbk("*制定或修订");
  std::string drafting = Gbk("制定");  // option
  std::string revision = Gbk("修订");  // option
  std::string revised_standards = Gbk("被修订");
  std::string revised_standards_label = Gbk("被修订标准号");
  std::string adoption_start = Gbk("采用国际");
  std::string adoption = Gbk("采用国际标准");
  std::string adopted_number = Gbk("采标号");
  std::string consistency = Gbk("一致性程度标识");
  std::string identical = "IDT";       // option
  std::string modified = "MOD";        // option
  std::string not_equivalent = "NEQ";  // option
  std::string adopted_name = Gbk("采标中文名称");
  std::string fast_track = Gbk("采用快速程序");
  std::string fast_track_option = "FTP";  // option
  std::string fast_track_code = Gbk("快速程序代码");
  std::string category = Gbk("*标准类别");
  std::string ics = Gbk("ICS分类号");
  std::string drafting_units = Gbk("*起草单位");
  std::string main_mandatory = Gbk("*主要强制");
  std::string main_mandatory_rest = Gbk("的内容");
  std::string main_mandatory_longer = Gbk("*主要强制的");  // as one paragraph breaks it
  std::string main_mandatory_longer_rest = Gbk("内容");
  std::string mandatory_reasons = Gbk("*强制的理由");
  std::string products = Gbk("*标准所涉及");
  std::string products_rest = Gbk("的产品清单");
  std::string product_list = Gbk("产品清单");
  std::string product_list_end = Gbk("清单");
  std::string budget = Gbk("项目成本预算");
  std::string budget_rest = Gbk("(万元)");

  // Entries of the standard-sample form (样品).
  std::string research_start = Gbk("*研制");
  std::string research_or_copy = Gbk("*研制或复制");
  std::string research = Gbk("研制");  // option
  std::string copy = Gbk("复制");      // option
  std::string copied_number = Gbk("被复制");
  std::string copied_number_label = Gbk("被复制标样号");
  std::string foreign_sample_start = Gbk("采用国外");
  std::string foreign_sample = Gbk("采用国外标样");
  std::string sample_class_start = Gbk("标样分类");
  std::string sample_class = Gbk("标样分类号");
  std::string sample_units = Gbk("研复制单位");
  std::string sample_units_required = Gbk("*研复制单位");

  // The sample classes an entry of the class drop-down begins with, with their codes,
  // in the order they are tried.
  std::vector<std::pair<std::string, std::string>> sample_classes = {
      {Gbk("地质"), "01"},     {Gbk("物理特性"), "02"},       {Gbk("钢铁"), "03"},         {Gbk("有色金属"), "04"},
      {Gbk("化工产品"), "05"}, {Gbk("煤炭石油"), "06"},       {Gbk("环境化学分析"), "07"}, {Gbk("建材产品"), "08"},
      {Gbk("核材料"), "09"},   {Gbk("高分子材料"), "10"},     {Gbk("生物"), "11"},         {Gbk("临床"), "12"},
      {Gbk("药品"), "13"},     {Gbk("工程与技术特性"), "14"}, {Gbk("物理与"), "15"},       {Gbk("其他"), "16"},
  };

  // Entries of earlier editions of the forms.
  std::string funding_source = Gbk("*经费来源");
  std::string adoption_degree = Gbk("采用程度");

  // Drop-down entries. The converter writes `not_chosen` for a drop-down with no entry chosen.
  std::string not_chosen = Gbk("请选择");
  std::string nothing_adopted = Gbk("无");
  std::string itu = "ITU";
  std::string iso_recognised = Gbk("ISO确认的国际组织");
  std::string advanced_foreign = Gbk("国外先进标准");
  std::string iso = "ISO";
  std::string iso_iec = "ISO/IEC";
  std::string iec = "IEC";

  // What the converter writes for a check box, ticked or not: one character each, which
  // form.labels cannot tell from other uses of a digit, so it does not look for them.
  char box_ticked = '1';
  char box_empty = '0';
  // The form prints a blank between a check box and its option's text, so a ticked
  // option arrives as "1 " followed by its text.
  std::string ticked = {box_ticked, ' '};
};

// The one set of labels, made on first use.
const FormLabels& Labels();

// Whether the line holds the option ticked: "1 " immediately followed by its text.
bool IsTicked(std::string_view line, std::string_view option);

}  // namespace tessaly
