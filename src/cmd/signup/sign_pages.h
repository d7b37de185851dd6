// Reading sign-up records page by page: one page as signups and sign-del
// ask for it, or every page for the export.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "base/error.h"
#include "client/client.h"
#include "cmd/shared/api.h"
#include "model/sign_list_page.h"

namespace brivon::cmd {

// Records per page of an export (and of sign-del's one search page).
inline constexpr std::int64_t kFullPageSize = 200;

// One page of /activity/getSignListMore, decoded. Fails with
// "获取报名列表失败: %w" or "解析报名列表失败: %w"; with `showRawData` the
// latter also carries "\n原始数据: " and the data as received.
Result<model::SignListPage> fetchSignPage(client::Client& c, std::int64_t activityId,
                                          std::int64_t page, std::int64_t size, bool showRawData);

// Told after each page: its number and the number of pages the first
// page's total asks for.
using PageProgress = std::function<void(std::int64_t page, std::int64_t pages)>;

// What the reading of every page needs to know of one page.
struct PageFacts {
  std::size_t records = 0;  // in the page's list
  std::int64_t total = 0;   // as the page says; 0 where it says nothing readable
};

// Reads one page's reply and keeps what the caller wants of it: the
// page's facts, or the page's failure (pageFailure()). For the pages after
// the first it is called from threads of the reading's own, for several
// pages at once, in the order the answers arrive: a caller may read the
// records ahead while later pages are on their way.
using PageReading = std::function<Result<PageFacts>(std::int64_t page, api::Reply reply)>;

// Told of each page in page order, on the caller's thread, after it was
// read: a failure stops the reading there and is returned by
// forEachSignPage.
using PageTaker = std::function<Status(std::int64_t page)>;

// The failure of a page whose reply came as `answer`: "获取报名列表失败: %w"
// when the call failed, "解析报名列表失败: %w\n原始数据: <data>" when the data
// did not decode; nullopt when it did.
template <class T>
std::optional<Error> pageFailure(const Result<api::Decoded<T>>& answer) {
  if (!answer.ok()) return wrap("获取报名列表失败: ", answer.error());
  if (!answer->decoded.ok()) {
    Error e = wrap("解析报名列表失败: ", answer->decoded.error());
    e.message += "\n原始数据: " + answer->data;
    return e;
  }
  return std::nullopt;
}

// Pages asked for together at most, and so the most pages held beyond the
// last one handed on, whatever the service's total says.
inline constexpr std::int64_t kPageWindow = 8;

// Every page of kFullPageSize records, read by `read` and handed to `take`
// in page order. Stops at an empty or short page, and after
// ceil(total/200)+1 pages at most (total as page 1 says; none past page 1
// when it is 0 or less, or unreadable), so a service that repeats a page
// cannot keep it going. After the first page, pages are asked for in
// groups of at most kPageWindow (four requests under way at a time); a
// group ends early at the page the total predicts to be short. The first
// page (in page order) that fails before a short one fails it all; pages
// after the first short one count for nothing, failed or not.
Status forEachSignPage(client::Client& c, std::int64_t activityId, const PageProgress& progress,
                       const PageReading& read, const PageTaker& take);

// forEachSignPage's pages gathered into one: the first page's total and
// form with the records of pages 1, 2, ... up to the first short page.
Result<model::SignListPage> fetchAllSignPages(client::Client& c, std::int64_t activityId,
                                              const PageProgress& progress);

}  // namespace brivon::cmd
