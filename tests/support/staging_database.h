#pragma once
// A real SQL engine (sqlite) holding the staging tables, for statements as the
// receiving side runs them.

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "text/byte_text.h"

namespace tessaly::test {

using Row = std::map<std::string, std::string>;

// The column names of a statement's head.
inline std::vector<std::string> HeadColumns(const std::string& statement) {
  const auto open = statement.find('(');
  const auto close = statement.find(')', open);
  std::vector<std::string> columns;
  std::string rest = statement.substr(open + 1, close - open - 1);
  while (!rest.empty()) {
    const auto comma = rest.find(',');
    columns.push_back(rest.substr(0, comma));
    rest = comma == std::string::npos ? "" : rest.substr(comma + 1);
  }
  return columns;
}

// What the receiving side does before it runs a statement: the "@@" and "$$" groups
// outside literals go, the sequence becomes a number, and the marks at the ends of the
// name, department and attachment literals are stripped.
inline std::string Resolve(const std::string& statement) {
  const auto values = statement.find("values(");
  std::string resolved = statement.substr(0, values);
  int literal_index = -1;
  std::vector<std::string> literals;
  for (std::size_t i = values; i < statement.size();) {
    if (statement[i] == '\'') {
      std::string content;
      for (++i; i < statement.size(); ++i) {
        if (statement[i] == '\'') {
          if (i + 1 < statement.size() && statement[i + 1] == '\'') {
            content += '\'';
            ++i;
          } else {
            ++i;
            break;
          }
        } else {
          content += statement[i];
        }
      }
      ++literal_index;
      literals.push_back(content);
      resolved += "\x01" + std::to_string(literal_index) + "\x01";
      continue;
    }
    for (const char* group : {"@@", "$$"}) {
      if (statement.compare(i, 2, group) == 0) {
        const auto end = statement.find(group, i + 2);
        EXPECT_NE(end, std::string::npos) << "unclosed group";
        i = end + 2;
      }
    }
    if (i < statement.size() && statement[i] != '\'') resolved += statement[i++];
  }
  for (const char* sequence : {"seq_plan_temp.nextval", "seq_sample_temp.nextval"}) {
    const auto at = resolved.find(sequence);
    if (at != std::string::npos) resolved.replace(at, std::string(sequence).size(), "1");
  }
  // Literal 1 is the name, 6 the department, the last one the attachment (plan only).
  const auto strip = [&](std::size_t index, const std::string& mark) {
    std::string& text = literals[index];
    EXPECT_TRUE(BeginsWith(text, mark) && text.ends_with(mark) && text.size() >= 4) << text;
    text = text.substr(2, text.size() - 4);
  };
  strip(1, "**");
  strip(6, "&&");
  if (BeginsWith(statement, "insert into t_item_Plan_temp")) strip(literals.size() - 1, "~~");
  for (std::size_t k = 0; k < literals.size(); ++k) {
    const std::string placeholder = "\x01" + std::to_string(k) + "\x01";
    std::string quoted = "'";
    for (const char byte : literals[k]) quoted += byte == '\'' ? std::string("''") : std::string(1, byte);
    quoted += "'";
    resolved.replace(resolved.find(placeholder), placeholder.size(), quoted);
  }
  return resolved;
}

class StagingDatabase {
 public:
  StagingDatabase() { EXPECT_EQ(sqlite3_open(":memory:", &db_), SQLITE_OK); }
  ~StagingDatabase() { sqlite3_close(db_); }

  // Creates the statement's table from its head, runs the resolved statement and
  // returns the one row it stored.
  Row Run(const std::string& statement) {
    const auto table_start = std::string("insert into ").size();
    const std::string table = statement.substr(table_start, statement.find('(') - table_start);
    std::string create = "create table " + table + "(";
    for (const auto& column : HeadColumns(statement)) create += column + " text,";
    create.back() = ')';
    Exec(create);
    Exec(Resolve(statement));
    return ReadRow(table);
  }

 private:
  void Exec(const std::string& sql) {
    char* error = nullptr;
    const int status = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error);
    EXPECT_EQ(status, SQLITE_OK) << (error ? error : "") << "\n" << sql;
    sqlite3_free(error);
  }

  Row ReadRow(const std::string& table) {
    sqlite3_stmt* query = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db_, ("select * from " + table).c_str(), -1, &query, nullptr), SQLITE_OK);
    Row row;
    int rows = 0;
    while (sqlite3_step(query) == SQLITE_ROW) {
      ++rows;
      for (int c = 0; c < sqlite3_column_count(query); ++c) {
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(query, c));
        row[sqlite3_column_name(query, c)] =
            std::string(bytes ? bytes : "", static_cast<std::size_t>(sqlite3_column_bytes(query, c)));
      }
    }
    sqlite3_finalize(query);
    EXPECT_EQ(rows, 1);
    return row;
  }

  sqlite3* db_ = nullptr;
};

}  // namespace tessaly::test
