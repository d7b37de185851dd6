// Load driver for bench/sandbox-load. Drives a running brivon-sandbox with a
// bounded mix of create, sign and detail requests from several keep-alive
// clients, then checks that the state holds exactly what was acknowledged.
//
//   sandbox-load-driver run URL [--threads N] [--requests N] [--acks FILE] [--idle N]
//   sandbox-load-driver verify URL --acks FILE
//   sandbox-load-driver pages URL --pid PID [--threads N] [--signups N,N,...]
//
// `run` prints throughput, errors and the consistency check; with --acks it
// appends every acknowledged change to FILE as it happens (and stops a
// thread at its first transport failure, as when the sandbox is killed);
// with --idle it first opens N keep-alive connections that each make one
// request and then idle through the run. `verify` reads such a file and
// checks each change against the sandbox. `pages` fills one activity with
// sign-ups up to each of the given counts in turn and prints, at each, the
// sandbox's CPU time (process PID, from /proc) and the wall time per page
// of 200 sign-ups.
#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

// Empty `acks` and zero `pid` mean "not given"; main refuses `verify` and `pages` without them.
// The sign-up counts are running totals, so they are meant to rise.
struct Options {
  std::string mode;
  std::string url;
  int threads = 8;
  int requests = 2000;
  std::string acks;
  int idle = 0;
  int pid = 0;
  std::vector<int> signups{4000, 100000};
};

// Holds one connection and one login token. Each worker thread makes its own, so the thread count
// is also the number of busy connections.
class Api {
 public:
  Api(const std::string& url, std::string token) : client_(url), token_(std::move(token)) {
    client_.set_keep_alive(true);
    client_.set_tcp_nodelay(true);  // headers and body go out as two writes
    client_.set_connection_timeout(2);
    client_.set_read_timeout(10);
  }
  // The envelope, or null when no HTTP answer arrived.
  json post(const std::string& path, const json& body) {
    httplib::Headers headers{{"Access-Token", token_}};
    auto res = client_.Post(path.c_str(), headers, body.dump(), "application/json;charset=UTF-8");
    // The HTTP status is not looked at. A body that is not JSON gives null just as a missing
    // answer does, so `run` counts both as "without an answer".
    if (!res) return nullptr;
    json parsed = json::parse(res->body, nullptr, false);
    return parsed.is_discarded() ? json(nullptr) : parsed;
  }

 private:
  httplib::Client client_;
  std::string token_;
};

// The three calls depend on their order: the first yields the scene key, the second confirms that
// key as a user, and only then is the token read from the status. An empty result tells the caller
// that the first or last call got no answer.
std::string login(const std::string& url) {
  httplib::Client c(url);
  auto started = c.Post("/cli/login/qrcode", "", "application/json;charset=UTF-8");
  if (!started) return {};
  const std::string key = json::parse(started->body)["data"]["sceneKey"];
  c.Post("/cli/login/confirm", httplib::Params{{"key", key}, {"nickname", "压测用户"}});
  auto status = c.Get(("/cli/login/status?key=" + key).c_str());
  if (!status) return {};
  return json::parse(status->body)["data"]["token"];
}

// The wide date range keeps the activity current whenever the driver runs. Its one required field
// is the one signUp answers by name, so the two must change together.
json newActivity(const std::string& name) {
  return {
      {"name", name},
      {"activityType", 106},
      {"beginTime", "2020-01-01 00:00:00"},
      {"endTime", "2099-12-31 23:59:59"},
      {"signList",
       {{{"signListName", "报名信息"},
         {"signField", {{{"fieldName", "姓名"}, {"type", 1}, {"isRequired", 1}, {"sort", 0}}}}}}}};
}

// `signInfo` is JSON text inside the JSON body, hence the inner dump(). For n = 7 it is the string
// [{"fieldName":"姓名","value":"压测7"}].
json signUp(std::int64_t activity, int n) {
  const std::string name = "压测" + std::to_string(n);
  return {{"activityId", activity},
          {"fmSignListId", ""},
          {"generalCheckTimes", 1},
          {"joinNum", 1},
          {"listGroupName", ""},
          {"name", name},
          {"projectVos", json::array()},
          {"signInfo", json::array({{{"fieldName", "姓名"}, {"value", name}}}).dump()}};
}

bool ok(const json& envelope) { return envelope.is_object() && envelope.value("status", 0) == 1; }

// Every sign-up record of an activity, page by page.
std::set<std::int64_t> orderIds(Api& api, std::int64_t activity, std::int64_t& total) {
  std::set<std::int64_t> ids;
  // Stays -1 if the very first page fails. A later failure returns the IDs gathered so far with
  // the last total seen, so the caller's comparison of the two shows the gap.
  total = -1;
  for (int page = 1;; ++page) {
    json e = api.post(
        "/activity/getSignListMore",
        {{"activityId", activity}, {"pageNum", page}, {"pageSize", 200}, {"signShowType", 1}});
    if (!ok(e)) return ids;
    const json& info = e["data"]["pageInfo"];
    total = info["total"];
    for (const json& r : info["list"]) ids.insert(r["id"].get<std::int64_t>());
    // A short page is the last one. With exactly 400 records pages 1 and 2 are full, and the empty
    // page 3 ends the loop.
    if (info["list"].size() < 200) return ids;
  }
}

std::int64_t signNum(Api& api, std::int64_t activity) {
  json e = api.post("/activity/activityDetail", {{"activityId", activity}});
  // A refusal and a missing answer both give -1, which the checks read as "this activity does not
  // exist".
  return ok(e) ? e["data"]["activityDetail"]["signNum"].get<std::int64_t>() : -1;
}

// Connections that each send one request and then stay open, idle.
class IdleConnections {
 public:
  IdleConnections(const std::string& url, int count) {
    const int port = std::stoi(url.substr(url.rfind(':') + 1));
    const std::string request = "GET /cli/user/info HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    for (int i = 0; i < count; ++i) {
      const int s = ::socket(AF_INET, SOCK_STREAM, 0);
      sockaddr_in addr{};
      addr.sin_family = AF_INET;
      addr.sin_port = htons(static_cast<std::uint16_t>(port));
      addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
      // Running out of descriptors or a refused connection ends the loop early without an error;
      // size() then tells how many connections were really opened.
      if (s < 0) break;
      if (::connect(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        ::close(s);
        break;
      }
      ::send(s, request.data(), request.size(), MSG_NOSIGNAL);
      sockets_.push_back(s);
    }
  }
  ~IdleConnections() {
    for (int s : sockets_) ::close(s);
  }
  // The destructor closes the descriptors, so a copy would close them a second time, perhaps after
  // the numbers had been reused.
  IdleConnections(const IdleConnections&) = delete;
  IdleConnections& operator=(const IdleConnections&) = delete;
  std::size_t size() const { return sockets_.size(); }

 private:
  std::vector<int> sockets_;
};

// CPU seconds process `pid` has used (user and system), from /proc.
double cpuSeconds(int pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The second field is the command name in parentheses, which may itself hold spaces or
  // parentheses. Counting from the last ")" keeps the later field numbers right.
  const std::size_t close = text.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream fields(text.substr(close + 2));
  std::string field;
  double user = 0, system = 0;
  for (int i = 3; fields >> field; ++i) {  // field 3 is the state
    // Fields 14 and 15 are user and system time in clock ticks. At 100 ticks per second, 200 + 50
    // ticks come out as 2.5 s.
    if (i == 14) user = std::stod(field);
    if (i == 15) {
      system = std::stod(field);
      break;
    }
  }
  return (user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Each round first fills up to its count, joins the fillers, and only then measures, so the CPU
// time covers page reads and no sign-ups. Failed sign-ups or pages are printed but do not change
// the exit code.
int pages(const Options& o) {
  const std::string token = login(o.url);
  if (token.empty()) {
    std::cerr << "cannot log in at " << o.url << "\n";
    return 1;
  }
  Api api(o.url, token);
  json created = api.post("/activity/updateActivity", newActivity("翻页测量"));
  if (!ok(created)) {
    std::cerr << "cannot create the activity: " << created.dump() << "\n";
    return 1;
  }
  const std::int64_t activity = created["data"];
  int have = 0;
  for (int target : o.signups) {
    // Continues where the last round stopped: after 4000, the round for 100000 sends numbers 4000
    // to 99999, which is 96000 sign-ups.
    std::atomic<int> next{have}, errors{0};
    std::vector<std::thread> fillers;
    for (int t = 0; t < o.threads; ++t) {
      fillers.emplace_back([&] {
        Api filler(o.url, token);
        for (int n = next++; n < target; n = next++) {
          if (!ok(filler.post("/activity/sign", signUp(activity, n)))) ++errors;
        }
      });
    }
    for (std::thread& f : fillers) f.join();
    have = target;
    if (errors > 0) std::printf("  (%d sign-ups failed while filling)\n", errors.load());

    // Pages spread over the whole list, the last ones included, each
    // fetched on one keep-alive connection.
    const int lastPage = std::max(1, (target + 199) / 200);
    constexpr int kPages = 100;
    const double cpuBefore = cpuSeconds(o.pid);
    const auto began = std::chrono::steady_clock::now();
    int fetched = 0;
    for (int k = 0; k < kPages; ++k) {
      // Maps k = 0 to page 1 and k = 99 to the last page. With 500 pages, k = 50 gives 1 + 50 *
      // 499 / 99 = 253. Short lists have pages fetched more than once.
      const int page = 1 + static_cast<int>(static_cast<long long>(k) * (lastPage - 1) / (kPages - 1));
      json e = api.post("/activity/getSignListMore", {{"activityId", activity},
                                                      {"pageNum", page},
                                                      {"pageSize", 200},
                                                      {"signShowType", 1}});
      if (ok(e)) ++fetched;
    }
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    // CPU time advances in whole ticks. At 10 ms a tick, dividing by 100 pages brings the step
    // down to 0.1 ms per page.
    const double cpu = cpuSeconds(o.pid) - cpuBefore;
    std::printf("%7d sign-ups:     %.2f ms sandbox CPU, %.2f ms wall per page of 200 (%d pages)\n",
                target, cpu * 1000 / kPages, wall * 1000 / kPages, fetched);
  }
  return 0;
}

// Creates the targets, opens the idle connections, times the workers, and compares the sandbox
// with what they recorded once all have joined. Returns 1 if setup fails or the state differs.
int run(const Options& o) {
  const std::string token = login(o.url);
  if (token.empty()) {
    std::cerr << "cannot log in at " << o.url << "\n";
    return 1;
  }
  std::ofstream acks;
  std::mutex acksMu;
  if (!o.acks.empty()) {
    acks.open(o.acks, std::ios::trunc);
    // The token goes first so that `verify` can use the same login after a restart.
    acks << "token " << token << std::endl;
  }
  auto ack = [&](const std::string& line) {
    if (o.acks.empty()) return;
    // Workers call this while holding resultsMu, so the lock order is resultsMu, then acksMu.
    // Taking them the other way round elsewhere could deadlock.
    std::lock_guard<std::mutex> lock(acksMu);
    acks << line << std::endl;  // flushed: the file survives the driver too
  };

  // One activity per thread to sign up for, created before the clock runs.
  std::vector<std::int64_t> targets;
  {
    Api api(o.url, token);
    for (int t = 0; t < o.threads; ++t) {
      json e = api.post("/activity/updateActivity", newActivity("压测目标" + std::to_string(t)));
      if (!ok(e)) {
        std::cerr << "cannot create the target activities: " << e.dump() << "\n";
        return 1;
      }
      targets.push_back(e["data"]);
      ack("create " + std::to_string(targets.back()));
    }
  }

  // Opened before the clock runs and idle all through the run.
  const IdleConnections idle(o.url, o.idle);
  if (o.idle > 0) std::printf("idle connections:    %zu open\n", idle.size());

  std::atomic<int> next{0}, errors{0}, transportErrors{0};
  std::mutex resultsMu;
  std::map<std::int64_t, std::set<std::int64_t>> signed_;  // activity -> order IDs
  std::vector<std::int64_t> created;
  const auto began = std::chrono::steady_clock::now();
  std::vector<std::thread> workers;
  for (int t = 0; t < o.threads; ++t) {
    workers.emplace_back([&, t] {
      Api api(o.url, token);
      for (int n = next++; n < o.requests; n = next++) {
        // Chosen by request number, not by thread, so threads share targets. With 8 targets,
        // sign-ups (n % 4 of 1 or 2) land on indexes 1, 2, 5 and 6.
        const std::int64_t target = targets[static_cast<std::size_t>(n) % targets.size()];
        json e;
        switch (n % 4) {
          case 0:
            e = api.post("/activity/updateActivity", newActivity("压测活动" + std::to_string(n)));
            if (ok(e)) {
              std::lock_guard<std::mutex> lock(resultsMu);
              created.push_back(e["data"]);
              ack("create " + e["data"].dump());
            }
            break;
          case 1:
          case 2:
            e = api.post("/activity/sign", signUp(target, n));
            if (ok(e)) {
              const std::int64_t order = e["data"]["id"];
              std::lock_guard<std::mutex> lock(resultsMu);
              signed_[target].insert(order);
              // Written only after the answer arrived. A sign-up that was stored but whose answer
              // got lost is therefore not in the file.
              ack("sign " + std::to_string(target) + " " + std::to_string(order));
            }
            break;
          default:
            e = api.post("/activity/activityDetail", {{"activityId", target}});
        }
        if (!ok(e)) {
          ++errors;
          if (e.is_null()) {
            ++transportErrors;
            if (!o.acks.empty()) return;  // the sandbox is gone
          }
        }
      }
      (void)t;
    });
  }
  for (std::thread& w : workers) w.join();
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  // Each worker that runs to the end draws one number too many: 2000 requests on 8 threads leave
  // the counter at 2008.
  const int sent = std::min(next.load(), o.requests);

  std::printf("requests:            %d (%d threads, create/sign/sign/detail)\n", sent, o.threads);
  std::printf("time:                %.3f s\n", seconds);
  std::printf("requests per second: %.0f\n", sent / seconds);
  std::printf("errors:              %d (%d without an answer)\n", errors.load(),
              transportErrors.load());
  // Without an answer it is unknown whether a change was stored, so an exact comparison would
  // prove nothing. After a kill, `verify` does the checking.
  if (transportErrors > 0) return 0;  // nothing left to check against

  // The state must hold exactly the acknowledged changes.
  Api api(o.url, token);
  int lost = 0, extra = 0, mismatched = 0;
  std::size_t signs = 0;
  for (std::int64_t target : targets) {
    std::int64_t total = 0;
    const std::set<std::int64_t> stored = orderIds(api, target, total);
    // Indexing adds an empty set for a target nobody signed up for, so any record stored there
    // counts as unexpected.
    const std::set<std::int64_t>& acked = signed_[target];
    signs += acked.size();
    for (std::int64_t id : acked) lost += stored.count(id) == 0 ? 1 : 0;
    for (std::int64_t id : stored) extra += acked.count(id) == 0 ? 1 : 0;
    // Three figures must agree: the detail's signNum, the list's own total, and the distinct IDs
    // read page by page.
    if (signNum(api, target) != total || total != static_cast<std::int64_t>(stored.size())) {
      ++mismatched;
    }
  }
  int missingActivities = 0;
  for (std::int64_t id : created) missingActivities += signNum(api, id) < 0 ? 1 : 0;
  json list = api.post("/mine/getCreateList", {{"pageNum", 1}, {"pageSize", 1}, {"recordType", 1}});
  const std::int64_t listed = ok(list) ? list["data"]["total"].get<std::int64_t>() : -1;
  // Counts the targets too: 2000 requests on 8 threads expect 500 + 8 = 508. This holds only if
  // the account had no activities before the run.
  const auto expected = static_cast<std::int64_t>(created.size() + targets.size());

  std::printf("acknowledged:        %zu creates, %zu sign-ups\n", created.size(), signs);
  std::printf("lost updates:        %d sign-ups, %d activities\n", lost, missingActivities);
  std::printf("unexpected records:  %d\n", extra);
  std::printf("signNum = records:   %s\n", mismatched == 0 ? "yes, for every activity" : "NO");
  std::printf("activities listed:   %lld of %lld\n", static_cast<long long>(listed),
              static_cast<long long>(expected));
  const bool consistent =
      lost == 0 && extra == 0 && mismatched == 0 && missingActivities == 0 && listed == expected;
  std::printf("final state matches: %s\n", consistent ? "yes" : "NO");
  return consistent ? 0 : 1;
}

// Looks only for missing changes, not for extra ones, because the sandbox may have stored changes
// whose answers were cut off by the kill.
int verify(const Options& o) {
  std::ifstream in(o.acks);
  std::string line, token;
  std::vector<std::int64_t> activities;
  std::map<std::int64_t, std::set<std::int64_t>> signed_;
  std::size_t signs = 0;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string kind;
    words >> kind;
    if (kind == "token") {
      words >> token;
    } else if (kind == "create") {
      std::int64_t id = 0;
      // A line without its number, such as one cut short, is skipped, as are lines of an unknown
      // kind.
      if (words >> id) activities.push_back(id);
    } else if (kind == "sign") {
      std::int64_t activity = 0, order = 0;
      if (words >> activity >> order) {
        signed_[activity].insert(order);
        ++signs;
      }
    }
  }
  Api api(o.url, token);
  int missingActivities = 0, lost = 0, mismatched = 0;
  for (std::int64_t id : activities) {
    const std::int64_t num = signNum(api, id);
    if (num < 0) {
      ++missingActivities;
      // Sign-ups of a missing activity are not added to the lost count; the activity alone makes
      // the check fail.
      continue;
    }
    std::int64_t total = 0;
    const std::set<std::int64_t> stored = orderIds(api, id, total);
    if (num != total) ++mismatched;
    for (std::int64_t order : signed_[id]) lost += stored.count(order) == 0 ? 1 : 0;
  }
  std::printf("acknowledged before the kill: %zu activities, %zu sign-ups\n", activities.size(),
              signs);
  std::printf("missing after the restart:    %d activities, %d sign-ups\n", missingActivities,
              lost);
  std::printf("signNum = records:            %s\n", mismatched == 0 ? "yes" : "NO");
  // An empty or unreadable file lists nothing that could be missing; requiring a token keeps it
  // from passing.
  const bool complete = missingActivities == 0 && lost == 0 && mismatched == 0 && !token.empty();
  std::printf("restarted state complete:     %s\n", complete ? "yes" : "NO");
  return complete ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (argc < 3) {
    std::cerr << "usage: sandbox-load-driver run|verify|pages URL [--threads N] [--requests N] "
                 "[--acks FILE] [--idle N] [--pid PID] [--signups N,N,...]\n";
    return 2;
  }
  o.mode = argv[1];
  o.url = argv[2];
  // Flags are read in pairs. A last flag without a value and unknown flags are ignored.
  for (int i = 3; i + 1 < argc; i += 2) {
    const std::string flag = argv[i], value = argv[i + 1];
    // At least one thread, since `run` takes the request number modulo the number of targets, one
    // per thread.
    if (flag == "--threads") o.threads = std::max(1, std::stoi(value));
    if (flag == "--requests") o.requests = std::max(0, std::stoi(value));
    if (flag == "--acks") o.acks = value;
    if (flag == "--idle") o.idle = std::max(0, std::stoi(value));
    if (flag == "--pid") o.pid = std::stoi(value);
    if (flag == "--signups") {
      // The given list replaces the default counts instead of adding to them.
      o.signups.clear();
      std::istringstream counts(value);
      for (std::string count; std::getline(counts, count, ',');) o.signups.push_back(std::stoi(count));
    }
  }
  if (o.mode == "run") return run(o);
  if (o.mode == "pages" && o.pid > 0) return pages(o);
  if (o.mode == "verify" && !o.acks.empty()) return verify(o);
  std::cerr << "unknown mode " << o.mode << "\n";
  return 2;
}
