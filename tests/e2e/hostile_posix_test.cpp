// Hostile answers and odd local files, through the real binary: whatever the
// service or the disk holds, brivon ends with a report and a status, leaks
// nothing to another host, and changes no stored file.
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <thread>

#include <png.h>

#include "json/json.h"
#include "poster/codec.h"
#include "support/e2e/activity_fixture.h"
#include "support/raw_server.h"
#include "support/temp_dir.h"
#include "support/test_certificate.h"
#include "support/test_images.h"

namespace brivon::e2e {
namespace {

namespace fs = std::filesystem;

constexpr const char* kDetailPath = "/activity/activityDetail";
constexpr const char* kLastCreate = R"({"name":"上次","activityType":106})";

// One isolated world per case: the service, a second host that must never
// be reached, and a logged-in fresh home with a last-creation record.
struct Scene {
  testing::FakeService svc;
  testing::FakeService other;
  FreshHome box;
  std::unique_ptr<testing::RawServer> raw;  // for replies no library sends
  std::unique_ptr<testing::TempDir> scratch;

  Scene() {
    box.loginServer = svc.url();
    box.login("tok-a");
    box.writeFile(box.configDir() / "last_create.json", kLastCreate);
    box.env.push_back("BRIVON_IMAGE_HOST=" + svc.url() + "/img/");
    box.env.push_back("BRIVON_FONT_FILES=");
  }

  std::string server() const { return raw ? raw->url() : svc.url(); }

  // Replies come from `server` instead of svc, and the login is made there.
  void answerFrom(std::unique_ptr<testing::RawServer> server) {
    raw = std::move(server);
    box.loginAt(raw->url());
  }

  // Every stored file with its bytes (symbolic links by their target).
  std::map<std::string, std::string> stored() const {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::directory_iterator(box.configDir())) {
      files[e.path().filename().string()] = e.is_symlink()
                                                ? "-> " + fs::read_symlink(e.path()).string()
                                            : e.is_regular_file() ? box.readFile(e.path())
                                                                  : "(special)";
    }
    return files;
  }
};

// A PNG whose header declares `width` x `height` and holds one tiny IDAT.
std::string pngDeclaring(png_uint_32 width, png_uint_32 height) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = 1;
  image.height = 1;
  image.format = PNG_FORMAT_GRAY;
  const unsigned char pixel = 0;
  png_alloc_size_t size = 0;
  png_image_write_to_memory(&image, nullptr, &size, 0, &pixel, 0, nullptr);
  std::string out(size, '\0');
  png_image_write_to_memory(&image, out.data(), &size, 0, &pixel, 0, nullptr);
  out.resize(size);
  // Patch IHDR's width and height (bytes 16..23); the CRC then fails too,
  // but libpng checks the size limits first.
  for (int i = 0; i < 4; ++i) {
    out[16 + i] = static_cast<char>((width >> (24 - 8 * i)) & 0xff);
    out[20 + i] = static_cast<char>((height >> (24 - 8 * i)) & 0xff);
  }
  return out;
}

std::string nested(int depth) {
  std::string s;
  for (int i = 0; i < depth; ++i) s += "[";
  for (int i = 0; i < depth; ++i) s += "]";
  return s;
}

struct HostileCase {
  const char* name;
  std::function<void(Scene&)> setup;
  std::function<std::vector<std::string>(Scene&)> args;  // after --server/--appid
  int status;
  // The last line of stderr (status 1) or a line of stdout (status 0).
  std::function<std::string(Scene&)> line;
  bool prefixOnly = false;  // `line` is a prefix (the transport's own words follow)
  bool creates = false;     // a creation, which rewrites last_create.json by design
};

void PrintTo(const HostileCase& c, std::ostream* os) { *os << c.name; }

std::vector<std::string> get5(Scene&) { return {"get", "5"}; }

std::string detailFailure(Scene& s, const std::string& inner) {
  (void)s;
  return "获取活动详情失败: " + inner;
}

std::string refusedTo(Scene& s, const std::string& why) {
  return detailFailure(s, "请求失败: POST \"" + s.server() + kDetailPath + "\": " + why);
}

const std::string kPosterWarning = "  ⚠️  生成海报失败: ";

void scriptCreationWithCode(Scene& s, const std::string& image) {
  s.svc.ok(kCreateRoute, "45480");
  s.svc.ok(kFormRoute, "true");
  s.svc.refuse(kDetailRoute, "无");
  s.svc.ok(kCodeRoute, R"({"smallCode":"c.png"})");
  s.svc.on("GET /img/c.png", testing::ScriptedResponse{200, image, "image/png"});
}

std::vector<std::string> createFlags(Scene&) {
  return {"create", "-n", "聚餐", "-b", "2026-05-27", "-e", "2026-06-01"};
}

const std::string kBodyWithNul("{\"status\":1,\"data\":{}}\0<html>", 29);

const HostileCase kCases[] = {
    // Leaks and injection.
    {"307 to another host",
     [](Scene& s) { s.svc.redirect(kDetailRoute, 307, s.other.url() + "/steal"); }, get5, 1,
     [](Scene& s) { return refusedTo(s, "拒绝重定向到其他主机 \"" + s.other.url() + "/steal\""); }},
    {"302 to another host",
     [](Scene& s) { s.svc.redirect(kDetailRoute, 302, s.other.url() + "/steal"); }, get5, 1,
     [](Scene& s) { return refusedTo(s, "拒绝重定向到其他主机 \"" + s.other.url() + "/steal\""); }},
    {"redirect to a local file",
     [](Scene& s) { s.svc.redirect(kDetailRoute, 307, "file:///etc/passwd"); }, get5, 1,
     [](Scene& s) { return refusedTo(s, "拒绝重定向到非 HTTP 地址 \"file:///etc/passwd\""); }},
    {"redirect loop", [](Scene& s) { s.svc.redirect(kDetailRoute, 307, kDetailPath); }, get5, 1,
     [](Scene& s) {
       return detailFailure(
           s, "请求失败: POST \"" + s.svc.url() + kDetailPath + "\": 重定向超过 10 次");
     }},
    {"HTTP/0.9 reply",
     [](Scene& s) { s.answerFrom(std::make_unique<testing::RawServer>(R"({"status":1,"data":{}})")); },
     get5, 1,
     [](Scene& s) {
       return detailFailure(s, "请求失败: POST \"" + s.server() + kDetailPath + "\": ");
     },
     true},
    {"token with CR LF in config.json", [](Scene& s) { s.box.login("tok\\r\\nX-Injected: 1"); },
     get5, 1,
     [](Scene& s) { return detailFailure(s, "创建请求失败: 请求头 Access-Token 含有控制字符"); }},
    {"token with an escaped NUL in config.json", [](Scene& s) { s.box.login("tok\\u0000other"); },
     get5, 1,
     [](Scene& s) { return detailFailure(s, "创建请求失败: 请求头 Access-Token 含有控制字符"); }},
    {"app ID with a line feed", [](Scene&) {},
     [](Scene&) {
       return std::vector<std::string>{"--appid", "wx\nGET / HTTP/1.1", "get", "5"};
     },
     1, [](Scene& s) { return detailFailure(s, "创建请求失败: 请求头 Appid 含有控制字符"); }},
    {"config.json with a NUL and garbage after the value",
     [](Scene& s) {
       s.box.writeFile(s.box.configDir() / "config.json",
                       std::string("{\"token\":\"tok-a\"}\0garbage", 25));
     },
     get5, 1,
     [](Scene&) { return std::string("解析配置文件失败: invalid JSON: NUL byte at offset 17"); }},
    {"service body with a NUL and garbage after the envelope",
     [](Scene& s) { s.svc.on(kDetailRoute, kBodyWithNul); }, get5, 1,
     [](Scene& s) {
       return detailFailure(s, R"(解析响应失败: {"status":1,"data":{}})"
                               "\uFFFD<html>");
     }},
    // Wrong types, truncated and foreign bodies.
    {"status as a string", [](Scene& s) { s.svc.on(kDetailRoute, R"({"status":"1"})"); }, get5, 1,
     [](Scene& s) { return detailFailure(s, R"(解析响应失败: {"status":"1"})"); }},
    {"truncated body", [](Scene& s) { s.svc.on(kDetailRoute, R"({"status":1,"data":{"activ)"); },
     get5, 1,
     [](Scene& s) { return detailFailure(s, R"(解析响应失败: {"status":1,"data":{"activ)"); }},
    {"HTML error page",
     [](Scene& s) { s.svc.on(kDetailRoute, "<html>502 Bad Gateway</html>", 502); }, get5, 1,
     [](Scene& s) { return detailFailure(s, "解析响应失败: <html>502 Bad Gateway</html>"); }},
    {"detail of the wrong type",
     [](Scene& s) { s.svc.ok(kDetailRoute, R"({"activityDetail":[1,2]})"); }, get5, 1,
     [](Scene&) { return std::string("解析活动详情失败: "); }, true},
    // Crashes and hangs.
    {"body without a length that never ends",
     [](Scene& s) {
       s.answerFrom(std::make_unique<testing::RawServer>(
           "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\n\r\n", true,
           std::string(65536, ' ')));
     },
     get5, 1,
     [](Scene& s) { return detailFailure(s, "读取响应失败: 响应超过 67108864 字节上限"); }},
    {"progressive JPEG scan bomb as the code image",
     [](Scene& s) {
       scriptCreationWithCode(s, poster::testimg::progressiveJpegWithExtraScans(64, 64, 3000));
     },
     createFlags, 0,
     [](Scene&) { return kPosterWarning + "下载二维码失败: 无法解码图片，直接打开二维码"; }, false,
     true},
    {"PNG declaring 100000 x 100000 pixels",
     [](Scene& s) { scriptCreationWithCode(s, pngDeclaring(100000, 100000)); }, createFlags, 0,
     [](Scene&) { return kPosterWarning + "下载二维码失败: 无法解码图片，直接打开二维码"; }, false,
     true},
    {"config.json is a FIFO",
     [](Scene& s) {
       fs::remove(s.box.configDir() / "config.json");
       ::mkfifo((s.box.configDir() / "config.json").c_str(), 0600);
     },
     get5, 1, [](Scene&) { return std::string("未登录，请先执行 brivon login"); }},
    {"config.json links to /dev/zero",
     [](Scene& s) {
       fs::remove(s.box.configDir() / "config.json");
       fs::create_symlink("/dev/zero", s.box.configDir() / "config.json");
     },
     get5, 1, [](Scene&) { return std::string("未登录，请先执行 brivon login"); }},
    {"create --file /dev/zero", [](Scene&) {},
     [](Scene&) {
       return std::vector<std::string>{"create", "--file", "/dev/zero"};
     },
     1, [](Scene&) { return std::string("读取JSON文件失败: read /dev/zero: not a regular file"); }},
    {"last_create.json nested 9990 deep",
     [](Scene& s) {
       s.box.writeFile(s.box.configDir() / "last_create.json",
                       R"({"name":"x","signList":)" + nested(9990) + "}");
     },
     [](Scene&) { return std::vector<std::string>{"redo"}; }, 1,
     [](Scene&) {
       return std::string("解析上次创建记录失败: JSON nested too deeply (more than 128 levels)");
     }},
};

class HostileTest : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostileTest, EndsWithAReportAndLeavesNothingBehind) {
  const HostileCase& c = GetParam();
  Scene s;
  c.setup(s);
  auto before = s.stored();
  if (c.creates) before.erase("last_create.json");
  std::vector<std::string> args = {"--server", s.server(), "--appid", "wxtestappid0000001"};
  for (const auto& a : c.args(s)) args.push_back(a);

  RunResult r = s.box.run(args);
  ASSERT_EQ(r.status, c.status) << r.out << r.err;
  const std::string want = c.line(s);
  if (c.status == 0) {
    EXPECT_NE(r.out.find("\n" + want + "\n"), std::string::npos) << r.out;
  } else {
    std::string last = r.err.substr(0, r.err.size() - 1);
    last = last.substr(last.rfind('\n') + 1);
    if (c.prefixOnly) {
      EXPECT_EQ(last.substr(0, want.size()), want) << r.err;
    } else {
      EXPECT_EQ(last, want) << r.err;
    }
    EXPECT_EQ(r.err.rfind("Error: ", 0), 0u) << r.err;
  }
  EXPECT_EQ(r.err.find("terminate called"), std::string::npos);
  auto after = s.stored();
  if (c.creates) after.erase("last_create.json");
  EXPECT_EQ(after, before);
  EXPECT_TRUE(s.other.requests().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, HostileTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<HostileCase>& info) {
                           std::string n;
                           for (const char* p = info.param.name; *p; ++p) {
                             n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                           }
                           return n;
                         });

// The same service answers, but brivon's own side fails or is contested.
class HostileRunTest : public ActivityTest {
 protected:
  std::string configText() const { return box.readFile(box.configDir() / "config.json"); }

  void scriptLogin(const std::string& tokenJson) {
    svc.ok("POST /cli/login/qrcode", R"({"sceneKey":"k1","qrCodeUrl":"https://qr.example/s"})");
    svc.ok("GET /cli/login/status?key=k1", R"({"status":"confirmed","token":)" + tokenJson + "}");
    svc.ok("GET /cli/user/info", R"({"id":42,"nickname":"小明"})");
  }
};

TEST_F(HostileRunTest, OutputThatCannotBeWrittenIsAFailure) {
  svc.ok(kDetailRoute, R"({"activityDetail":{"id":5,"name":"x","activityKey":"k"},"signList":[]})");
  svc.ok("POST /activity/activityListItems", "[]");
  box.stdoutFile = "/dev/full";
  RunResult r = brivon({"get", "5"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err,
            "Error: 写入标准输出失败: No space left on device\n"
            "写入标准输出失败: No space left on device\n");
}

TEST_F(HostileRunTest, LoginRefusesToStoreATokenWithControlCharacters) {
  const std::string before = configText();
  scriptLogin(R"("tok\r\nX-Injected: 1")");
  RunResult r = brivon({"login"});
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(r.err.ends_with("\n保存配置失败: 令牌含有控制字符，拒绝保存\n")) << r.err;
  EXPECT_EQ(r.out.find("登录成功"), std::string::npos) << r.out;
  EXPECT_EQ(configText(), before);
  // The profile request would have carried the token: it is never sent.
  EXPECT_TRUE(svc.to("GET /cli/user/info").empty());
}

// Twelve logins at once: each save lands whole or fails, and config.json is
// a complete login at every moment.
TEST_F(HostileRunTest, ConcurrentLoginsAlwaysLeaveACompleteLogin) {
  scriptLogin(R"("tok-new")");
  std::atomic<bool> running{true};
  std::atomic<int> incomplete{0};
  std::thread reader([&] {
    while (running) {
      const std::string text = configText();
      const auto v = nlohmann::json::parse(text, nullptr, false);
      if (v.is_discarded() || !v.contains("token") || v.size() != 5) ++incomplete;
    }
  });
  std::vector<RunResult> results(12);
  std::vector<std::thread> runs;
  for (auto& result : results) runs.emplace_back([&] { result = brivon({"login"}); });
  for (auto& t : runs) t.join();
  running = false;
  reader.join();
  for (const RunResult& r : results) {
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("Token 已保存到"), std::string::npos) << r.out;
  }
  EXPECT_EQ(incomplete, 0);
  EXPECT_EQ(nlohmann::json::parse(configText())["token"], "tok-new");
  for (const auto& e : fs::directory_iterator(box.configDir())) {
    const std::string name = e.path().filename().string();
    EXPECT_TRUE(name == "config.json" || name == "last_create.json") << name;
  }
}

// Another user's file at the poster's name is never opened for writing:
// the poster is made in a fresh file of its own, which takes the name by
// rename (root may replace the name; a user in a sticky folder may not,
// and the poster then stays in its fresh file). The planted file, still
// reachable through its other link, keeps its content.
TEST_F(HostileRunTest, PosterFileOfAnotherUserIsNeverWritten) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to plant a file owned by nobody";
  for (std::string& e : box.env) {
    if (e.starts_with("BRIVON_FONT_FILES=")) e += "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
  }
  const fs::path planted = box.tmp() / "brivon_poster_260.png";
  box.writeFile(planted, "theirs");
  fs::permissions(planted, fs::perms(0666));
  ASSERT_EQ(::chown(planted.c_str(), 65534, 65534), 0);
  const fs::path theirs = box.file("theirs.txt");
  fs::create_hard_link(planted, theirs);
  svc.ok(kCreateRoute, "45480");
  svc.refuse(kDetailRoute, "无");
  svc.ok(kCodeRoute, R"({"smallCode":"c.png"})");
  svc.on("GET /img/c.png",
         testing::ScriptedResponse{200, *poster::encodePng(poster::testimg::codePattern(300, 300)),
                                   "image/png"});

  RunResult r = brivon({"create", "-n", "聚餐", "-b", "2026-05-27", "-e", "2026-06-01"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("\n  海报已生成: " + planted.string() + "\n"), std::string::npos) << r.out;
  EXPECT_EQ(box.readFile(theirs), "theirs");
  EXPECT_TRUE(box.readFile(planted).starts_with("\x89PNG"));
  EXPECT_EQ(box.opened(), std::vector<std::string>{planted.string()});
}

// A service behind a certificate nobody vouches for: refused before any
// request is sent.
TEST(HostileTls, UntrustedCertificateIsARequestFailure) {
  testing::TempDir dir("brivon-tls");
  const std::optional<testing::TestCertificate> made = testing::makeTestCertificate(dir.path());
  if (!made) GTEST_SKIP() << "no openssl command";
  httplib::SSLServer server(made->cert.c_str(), made->key.c_str());
  std::atomic<int> hits{0};
  server.Post(".*", [&](const httplib::Request&, httplib::Response& res) {
    ++hits;
    res.set_content(R"({"status":1,"data":{}})", "application/json");
  });
  const int port = server.bind_to_any_port("127.0.0.1");
  std::thread t([&] { server.listen_after_bind(); });
  while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));

  FreshHome box;
  const std::string url = "https://127.0.0.1:" + std::to_string(port);
  box.loginAt(url);
  RunResult r = box.run({"--server", url, "get", "5"});
  server.stop();
  t.join();
  EXPECT_EQ(r.status, 1);
  const std::string want =
      "\n获取活动详情失败: 请求失败: POST \"" + url + kDetailPath + "\": SSL certificate problem";
  EXPECT_NE(r.err.find(want), std::string::npos) << r.err;
  EXPECT_EQ(hits, 0);
}

// Values nested to the limit go through every step of redo (copy, write,
// text form, decode); the CTest entry runs this on a 1 MB stack.
TEST(HostileNesting, RedoAtTheNestingLimit) {
  testing::FakeService svc;
  svc.ok(kCreateRoute, "45480");
  svc.ok(kFormRoute, "true");
  svc.refuse(kDetailRoute, "无");
  svc.refuse(kCodeRoute, "无码");
  FreshHome box;
  box.loginAt(svc.url());
  // The record's object is the first level; the saved request adds none.
  const std::string record = R"({"name":"深","signList":)" + nested(json::kMaxDepth - 1) + "}";
  box.writeFile(box.configDir() / "last_create.json", record);
  RunResult r = box.run({"--server", svc.url(), "redo"}, "y\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("活动ID: 45480"), std::string::npos) << r.out;
  ASSERT_EQ(svc.to(kCreateRoute).size(), 1u);
  EXPECT_NE(svc.to(kCreateRoute)[0].body.find(nested(json::kMaxDepth - 1)), std::string::npos);
}

}  // namespace
}  // namespace brivon::e2e
