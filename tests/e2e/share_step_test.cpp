// The sharing step after a creation, end to end: the code request, the
// poster file and what is opened, and each warning that ends the step.
#include <png.h>

#include <filesystem>

#include "platform/platform.h"
#include "support/e2e/activity_fixture.h"

namespace brivon::e2e {
namespace {

constexpr const char* kFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

// A grey checkerboard PNG of the given size.
std::string checkerPng(int width, int height) {
  std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) pixels[y * width + x] = ((x / 10 + y / 10) % 2) ? 255 : 0;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_GRAY;
  png_alloc_size_t size = 0;
  png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr);
  std::string out(size, '\0');
  EXPECT_TRUE(png_image_write_to_memory(&image, out.data(), &size, 0, pixels.data(), 0, nullptr));
  out.resize(size);
  return out;
}

// Width and height from a PNG's header.
std::pair<unsigned, unsigned> pngSize(const std::string& bytes) {
  if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return {0, 0};
  auto u32 = [&](std::size_t at) {
    unsigned v = 0;
    for (int i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
    return v;
  };
  return {u32(16), u32(20)};
}

class ShareStepTest : public ActivityTest {
 protected:
  void SetUp() override {
    svc.ok(kCreateRoute, "45480");
    svc.refuse(kDetailRoute, "无");
  }

  void useFont() {
    for (std::string& e : box.env) {
      if (e.starts_with("BRIVON_FONT_FILES=")) e += kFont;
    }
  }

  void serveCode(const std::string& bytes, const std::string& type = "image/png") {
    svc.ok(kCodeRoute, R"({"smallCode":"codes/45480.png"})");
    svc.on("GET /img/codes/45480.png", testing::ScriptedResponse{200, bytes, type});
  }

  std::string codeAddress() const { return svc.url() + "/img/codes/45480.png"; }

  RunResult create() {
    return brivon({"create", "-n", "周末聚餐", "-b", "2026-05-27", "-e", "2026-06-01"});
  }
};

TEST_F(ShareStepTest, PosterIsWrittenToTheTempDirectoryAndOpened) {
  useFont();
  serveCode(checkerPng(300, 300));
  RunResult r = create();
  ASSERT_EQ(r.status, 0) << r.err;

  const auto poster = box.tmp() / "brivon_poster_260.png";
  EXPECT_EQ(r.out, "\n  ✅ 活动创建成功!\n  活动ID: 45480\n  小程序码: " + codeAddress() +
                       "\n  海报已生成: " + poster.string() + "\n\n");
  EXPECT_EQ(pngSize(box.readFile(poster)), std::make_pair(400u, 560u));
  EXPECT_EQ(box.opened(), std::vector<std::string>{poster.string()});

  // The service call carries the login; the image fetch carries nothing of it.
  const auto code = only(kCodeRoute);
  EXPECT_EQ(code.body,
            R"({"activityId":"45480","page":"pages/brivonGroupDetails/brivonGroupDetails",)"
            R"("scene":"id=45480\u0026st=see"})");
  EXPECT_EQ(code.header("Access-Token"), "tok-a");
  const auto image = only("GET /img/codes/45480.png");
  EXPECT_FALSE(image.has("Access-Token"));
  EXPECT_FALSE(image.has("Appid"));
  // The image host is this service here: create, detail, code and image
  // all went over one connection.
  EXPECT_EQ(svc.connections(), 1u);
}

// The poster's name in a shared temporary folder is predictable: a hard
// link planted there (`ln precious.txt $TMPDIR/brivon_poster_260.png`) must
// not turn the linked file into the poster. (A POSIX attack; Windows opens
// the poster with cmd's start, which the stand-in cannot watch.)
TEST_F(ShareStepTest, AHardLinkAtThePosterNameIsNotWrittenThrough) {
  if (platform::kWindows) GTEST_SKIP() << "the opener cannot be watched on Windows";
  useFont();
  serveCode(checkerPng(300, 300));
  const auto precious = box.file("precious.txt");
  box.writeFile(precious, "my notes");
  const auto poster = box.tmp() / "brivon_poster_260.png";
  std::filesystem::create_hard_link(precious, poster);

  RunResult r = create();
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "\n  ✅ 活动创建成功!\n  活动ID: 45480\n  小程序码: " + codeAddress() +
                       "\n  海报已生成: " + poster.string() + "\n\n");
  EXPECT_EQ(box.readFile(precious), "my notes");
  EXPECT_EQ(pngSize(box.readFile(poster)), std::make_pair(400u, 560u));
  EXPECT_EQ(std::filesystem::hard_link_count(poster), 1u);
  EXPECT_EQ(box.opened(), std::vector<std::string>{poster.string()});
  // Only the poster is in the folder: the fresh file took its name.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(box.tmp()),
                          std::filesystem::directory_iterator()),
            1);
}

// When the usual name cannot be taken (another user's file in a sticky
// folder; here a folder, which no rename replaces), the poster stays in its
// fresh file, and that is the file announced and opened.
TEST_F(ShareStepTest, APosterThatCannotTakeItsNameIsShownWhereItIs) {
  if (platform::kWindows) GTEST_SKIP() << "the opener cannot be watched on Windows";
  useFont();
  serveCode(checkerPng(300, 300));
  const auto usual = box.tmp() / "brivon_poster_260.png";
  std::filesystem::create_directories(usual / "occupied");

  RunResult r = create();
  ASSERT_EQ(r.status, 0) << r.err;
  std::filesystem::path fresh;
  for (const auto& e : std::filesystem::directory_iterator(box.tmp())) {
    if (e.path() != usual) fresh = e.path();
  }
  ASSERT_FALSE(fresh.empty());
  const std::string name = fresh.filename().string();
  EXPECT_TRUE(name.starts_with("brivon_poster_260-") && name.ends_with(".png")) << name;
  EXPECT_EQ(r.out, "\n  ✅ 活动创建成功!\n  活动ID: 45480\n  小程序码: " + codeAddress() +
                       "\n  ⚠️  无法替换已有的海报文件: rename " + usual.string() +
                       ": Is a directory\n  海报已生成: " + fresh.string() + "\n\n");
  EXPECT_EQ(pngSize(box.readFile(fresh)), std::make_pair(400u, 560u));
  EXPECT_EQ(box.opened(), std::vector<std::string>{fresh.string()});
}

TEST_F(ShareStepTest, PosterFailuresOpenTheCodeAddressInstead) {
  struct Case {
    const char* label;
    std::string image;  // empty: the host has no such image (404)
    bool font;
    std::string reason;
  };
  const std::string png = checkerPng(40, 40);
  const std::string gif(
      "GIF89a\x01\x00\x01\x00\x80\x00\x00\x00\x00\x00\xff\xff\xff"
      "\x2c\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00\x3b",
      35);
  const Case cases[] = {
      {"404", "", true, "下载二维码失败: HTTP 404"},
      {"Gif", gif, true, "下载二维码失败: 无法解码图片"},
      {"NoFont", png, false, "加载字体失败: 未找到中文字体文件"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    testing::FakeService service;
    service.ok(kCreateRoute, "45480");
    service.refuse(kDetailRoute, "无");
    service.ok(kCodeRoute, R"({"smallCode":"c.png"})");
    if (!c.image.empty()) {
      service.on("GET /img/c.png", testing::ScriptedResponse{200, c.image, "image/png"});
    }
    FreshHome box;
    box.loginServer = service.url();
    box.login();
    box.env.push_back("BRIVON_IMAGE_HOST=" + service.url() + "/img/");
    box.env.push_back(std::string("BRIVON_FONT_FILES=") + (c.font ? kFont : ""));
    RunResult r = box.run({"--server", service.url(), "create", "-n", "聚餐", "-b",
                               "2026-05-27", "-e", "2026-06-01"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string address = service.url() + "/img/c.png";
    EXPECT_EQ(r.out, "\n  ✅ 活动创建成功!\n  活动ID: 45480\n  小程序码: " + address +
                         "\n  ⚠️  生成海报失败: " + c.reason + "，直接打开二维码\n\n");
    EXPECT_EQ(box.opened(), std::vector<std::string>{address});
    EXPECT_TRUE(std::filesystem::is_empty(box.tmp()));
  }
}

TEST_F(ShareStepTest, CodeResponseProblemsEndTheStepWithoutOpening) {
  struct Case {
    std::string envelope;
    std::string warning;
  };
  const Case cases[] = {
      {R"({"status":0,"msg":"小程序未发布"})",
       "  ⚠️  获取小程序码失败: 小程序未发布\n"},
      {R"({"status":1,"data":{}})", "  ⚠️  小程序码为空\n"},
      {R"({"status":1,"data":null})", "  ⚠️  小程序码为空\n"},
      {R"({"status":1,"data":{"smallCode":5}})", "  ⚠️  小程序码为空\n"},
      {R"({"status":1,"data":{"smallCode":""}})", "  ⚠️  小程序码为空\n"},
      {R"({"status":1,"data":[1]})", "  ⚠️  解析小程序码数据失败\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.envelope);
    testing::FakeService service;
    box.loginAt(service.url());
    service.ok(kCreateRoute, "45480");
    service.refuse(kDetailRoute, "无");
    service.on(kCodeRoute, c.envelope);
    RunResult r = box.run({"--server", service.url(), "create", "-n", "聚餐", "-b", "2026-05-27",
                           "-e", "2026-06-01"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "\n  ✅ 活动创建成功!\n  活动ID: 45480\n" + c.warning + "\n");
  }
  EXPECT_TRUE(box.nothingOpened());
}

}  // namespace
}  // namespace brivon::e2e
