/*
 * Turns response text into rows and a total. The first non-blank character picks which form to
 * stream; if that attempt gives up, the text is parsed once and tried as a page, then as an array.
 */
#include "model/activity_list.h"

#include <utility>

#include "model/decode.h"

namespace brivon::model {

namespace {

ActivityList fromPage(ActivityListPage&& page) {
  return {std::move(page.List).value_or(std::vector<ActivityListItem>{}), page.Total};
}

ActivityList fromBare(std::vector<ActivityListItem>&& bare) {
  // Counted before the move: the braces below evaluate left to right, so a size read there would
  // come from the emptied vector.
  const auto count = static_cast<std::int64_t>(bare.size());
  return {std::move(bare), count};
}

bool startsWithArray(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  return first != std::string_view::npos && text[first] == '[';
}

}  // namespace

Result<ActivityList> decodeActivityList(std::string_view data) {
  // The quick way first: an array is never a page, so it is read as the
  // bare form directly.
  if (startsWithArray(data)) {
    std::vector<ActivityListItem> bare;
    if (detail::decodeStreaming(data, bare)) return fromBare(std::move(bare));
  } else {
    ActivityListPage page;
    if (detail::decodeStreaming(data, page)) return fromPage(std::move(page));
  }
  Result<json::Document> doc = json::parseDocument(data);
  if (!doc.ok()) return doc.error();
  ActivityListPage page;
  Status asObject = decodeInto(*doc, page);
  if (asObject.ok()) return fromPage(std::move(page));
  std::vector<ActivityListItem> bare;
  // This attempt's own error is dropped, so [1] is reported as an array where a page was expected.
  if (decodeInto(*doc, bare).ok()) return fromBare(std::move(bare));
  return asObject.error();
}

}  // namespace brivon::model
