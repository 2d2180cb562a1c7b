/*
 * Builds the line lists of two forms from named entries, so that a test changes one field and gets
 * a whole text around it. Lines() sets labels and entries in a fixed order, and PlanForm leaves
 * out or moves sections according to words in its header. Both forms end in PlanForm::Encoded,
 * which splits entries at line breaks and converts each line.
 */
#pragma once
// Template texts of both forms, as the run hands them to the analysis: every line
// normalised, in code page 936. Each entry can be replaced by a test.

#include <string>
#include <vector>

#include "text/gbk.h"
#include "text/normalise.h"

namespace tessaly::test {

// Entries in UTF-8; the text is produced in code page 936, normalised. An entry
// holding "\n" stands on several lines.
struct PlanForm {
  // The header also picks the layout. This default holds neither of the words looked for below, so
  // the fast procedure and the budget are both present.
  std::string header = "推荐性国家标准项目建议书";
  std::string cname = "钢铁产品检验规则";
  std::string ename = "Inspection rules for steel products";
  std::string new_option = "0 制定";
  std::string revision_option = "1 修订";
  std::string revised = "GB/T1234-2000,GB 567-1999";
  std::string source = "ISO";
  std::string intc = "iso 9001:2000";
  std::string degree = "0 IDT 1 MOD 0 NEQ";
  std::string intc_cname = "质量管理体系 要求";
  std::string ftp = "1 FTP";
  std::string ftp_code = "B";
  std::string category = "产品";
  std::string ics = "01.040.01; 03.120.10;   .   .  ";
  std::string committee = "全国钢标准化技术委员会";
  std::string tcsc = "TC 28/SC 3";
  // A list, since the label can take one line or several: one here, two in SampleForm.
  std::vector<std::string> unit_label = {"技术归口单位"};
  std::string unit = "???";  // the committee stands for it
  std::string draft_units = "冶金工业信息标准研究院";
  std::string department = "102";
  std::string start = "2006年";
  std::string completion = "2008年";
  std::string purpose = "统一检验规则。";
  std::string scope = "规定钢铁产品的检验规则。";
  std::string main_clauses = "第5章为强制性条款。";
  std::string reasons = "涉及安全。";
  std::string legal = "与产品质量法协调。";
  std::string products = "钢板、钢带";
  std::string situation = "国外已有同类标准。";
  std::string budget = "10万元";
  std::string remark = "无";

  // Replacing the header alone switches the layout; no other field has to be set with it.
  bool Mandatory() const { return header.find("强制") != std::string::npos; }
  bool Guidance() const { return header.find("指导") != std::string::npos; }

  // The lines as the run hands them over, normalised; or as the conversion wrote them.
  std::vector<std::string> Lines(bool normalised = true) const {
    // Nine empty lines follow the header, so the first label has index 10, cname 12 and ename 15,
    // as long as no entry before them holds a line break.
    std::vector<std::string> utf8 = {header, "", "",         "",       "",    "",         "",       "",
                                     "",     "", "项目名称", "(中文)", cname, "项目名称", "(英文)", ename};
    auto add = [&](std::initializer_list<std::string> lines) { utf8.insert(utf8.end(), lines); };
    // These lines appear once in either case: ahead of the revision lines for guidance, after them
    // otherwise.
    if (Guidance()) add({"采用国际标准", source, "采标号", intc, "一致性程度标识", degree});
    add({"*制定或修订", new_option, revision_option, "被修订标准号", revised});
    if (!Guidance()) add({"采用国际标准", source, "采标号", intc, "一致性程度标识", degree});
    add({"采标中文名称", intc_cname});
    if (!Mandatory()) add({"采用快速程序", ftp, "快速程序代码", ftp_code});
    add({"*标准类别", category, "ICS分类号", ics, "*技术委员会", committee, "全国", "TC/SC号", tcsc});
    utf8.insert(utf8.end(), unit_label.begin(), unit_label.end());
    add({unit, "*起草单位", draft_units, "*主管部门", department, "*计划起始年", start, "*完成年限", completion});
    // The law lines also appear once: here, or after the reasons when the form is mandatory.
    if (!Mandatory()) add({"*与有关法律、法规", "和强制性标准", "的关系", legal});
    add({"*目的﹑意义", purpose, "*范围和主要", "技术内容", scope});
    if (Mandatory()) {
      add({"*主要强制", "条款", main_clauses, "*强制的理由", reasons, "*与有关法律、法规", "和强制性标准", "的关系",
           legal, "*标准所涉及的产品清单", products});
    }
    add({"*国内外情况", "简要说明", situation});
    // Without the budget, the remark label follows the situation directly.
    if (!Guidance()) add({"项目成本预算", "（万元）", budget});
    add({"备注", remark, "[注1]本表由申报单位填写。"});
    return Encoded(utf8, normalised);
  }

  static std::string Line(const std::string& utf8, bool normalised) {
    // NormaliseLine is given the encoded bytes, so Gbk has to run first.
    return normalised ? NormaliseLine(Gbk(utf8)) : Gbk(utf8);
  }

  static std::vector<std::string> Encoded(const std::vector<std::string>& utf8, bool normalised = true) {
    std::vector<std::string> lines;
    lines.reserve(utf8.size());
    for (const auto& entry : utf8) {
      // An entry always gives one line more than it has breaks: "a\nb" gives two, "a\n" gives "a"
      // and an empty line, and an empty entry gives one empty line. The blank lines after the
      // header are kept that way.
      std::size_t from = 0;
      for (std::size_t end = entry.find('\n'); end != std::string::npos; from = end + 1, end = entry.find('\n', from)) {
        lines.push_back(Line(entry.substr(from, end - from), normalised));
      }
      lines.push_back(Line(entry.substr(from), normalised));
    }
    return lines;
  }
};

// This form has a single layout, whatever its header says, and its lines are always normalised.
struct SampleForm {
  std::string header = "国家标准样品研复制项目建议书";
  std::string cname = "低合金钢成分分析标准样品";
  std::string ename = "Low alloy steel CRM";
  // Both options share one entry, where PlanForm has an entry for each.
  std::string development = "0 研制 1 复制";
  std::string copied = "gsb 03-1234-2005";
  std::string foreign = "???";
  std::string sample_class = "钢铁";
  std::string committee = "全国钢标准化技术委员会";
  std::string tcsc = "TC 28/SC 3";
  std::vector<std::string> unit_label = {"技术归口", "单位"};
  std::string unit = "???";  // the committee stands for it
  std::string units = "钢铁研究总院";
  std::string department = "102";
  std::string start = "2006年";
  // A number of years, where PlanForm's default names a calendar year.
  std::string completion = "3年";
  std::string purpose = "满足分析需要。";
  std::string scope = "研复制低合金钢标准样品。";
  std::string situation = "国内尚无同类标样。";
  std::string legal = "无";
  std::string remark = "???";

  std::vector<std::string> Lines() const {
    // Five empty lines follow the header here, so cname has index 8.
    std::vector<std::string> utf8 = {header,
                                     "",
                                     "",
                                     "",
                                     "",
                                     "",
                                     "项目名称",
                                     "(中文)",
                                     cname,
                                     "项目名称",
                                     "(英文)",
                                     ename,
                                     "*研制或复制",
                                     development,
                                     "被复制标样编号",
                                     copied,
                                     "采用国外标样",
                                     foreign,
                                     "标样分类号",
                                     sample_class,
                                     "*技术委员会",
                                     committee,
                                     "全国",
                                     "TC/SC号",
                                     tcsc};
    utf8.insert(utf8.end(), unit_label.begin(), unit_label.end());
    // The order is that of the text, not of the fields: legal comes before purpose, though it is
    // declared after situation.
    utf8.insert(utf8.end(), {unit,           "*研复制单位",
                             units,          "主管部门",
                             department,     "*计划起始年",
                             start,          "*完成年限",
                             completion,     "*与有关法律、法规",
                             "和强制性标准", "的关系",
                             legal,          "*目的﹑意义",
                             purpose,        "*范围和主要",
                             "技术内容",     scope,
                             "*国内外情况",  "简要说明",
                             situation,      "备注",
                             remark,         "[注1]本表由申报单位填写。"});
    return PlanForm::Encoded(utf8);
  }
};

}  // namespace tessaly::test
