// The test-support side of the sandbox: a journal of the requests it
// answered and stubs that answer a path in place of the stateful backend
// (a canned body or envelope, an HTTP status, a delay or a dropped
// connection), after the fashion of WireMock.
#pragma once

#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/error.h"
#include "json/json.h"

namespace brivon::sandbox {

struct JournalEntry {
  std::string time;
  std::string method;
  std::string target;  // path and query, as sent
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
  int status = 0;
  std::string response;
};

class Journal {
 public:
  // The oldest entries are dropped beyond this many, so a long load run
  // cannot exhaust memory.
  static constexpr std::size_t kCapacity = 5000;

  void add(JournalEntry e);
  // Every entry, oldest first; with `pathPrefix`, those whose target
  // starts with it.
  json::Value toJson(const std::string& pathPrefix) const;
  void clear();

 private:
  mutable std::mutex mu_;
  std::deque<JournalEntry> entries_;
};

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
