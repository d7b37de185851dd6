// A sign-up record as the listing, the deletion search and the export show
// it, and the export sheet built from many of them: the fixed columns, one
// column per form field, then one per answer label the form does not have.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "json/json.h"
#include "model/sign_list_page.h"
#include "model/sign_text.h"

namespace brivon::cmd {

// The record read of each sign-up (model/sign_text.h).
using model::readSignup;
using model::Signup;
using model::SignupAnswer;
using model::SignupCell;

struct SignupSheet {
  std::vector<std::string> headers;
  std::vector<std::vector<SignupCell>> rows;  // one cell per header
};

// Headers 序号, 订单ID, 报名人, 报名时间, then `formFields` in order, then
// each answer label not among them in order of first appearance. A label
// that occurs twice (in the form, or within one sign-up) gets a column per
// occurrence, so no answer is lost; a header already taken is written
// "name#2", "name#3", ... so that every header is a distinct JSON key.
SignupSheet buildSheet(const std::vector<std::string>& formFields,
                       const std::vector<Signup>& signups);

// The sheet of every readable record of `page` under the columns of
// `page.FieldList` and the answers (buildSheet), and how many records were
// left out because they cannot be read.
struct PageSheet {
  SignupSheet sheet;
  std::size_t unreadable = 0;
};
PageSheet sheetOfPage(const model::SignListPage& page);

// Each record read by readSignup, nullopt where it cannot be read.
std::vector<std::optional<Signup>> readSignups(const std::vector<json::Document>& records);

// sheetOfPage of a page whose form is `form` and whose records were read
// (readSignups) as `read`.
PageSheet sheetOfSignups(const std::vector<model::SignListDetail>& form,
                         std::vector<std::optional<Signup>> read);

// RFC 4180 rows (csv::row), the headers first; no byte-order mark.
std::string sheetCsv(const SignupSheet& sheet);

// A JSON array with one object per row, keyed by the headers in order,
// values as the service sent them; two-space indent, no trailing newline.
std::string sheetJson(const SignupSheet& sheet);

}  // namespace brivon::cmd
