/*
 * Turns sign-up records into a table and the table into CSV or JSON text. sheetOfPage reads the
 * records, sheetOfSignups sets aside and counts the unreadable ones, and buildSheet lays out the
 * rest for sheetCsv or sheetJson. Columns are tracked by label and occurrence, not by printed
 * header, so renaming a repeated header never moves an answer.
 */
#include "cmd/signup/signup_sheet.h"

#include <cstdint>
#include <map>
#include <set>
#include <utility>

#include "base/csv.h"
#include "model/sign_text.h"

namespace brivon::cmd {
namespace {

// Later occurrences of a taken header become "name#2", "name#3", ...
std::string distinctHeader(const std::string& name, std::set<std::string>& taken) {
  std::string header = name;
  // Each try starts again from `name`, so suffixes do not pile up: with "A" and "A#2" taken, "A"
  // becomes "A#3".
  for (int n = 2; taken.count(header) > 0; ++n) header = name + "#" + std::to_string(n);
  taken.insert(header);
  return header;
}

// A column of answers: a label and which occurrence of it within a record.
using AnswerKey = std::pair<std::string, int>;

std::vector<AnswerKey> answerKeys(const Signup& s) {
  std::vector<AnswerKey> keys;
  std::map<std::string, int> seen;
  // Occurrences count from 1: labels A, B, A give (A,1), (B,1), (A,2). The keys stay parallel to
  // s.answers, which buildSheet relies on.
  for (const auto& a : s.answers) keys.emplace_back(a.label, ++seen[a.label]);
  return keys;
}

}  // namespace

SignupSheet buildSheet(const std::vector<std::string>& formFields,
                       const std::vector<Signup>& signups) {
  std::vector<AnswerKey> columns;
  std::map<AnswerKey, std::size_t> columnOf;
  const auto addColumn = [&](const AnswerKey& key) {
    // The next free index is stored only for a new key; a known key keeps its first position.
    if (columnOf.emplace(key, columns.size()).second) columns.push_back(key);
  };
  // Counted from 1 as in answerKeys, so a record's first answer to a label lands in the form's
  // first column of that name.
  std::map<std::string, int> inForm;
  for (const auto& name : formFields) addColumn({name, ++inForm[name]});
  for (const auto& s : signups) {
    for (const auto& key : answerKeys(s)) addColumn(key);
  }

  SignupSheet sheet;
  std::set<std::string> taken;
  // The fixed headers claim their names first, so a form field called 报名人 becomes "报名人#2".
  for (const char* fixed : {"序号", "订单ID", "报名人", "报名时间"}) {
    sheet.headers.push_back(distinctHeader(fixed, taken));
  }
  for (const auto& [label, occurrence] : columns) {
    sheet.headers.push_back(distinctHeader(label, taken));
  }
  for (const auto& s : signups) {
    std::vector<SignupCell> row{s.index, s.orderID, s.signer, s.time};
    row.resize(4 + columns.size());
    const auto keys = answerKeys(s);
    // The 4 skips the fixed cells. With columns A, B, C, a record answering only B and C fills
    // row[5] and row[6], and row[4] stays a default cell. Every key was added above, so this
    // lookup never inserts one.
    for (std::size_t i = 0; i < keys.size(); ++i) row[4 + columnOf[keys[i]]] = s.answers[i].cell;
    sheet.rows.push_back(std::move(row));
  }
  return sheet;
}

std::vector<std::optional<Signup>> readSignups(const std::vector<json::Document>& records) {
  std::vector<std::optional<Signup>> out;
  out.reserve(records.size());
  for (const auto& record : records) out.push_back(readSignup(record));
  return out;
}

PageSheet sheetOfSignups(const std::vector<model::SignListDetail>& form,
                         std::vector<std::optional<Signup>> read) {
  PageSheet out;
  std::vector<Signup> signups;
  signups.reserve(read.size());
  for (auto& s : read) {
    if (s) {
      signups.push_back(std::move(*s));
    } else {
      ++out.unreadable;
    }
  }
  std::vector<std::string> labels;
  for (const auto& field : form) labels.push_back(field.FieldName);
  out.sheet = buildSheet(labels, signups);
  return out;
}

PageSheet sheetOfPage(const model::SignListPage& page) {
  return sheetOfSignups(page.FieldList, readSignups(page.PageInfo.List));
}

std::string sheetCsv(const SignupSheet& sheet) {
  std::string out = csv::row(sheet.headers);
  for (const auto& row : sheet.rows) {
    std::vector<std::string> texts;
    texts.reserve(row.size());
    for (const auto& cell : row) texts.push_back(cell.text);
    out += csv::row(texts);
  }
  return out;
}

std::string sheetJson(const SignupSheet& sheet) {
  json::Document array = json::Document::array();
  for (const auto& row : sheet.rows) {
    json::Document object = json::Document::object();
    // Relies on distinct headers, since a repeated key would overwrite the earlier cell, and on
    // rows no longer than the headers.
    for (std::size_t i = 0; i < row.size(); ++i) object[sheet.headers[i]] = row[i].value;
    array.push_back(std::move(object));
  }
  return json::writeIndented(array);
}

}  // namespace brivon::cmd
