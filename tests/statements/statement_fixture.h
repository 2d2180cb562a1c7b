#pragma once
// A working folder with a department list and one template text file named as the
// run names it, beside the proposal and draft of the submission list.

#include <string>
#include <vector>

#include "text/gbk.h"
#include "text/text_helpers.h"
#include "statements/statement_inputs.h"
#include "tests/support/recording_ui.h"
#include "tests/support/temp_dir.h"

namespace tessaly::testing {

// A value as the normalised text holds it.
inline std::string N(const std::string& utf8) { return ToHalfWidth(Gbk(utf8)); }

struct StatementFixture {
  TempDir dir;
  RecordingUi ui;
  std::filesystem::path department_list =
      dir.Write("branch.txt", JoinCrLf({Gbk("102 工业和信息化部"), Gbk("604 中国钢铁工业协会")}));
  std::vector<std::string> items = {"/docs/a" + Gbk("草案.doc"), "/docs/x" + Gbk("建议书.doc"),
                                    "/docs/x" + Gbk("草案.doc")};
  StatementInputs inputs{ui, department_list, items};

  std::filesystem::path WriteText(const std::vector<std::string>& lines) {
    return dir.Write(GbkPath("x" + Gbk("建议书.doc") + "100200.txt"), JoinCrLf(lines));
  }
};

}  // namespace tessaly::testing
