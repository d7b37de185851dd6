#include "cmd/signup/sign_pages.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <vector>

#include "cmd/shared/api.h"

namespace brivon::cmd {

namespace {

// Requests under way at once while an export reads its pages.
constexpr std::size_t kPagesInFlight = 4;

Result<model::SignListPage> pageOf(Result<api::Decoded<model::SignListPage>> answer,
                                   bool showRawData) {
  if (!answer.ok()) return wrap("获取报名列表失败: ", answer.error());
  if (!answer->decoded.ok()) {
    Error e = wrap("解析报名列表失败: ", answer->decoded.error());
    if (showRawData) e.message += "\n原始数据: " + answer->data;
    return e;
  }
  return std::move(answer->record);
}

}  // namespace

Result<model::SignListPage> fetchSignPage(client::Client& c, std::int64_t activityId,
                                          std::int64_t page, std::int64_t size, bool showRawData) {
  return pageOf(api::fetchSignListMore(c, activityId, page, size), showRawData);
}

Result<model::SignListPage> fetchAllSignPages(client::Client& c, std::int64_t activityId,
                                              const PageProgress& progress,
                                              const PageArrival& arrived) {
  auto first = fetchSignPage(c, activityId, 1, kFullPageSize, /*showRawData=*/true);
  if (!first.ok()) return first.error();
  if (arrived) arrived(1, *first);
  model::SignListPage all = std::move(*first);
  const std::int64_t total = std::max<std::int64_t>(all.PageInfo.Total, 0);
  const std::int64_t pages = total / kFullPageSize + (total % kFullPageSize != 0 ? 1 : 0);
  if (progress) progress(1, std::max<std::int64_t>(1, pages));
  if (static_cast<std::int64_t>(all.PageInfo.List.size()) < kFullPageSize) return all;

  // The pages the total asks for are read together, then one more while
  // the last of them was full. A total of whole pages says that the last
  // one will be full, so the one after it is read with them. Records are
  // taken in page order up to the first short page; pages after it count
  // for nothing, failed or not.
  const std::int64_t limit = pages + 1;
  const std::int64_t expected = total % kFullPageSize == 0 ? limit : pages;
  for (std::int64_t next = 2; next <= limit;) {
    const std::int64_t last = std::max(next, expected);
    std::vector<std::optional<Result<model::SignListPage>>> answers(
        static_cast<std::size_t>(last - next + 1));
    api::fetchSignListPages(c, activityId, next, last, kFullPageSize, kPagesInFlight,
                            [&](std::int64_t page, Result<api::Decoded<model::SignListPage>> answer) {
                              auto one = pageOf(std::move(answer), /*showRawData=*/true);
                              if (one.ok() && arrived) arrived(page, *one);
                              answers[static_cast<std::size_t>(page - next)] = std::move(one);
                            });
    for (std::int64_t page = next; page <= last; ++page) {
      auto& one = *answers[static_cast<std::size_t>(page - next)];
      if (!one.ok()) return one.error();
      auto& list = one->PageInfo.List;
      const bool full = static_cast<std::int64_t>(list.size()) >= kFullPageSize;
      std::move(list.begin(), list.end(), std::back_inserter(all.PageInfo.List));
      if (progress) progress(page, std::max(page, pages));
      if (!full) return all;
    }
    next = last + 1;
  }
  return all;
}

}  // namespace brivon::cmd
