#include "cmd/signup/sign_pages.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <exception>
#include <iterator>
#include <map>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "cmd/shared/api.h"

namespace brivon::cmd {

namespace {

// Requests under way at once while an export reads its pages.
constexpr std::size_t kPagesInFlight = 4;

// Reads the pages of each group on threads of its own, started once for
// the whole reading, while the transport keeps the requests going, so that
// reading a page never holds back the next request, and the pages that
// arrive together at the end of a group are read side by side. Pages are
// read in the order they arrive, by `read` on the thread that took them.
class PageReader {
 public:
  PageReader(std::size_t pagesAfterFirst, const PageReading& read) : read_(read) {
    const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t count = std::min({cores, kPagesInFlight, pagesAfterFirst});
    for (std::size_t i = 0; i < count; ++i) {
      try {
        workers_.emplace_back([this] { run(); });
      } catch (const std::system_error&) {
        break;  // with no thread at all, add() reads each page itself
      }
    }
  }
  PageReader(const PageReader&) = delete;
  PageReader& operator=(const PageReader&) = delete;
  ~PageReader() {
    {
      std::lock_guard<std::mutex> lock(mu_);
      closed_ = true;
    }
    ready_.notify_all();
    for (std::thread& worker : workers_) {
      if (worker.joinable()) worker.join();
    }
  }

  // A new group of pages, `first` to `last`.
  void start(std::int64_t first, std::int64_t last) {
    first_ = first;
    pages_.assign(static_cast<std::size_t>(last - first + 1), std::nullopt);
  }

  void add(std::int64_t page, api::Reply reply) {
    if (workers_.empty()) return read(page, std::move(reply));
    {
      std::lock_guard<std::mutex> lock(mu_);
      queue_.emplace_back(page, std::move(reply));
      ++unread_;
    }
    ready_.notify_one();
  }

  // Every page of the group added, read; in page order.
  std::vector<std::optional<Result<PageFacts>>>& finish() {
    std::unique_lock<std::mutex> lock(mu_);
    done_.wait(lock, [this] { return unread_ == 0; });
    return pages_;
  }

 private:
  void run() {
    for (;;) {
      std::unique_lock<std::mutex> lock(mu_);
      ready_.wait(lock, [this] { return closed_ || !queue_.empty(); });
      if (queue_.empty()) return;
      auto [page, reply] = std::move(queue_.front());
      queue_.pop_front();
      lock.unlock();
      read(page, std::move(reply));
      lock.lock();
      if (--unread_ == 0) done_.notify_all();
    }
  }

  void read(std::int64_t page, api::Reply reply) {
    auto& slot = pages_[static_cast<std::size_t>(page - first_)];
    try {
      slot = read_(page, std::move(reply));
    } catch (const std::exception& e) {
      // Nothing may leave a thread; the page fails as the command would.
      slot = Error{std::string("意外错误: ") + e.what()};
    }
  }

  std::int64_t first_ = 0;
  std::vector<std::optional<Result<PageFacts>>> pages_;
  const PageReading& read_;
  std::mutex mu_;
  std::condition_variable ready_;
  std::condition_variable done_;
  std::deque<std::pair<std::int64_t, api::Reply>> queue_;
  std::size_t unread_ = 0;  // added and not yet read
  bool closed_ = false;
  std::vector<std::thread> workers_;
};

}  // namespace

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

Status forEachSignPage(client::Client& c, std::int64_t activityId, const PageProgress& progress,
                       const PageReading& read, const PageTaker& take) {
  auto first = read(1, api::fetchSignListMoreRaw(c, activityId, 1, kFullPageSize));
  if (!first.ok()) return first.error();
  const std::int64_t total = std::max<std::int64_t>(first->total, 0);
  const std::int64_t pages = total / kFullPageSize + (total % kFullPageSize != 0 ? 1 : 0);
  const bool full = static_cast<std::int64_t>(first->records) >= kFullPageSize;
  if (Status s = take(1); !s.ok()) return s;
  if (progress) progress(1, std::max<std::int64_t>(1, pages));
  if (!full) return Status::Ok();

  // One page more than the total asks for is read while the last of them
  // was full. A total of whole pages says that the last one will be full,
  // so the one after it may go with them; otherwise a group stops at the
  // page the total says is short, and only a full one there leads on.
  const std::int64_t limit = pages + 1;
  const std::int64_t expected = total % kFullPageSize == 0 ? limit : pages;
  PageReader reader(static_cast<std::size_t>(limit - 1), read);
  for (std::int64_t next = 2; next <= limit;) {
    const std::int64_t last =
        std::min(next + kPageWindow - 1, next <= expected ? expected : limit);
    reader.start(next, last);
    api::fetchSignListPages(
        c, activityId, next, last, kFullPageSize, kPagesInFlight,
        [&reader](std::int64_t page, api::Reply reply) { reader.add(page, std::move(reply)); });
    auto& answers = reader.finish();
    for (std::int64_t page = next; page <= last; ++page) {
      auto& slot = answers[static_cast<std::size_t>(page - next)];
      if (!slot->ok()) return slot->error();
      const bool whole = static_cast<std::int64_t>((*slot)->records) >= kFullPageSize;
      if (Status s = take(page); !s.ok()) return s;
      if (progress) progress(page, std::max(page, pages));
      if (!whole) return Status::Ok();
    }
    next = last + 1;
  }
  return Status::Ok();
}

Result<model::SignListPage> fetchAllSignPages(client::Client& c, std::int64_t activityId,
                                              const PageProgress& progress) {
  model::SignListPage all;
  std::map<std::int64_t, model::SignListPage> ahead;
  std::mutex aheadLock;  // pages are read on several threads at once
  const PageReading read = [&](std::int64_t page, api::Reply reply) -> Result<PageFacts> {
    auto answer = api::decodeSignListPageOfAll(std::move(reply));
    if (auto failed = pageFailure(answer)) return *failed;
    PageFacts facts{answer->record.PageInfo.List.size(), answer->record.PageInfo.Total};
    std::lock_guard<std::mutex> lock(aheadLock);
    ahead[page] = std::move(answer->record);
    return facts;
  };
  const PageTaker take = [&](std::int64_t page) {
    model::SignListPage answer;
    {
      std::lock_guard<std::mutex> lock(aheadLock);
      auto it = ahead.find(page);
      answer = std::move(it->second);
      ahead.erase(it);
    }
    if (page == 1) {
      all = std::move(answer);
      return Status::Ok();
    }
    auto& list = answer.PageInfo.List;
    std::move(list.begin(), list.end(), std::back_inserter(all.PageInfo.List));
    return Status::Ok();
  };
  Status s = forEachSignPage(c, activityId, progress, read, take);
  if (!s.ok()) return s.error();
  return all;
}

}  // namespace brivon::cmd
