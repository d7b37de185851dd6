// Shared set-up for the sign-up command tests: a logged-in fresh home, the
// sign-up endpoints, and page data built from record texts.
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/e2e/service_fixture.h"

namespace brivon::e2e {

inline constexpr const char* kSignListRoute = "POST /activity/getSignListMore";
inline constexpr const char* kSignDelRoute = "POST /activity/signDel";
inline constexpr const char* kSignClearRoute = "POST /activity/delSignOrder";

// The separator line under the sign-up list's heading.
inline const std::string kSeparator = "  ─────────────────────────────────────────────\n";

// The detail data of activity 45480 named 周末聚餐 with `signNum` sign-ups.
inline std::string signupDetail(int signNum) {
  return R"({"activityDetail":{"id":45480,"name":"周末聚餐","signNum":)" + std::to_string(signNum) +
         R"(},"signList":[]})";
}

// getSignListMore data holding `records` (JSON texts) and `total`.
inline std::string pageData(const std::vector<std::string>& records, long total,
                            const std::string& fieldList = "[]") {
  std::string list;
  for (const auto& r : records) list += (list.empty() ? "" : ",") + r;
  return R"({"pageInfo":{"list":[)" + list + R"(],"total":)" + std::to_string(total) +
         R"(},"fieldList":)" + fieldList + "}";
}

using testing::okEnvelope;

// A sign_info member: the answers array as the JSON text of a string.
inline std::string signInfo(const std::string& answersJson) {
  std::string escaped;
  for (char c : answersJson) {
    if (c == '"' || c == '\\') escaped += '\\';
    escaped += c;
  }
  return R"("sign_info":")" + escaped + "\"";
}

inline std::string listBody(long page, long size) {
  return R"({"activityId":45480,"pageNum":)" + std::to_string(page) + R"(,"pageSize":)" +
         std::to_string(size) + R"(,"signShowType":1})";
}

// Answers `service`'s request for `page` of 200 (as an export asks) with
// the envelope `envelope`, after `delay`: pages asked together can then be
// answered in any order.
inline void answerPage(testing::FakeService& service, long page, const std::string& envelope,
                       std::chrono::milliseconds delay = std::chrono::milliseconds(0)) {
  service.onBody(kSignListRoute, listBody(page, 200),
                 testing::ScriptedResponse{200, envelope, "application/json", delay});
}

class SignupTest : public ServiceTest {
 protected:
  SignupTest() { box.login(); }

  // Bodies of the requests made to `route`, in order.
  std::vector<std::string> bodies(const std::string& route) const {
    std::vector<std::string> out;
    for (const auto& r : svc.to(route)) out.push_back(r.body);
    return out;
  }
};

// A failed run: exit status 1, the "Error:" report first and the message
// repeated on the last line.
inline void expectFailure(const RunResult& r, const std::string& message) {
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err.rfind("Error: " + message + "\n", 0), 0u) << r.err;
  EXPECT_TRUE(r.err.ends_with("\n" + message + "\n")) << r.err;
}

}  // namespace brivon::e2e
