// A stand-in for the hosted service with fixed answers, for bench/run: the
// activity list (as many rows as the request's pageSize), the detail, the
// creation calls and the mini-program code. It prints its port and serves
// on 127.0.0.1 until it is killed.
//
//   canned_service [CODE_IMAGE]
//
// With CODE_IMAGE the code call names "code.png", served from that file;
// without it the code is empty, so a creation stops before the poster.
#include <httplib.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>

namespace {

std::string envelope(const std::string& data) {
  return R"({"status":1,"msg":"success","data":)" + data + "}";
}

std::string listRow(int i) {
  const std::string id = std::to_string(45000 + i);
  return R"({"id":)" + id + R"(,"name":"周末聚餐第)" + std::to_string(i) +
         R"(场","activity_key":"k)" + id +
         R"(","activity_type":106,"begin_time":"2026-05-27 00:00:00",)"
         R"("end_time":"2026-06-01 23:59:59","sign_num":12,"browse_num":345,)"
         R"("active_state":"3","add_time":"2026-05-20 09:14:02","activity_type_name":""})";
}

// One page of `size` rows, made once per size.
const std::string& listBody(int size) {
  static std::mutex mu;
  static std::map<int, std::string> pages;
  std::lock_guard<std::mutex> lock(mu);
  auto& body = pages[size];
  if (body.empty()) {
    std::string rows;
    for (int i = 0; i < size; ++i) rows += (i ? "," : "") + listRow(i);
    body = envelope(R"({"list":[)" + rows + R"(],"total":)" + std::to_string(size + 17) + "}");
  }
  return body;
}

constexpr const char* kDetail =
    R"({"activityDetail":{"id":45480,"name":"周末聚餐","activityKey":"k45480",)"
    R"("activityType":106,"beginTime":"2026-05-27 00:00:00","endTime":"2026-06-01 23:59:59",)"
    R"("signNum":0,"browseNum":0,"fmStatus":"3"},"signList":[]})";

}  // namespace

int main(int argc, char** argv) {
  std::string code;
  if (argc > 1) {
    std::ifstream in(argv[1], std::ios::binary);
    code.assign(std::istreambuf_iterator<char>(in), {});
    if (code.empty()) {
      std::fprintf(stderr, "canned_service: cannot read %s\n", argv[1]);
      return 1;
    }
  }
  const std::string smallCode = code.empty() ? "" : "code.png";
  const auto json = "application/json";

  httplib::Server server;
  // As a real service does on keep-alive connections: the headers and the
  // body go out as two writes, and the second would otherwise wait for the
  // client's delayed acknowledgement of the first on a reused connection.
  server.set_tcp_nodelay(true);
  server.Post("/mine/getCreateList", [&](const httplib::Request& req, httplib::Response& res) {
    const auto body = nlohmann::json::parse(req.body, nullptr, false);
    int size = 10;
    if (body.is_object() && body.contains("pageSize") && body["pageSize"].is_number_integer())
      size = body["pageSize"].get<int>();
    res.set_content(listBody(size < 0 ? 0 : size), json);
  });
  server.Post("/activity/activityDetail", [&](const httplib::Request&, httplib::Response& res) {
    res.set_content(envelope(kDetail), json);
  });
  server.Post("/activity/updateActivity", [&](const httplib::Request&, httplib::Response& res) {
    res.set_content(envelope("45480"), json);
  });
  server.Post("/activity/updateActivitySignList",
              [&](const httplib::Request&, httplib::Response& res) {
                res.set_content(envelope("null"), json);
              });
  server.Post("/activity/getActivityCode", [&](const httplib::Request&, httplib::Response& res) {
    res.set_content(envelope(R"({"smallCode":")" + smallCode + R"("})"), json);
  });
  server.Get("/code.png", [&](const httplib::Request&, httplib::Response& res) {
    res.set_content(code, "image/png");
  });

  const int port = server.bind_to_any_port("127.0.0.1");
  if (port <= 0) return 1;
  std::printf("%d\n", port);
  std::fflush(stdout);
  server.listen_after_bind();
}
