#include "cmd/signup/sign_pages.h"

#include <algorithm>
#include <iterator>

#include "cmd/shared/api.h"

namespace brivon::cmd {

Result<model::SignListPage> fetchSignPage(client::Client& c, std::int64_t activityId,
                                          std::int64_t page, std::int64_t size, bool showRawData) {
  auto answer = api::fetchSignListMore(c, activityId, page, size);
  if (!answer.ok()) return wrap("获取报名列表失败: ", answer.error());
  if (!answer->decoded.ok()) {
    Error e = wrap("解析报名列表失败: ", answer->decoded.error());
    if (showRawData) e.message += "\n原始数据: " + answer->data;
    return e;
  }
  return std::move(answer->record);
}

Result<model::SignListPage> fetchAllSignPages(client::Client& c, std::int64_t activityId,
                                              const PageProgress& progress) {
  model::SignListPage all;
  std::int64_t pages = 0;
  std::int64_t limit = 1;  // until the first page tells the total
  for (std::int64_t page = 1; page <= limit; ++page) {
    auto one = fetchSignPage(c, activityId, page, kFullPageSize, /*showRawData=*/true);
    if (!one.ok()) return one.error();
    if (page == 1) {
      const std::int64_t total = std::max<std::int64_t>(one->PageInfo.Total, 0);
      pages = total / kFullPageSize + (total % kFullPageSize != 0 ? 1 : 0);
      limit = pages + 1;
      all.PageInfo.Total = one->PageInfo.Total;
      all.FieldList = std::move(one->FieldList);
    }
    auto& list = one->PageInfo.List;
    const bool full = static_cast<std::int64_t>(list.size()) >= kFullPageSize;
    std::move(list.begin(), list.end(), std::back_inserter(all.PageInfo.List));
    if (progress) progress(page, std::max(page, pages));
    if (!full) break;
  }
  return all;
}

}  // namespace brivon::cmd
