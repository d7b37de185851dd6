// The test-support side of the sandbox: a journal of the requests it
// answered and stubs that answer a path in place of the stateful backend
// (a canned body or envelope, an HTTP status, a delay or a dropped
// connection), after the fashion of WireMock.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/error.h"
#include "json/json.h"

namespace brivon::sandbox {

// One answered request as the service hands it to the journal. The body
// and response are only looked at: the journal keeps a capped copy.
struct JournalEntry {
  std::string time;
  std::string method;
  std::string target;  // path and query, as sent
  std::vector<std::pair<std::string, std::string>> headers;
  std::string_view body;
  int status = 0;
  std::string_view response;
};

class Journal {
 public:
  // The oldest entries are dropped beyond this many, so a long load run
  // cannot exhaust memory.
  static constexpr std::size_t kCapacity = 5000;
  // Of each body and response text only this many bytes are kept (cut
  // before a UTF-8 sequence that would cross the limit); the entry records
  // the full size and whether it was cut.
  static constexpr std::size_t kMaxKeptBytes = 64 * 1024;

  // Renders the entry's JSON object once, here, outside the lock.
  void add(const JournalEntry& e);
  // The JSON array of every entry, oldest first; with `pathPrefix`, of
  // those whose target starts with it. Members in byte order: body,
  // bodySize, bodyTruncated, headers, method, path, response,
  // responseSize, responseTruncated, status, time. Linear in the size of
  // the answer; the lock is held only to collect the entries.
  std::string toJsonText(const std::string& pathPrefix) const;
  void clear();

 private:
  struct Kept {
    std::string target;
    std::shared_ptr<const std::string> json;  // the rendered object
  };
  mutable std::mutex mu_;
  std::deque<Kept> entries_;
};

// The length of the longest prefix of `text` of at most `maxBytes` bytes
// that does not end inside a UTF-8 sequence (all of `text` when it fits).
std::size_t utf8Prefix(std::string_view text, std::size_t maxBytes);

struct Stub {
  std::int64_t id = 0;
  std::string method;  // empty: any method
  std::string path;
  int status = 200;
  std::string body;
  std::string contentType = "application/json;charset=UTF-8";
  int delayMs = 0;
  bool drop = false;        // close the connection instead of answering
  std::int64_t times = -1;  // answers left; -1 without limit
};

class Stubs {
 public:
  // Reads a stub from its JSON description:
  // {"path": "/activity/sign", "method": "POST", "status": 500,
  //  "body": "raw text" | "envelope": {...}, "delayMs": 2000,
  //  "fault": "drop", "times": 1}
  Result<std::int64_t> add(const json::Value& definition);
  // The newest live stub for the request, counting the answer against its
  // `times`.
  std::optional<Stub> take(const std::string& method, const std::string& path);
  json::Value toJson() const;
  void clear();

 private:
  mutable std::mutex mu_;
  std::vector<Stub> stubs_;
  std::int64_t nextId_ = 1;
};

}  // namespace brivon::sandbox
