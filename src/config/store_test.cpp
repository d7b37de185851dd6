/*
 * Checks the stored login and the last creation request against real files in a temporary
 * directory: what each text loads as, which bytes and mode a save leaves, and which message a
 * failure carries. Tests either save through the store and read the raw file, or plant a raw file
 * and load it. Each access builds a new store on the same path, so a value passes from one call to
 * the next only through the disk. The closing tests cover a store that has no directory and the
 * choice of the default one.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "support/env.h"
#include "support/file_mode.h"
#include "support/temp_dir.h"

#include "config/config.h"
#include "platform/platform.h"

namespace brivon::config {
namespace {

namespace fs = std::filesystem;

// Every test begins with a path whose directory does not exist yet; a test that needs it creates
// it or lets a save do so.
class StoreTest : public ::testing::Test {
 protected:
  // Only names the path. It lies two levels below the temporary root, so a first save has to
  // create the parent as well.
  void SetUp() override { dir_ = root_.path() / "home" / ".brivon"; }

  // Returns a new Store each time, so no test can pass on state kept in memory.
  Store store() const { return Store(dir_.string()); }

  // Creates the directory itself, so it works before any save. Opening the stream truncates the
  // file, so a later call replaces the earlier content, and binary mode keeps line ends as given.
  void writeRaw(const std::string& name, const std::string& content) {
    fs::create_directories(dir_);
    std::ofstream(dir_ / name, std::ios::binary) << content;
  }
  // An absent file reads as an empty string rather than failing, so callers compare with the exact
  // expected text.
  std::string readRaw(const std::string& name) const {
    std::ifstream in(dir_ / name, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  unsigned modeOf(const std::string& name) const {
    EXPECT_TRUE(fs::exists(dir_ / name)) << name;
    return testing::modeOf(dir_ / name);
  }

  testing::TempDir root_{"brivon-config"};
  fs::path dir_;
};

// The same absent file is a success for load() and an error for getToken(): the missing token is
// judged only in loadLogin(), which getToken() goes through.
TEST_F(StoreTest, AbsentConfigIsNotLoggedIn) {
  auto cfg = store().load();
  ASSERT_TRUE(cfg.ok());
  EXPECT_EQ(cfg->Token, "");
  auto token = store().getToken();
  ASSERT_FALSE(token.ok());
  EXPECT_EQ(token.message(), "未登录，请先执行 brivon login");
}

// An empty error means the case must succeed. The token is compared only then, and the
// last-creation table leaves it empty throughout.
struct ContentCase {
  const char* name;
  std::string content;
  std::string token;  // expected on success
  std::string error;  // expected message, or empty
};

// getToken() runs load() and loadLogin() first, so one call shows both kinds of failure: text that
// does not decode, and a record that decodes but has no token.
TEST_F(StoreTest, TokenFromStoredContent) {
  const ContentCase cases[] = {
      {"empty token", R"({"token":""})", "", "未登录，请先执行 brivon login"},
      {"token only", R"({"token":"abc"})", "abc", ""},
      {"any letter case, unknown keys ignored", R"({"TOKEN":"abc","extra":[1]})", "abc", ""},
      {"literal null", "null", "", "未登录，请先执行 brivon login"},
      {"user_id as text", R"({"token":"abc","user_id":"12"})", "",
       "解析配置文件失败: json: cannot unmarshal string into field Config.user_id of type int64"},
      {"zero bytes", "", "", "解析配置文件失败: unexpected end of JSON input"},
      {"array", "[]", "",
       "解析配置文件失败: json: cannot unmarshal array into value of type Config"},
  };
  for (const auto& c : cases) {
    writeRaw("config.json", c.content);
    auto token = store().getToken();
    if (c.error.empty()) {
      ASSERT_TRUE(token.ok()) << c.name << ": " << token.message();
      EXPECT_EQ(*token, c.token) << c.name;
    } else {
      ASSERT_FALSE(token.ok()) << c.name;
      EXPECT_EQ(token.message(), c.error) << c.name;
    }
  }
}

// A file that cannot be read counts as absent. That differs from a readable file of zero bytes,
// which is a parse error in the table above.
TEST_F(StoreTest, UnreadableConfigIsAnEmptyConfig) {
  fs::create_directories(dir_ / "config.json");  // a directory where the file should be
  auto cfg = store().load();
  ASSERT_TRUE(cfg.ok()) << cfg.message();
  EXPECT_EQ(cfg->Token, "");
}

TEST_F(StoreTest, SaveWritesFiveMembersPrivately) {
  Config cfg;
  cfg.Token = "t-1";
  cfg.ServerURL = "https://api.example.com";
  cfg.AppID = "wx01";
  cfg.UserID = 12;
  // These characters are escaped on writing, so the nickname checks both the escaped bytes in the
  // file and their return on load.
  cfg.Nickname = "小明<&>";
  ASSERT_TRUE(store().save(cfg).ok());  // creates the missing parents too
  // Compared byte for byte: members follow the order of Config::kFields, not the alphabet, and no
  // line break ends the file.
  EXPECT_EQ(readRaw("config.json"),
            "{\n"
            "  \"token\": \"t-1\",\n"
            "  \"server_url\": \"https://api.example.com\",\n"
            "  \"app_id\": \"wx01\",\n"
            "  \"user_id\": 12,\n"
            "  \"nickname\": \"小明\\u003c\\u0026\\u003e\"\n"
            "}");
  EXPECT_EQ(modeOf("config.json"), testing::expectedMode(0600));
  EXPECT_TRUE(fs::is_directory(dir_));

  auto back = store().load();
  ASSERT_TRUE(back.ok());
  EXPECT_EQ(back->Nickname, "小明<&>");
  EXPECT_EQ(back->UserID, 12);
  EXPECT_EQ(*store().getToken(), "t-1");

  // An empty Config over a full one shows that empty members are still written and that no earlier
  // value survives.
  ASSERT_TRUE(store().save(Config{}).ok());
  EXPECT_EQ(readRaw("config.json"),
            "{\n  \"token\": \"\",\n  \"server_url\": \"\",\n  \"app_id\": \"\",\n"
            "  \"user_id\": 0,\n  \"nickname\": \"\"\n}");
  // Replaced by rename: nothing is left beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

// The refusal comes before any file is touched, so the login saved first must still be there after
// all three attempts.
TEST_F(StoreTest, SaveRefusesATokenWithControlCharacters) {
  ASSERT_TRUE(store().save(Config{"good", "", "", 0, ""}).ok());
  // The second token needs its length of 3: built from the literal alone it would end at the zero
  // byte and become the acceptable "t".
  for (const std::string& bad :
       {std::string("t\r\nX: 1"), std::string("t\0u", 3), std::string("\x1b")}) {
    const Status st = store().save(Config{bad, "", "", 0, ""});
    ASSERT_FALSE(st.ok());
    EXPECT_EQ(st.message(), "令牌含有控制字符，拒绝保存");
  }
  EXPECT_EQ(*store().getToken(), "good");
}

// Starts from a file open to everyone. The save puts a new file in its place, so the old mode must
// not carry over to the one holding the token.
TEST_F(StoreTest, SaveNarrowsAnExistingFilesMode) {
  writeRaw("config.json", "{}");
  fs::permissions(dir_ / "config.json", fs::perms(0666));
  ASSERT_TRUE(store().save(Config{"tok", "", "", 0, ""}).ok());
  EXPECT_EQ(modeOf("config.json"), testing::expectedMode(0600));
}

// Only the parent exists and a plain file takes the directory's name, so creating the directory
// fails.
TEST_F(StoreTest, SaveReportsAnUnusableDirectory) {
  fs::create_directories(dir_.parent_path());
  std::ofstream(dir_) << "a file, not a directory";
  const Status st = store().save(Config{});
  ASSERT_FALSE(st.ok());
  // rfind with position 0 is a starts-with test; what follows the prefix comes from the platform
  // layer and is not compared.
  EXPECT_EQ(st.message().rfind("创建配置目录失败: ", 0), 0u) << st.message();
  // Goes through the same ensureDir() as save(), hence the same prefix.
  const Status last = store().saveLastCreate(json::Value::object());
  ASSERT_FALSE(last.ok());
  EXPECT_EQ(last.message().rfind("创建配置目录失败: ", 0), 0u) << last.message();
}

TEST_F(StoreTest, WritableCheckCreatesTheFolderAndKeepsTheLogin) {
  // A missing folder is created, as a save would.
  ASSERT_TRUE(store().checkWritable().ok());
  EXPECT_TRUE(fs::is_directory(dir_));
  // The check may create the directory but must leave no trial file in it.
  EXPECT_TRUE(fs::is_empty(dir_));
  // An existing login is neither emptied nor replaced.
  writeRaw("config.json", R"({"token":"old"})");
  ASSERT_TRUE(store().checkWritable().ok());
  EXPECT_EQ(readRaw("config.json"), R"({"token":"old"})");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

// Both obstacles are found without a save, so a login can stop before it asks for a code.
TEST_F(StoreTest, WritableCheckReportsWhatASaveWouldMeet) {
  // config.json is a directory: a save could never replace it.
  fs::create_directories(dir_ / "config.json");
  Status st = store().checkWritable();
  ASSERT_FALSE(st.ok());
  EXPECT_EQ(st.message(), "write " + store().configPath() + ": Is a directory");
  // The folder's place is taken by a file.
  fs::remove_all(dir_);
  // Only the config directory was removed; its parent remains, so a file can be created under that
  // name.
  std::ofstream(dir_) << "a file, not a directory";
  st = store().checkWritable();
  ASSERT_FALSE(st.ok());
  EXPECT_EQ(st.message().rfind("创建配置目录失败: ", 0), 0u) << st.message();
}

// Built from an error instead of a path, the store must hand back that message unchanged from each
// operation, including those that reach load() through others.
TEST(StoreWithoutAFolder, EveryFileOperationFailsWithTheReason) {
  const Store store(Error{"无法确定用户主目录: 测试"});
  const std::string why = "无法确定用户主目录: 测试";
  EXPECT_EQ(store.load().message(), why);
  EXPECT_EQ(store.loadLogin().message(), why);
  EXPECT_EQ(store.getToken().message(), why);
  // The token has to be acceptable here, because save() checks it for control characters before it
  // looks at the directory.
  EXPECT_EQ(store.save(Config{"tok", "", "", 0, ""}).message(), why);
  EXPECT_EQ(store.checkWritable().message(), why);
  EXPECT_EQ(store.clear().message(), why);
  EXPECT_EQ(store.saveLastCreate(json::Value::object()).message(), why);
  EXPECT_EQ(store.loadLastCreate().message(), why);
  // Nothing is taken for the working folder.
  EXPECT_FALSE(fs::exists(".brivon"));
}

TEST_F(StoreTest, LoadLoginGivesTheWholeRecord) {
  // With no file yet, load() gives an empty Config and loadLogin() turns it into the error.
  EXPECT_EQ(store().loadLogin().message(), "未登录，请先执行 brivon login");
  writeRaw("config.json", R"({"token":"t","server_url":"http://127.0.0.1:9"})");
  auto login = store().loadLogin();
  ASSERT_TRUE(login.ok()) << login.message();
  EXPECT_EQ(login->Token, "t");
  EXPECT_EQ(login->ServerURL, "http://127.0.0.1:9");
}

// Both files share one directory, so this shows that logging out keeps the last creation request.
TEST_F(StoreTest, ClearRemovesOnlyTheLogin) {
  EXPECT_FALSE(store().clear().ok());  // nothing to delete
  ASSERT_TRUE(store().save(Config{"tok", "", "", 0, ""}).ok());
  ASSERT_TRUE(store().saveLastCreate(json::Value{{"name", "x"}}).ok());
  ASSERT_TRUE(store().clear().ok());
  EXPECT_FALSE(fs::exists(dir_ / "config.json"));
  EXPECT_TRUE(fs::exists(dir_ / "last_create.json"));
  EXPECT_FALSE(store().getToken().ok());
}

// Broken text must not pass for an empty login; only the failure is checked, not its wording.
TEST_F(StoreTest, AStoreThatCannotBeReadGivesNoToken) {
  writeRaw("config.json", "not json");
  EXPECT_FALSE(store().getToken().ok());
}

// The input keys are out of order at both levels, so the expected text shows sorting inside the
// nested object too.
TEST_F(StoreTest, LastCreateIsIndentedWithSortedKeys) {
  auto request = json::parse(
      R"({"name":"周末<聚餐>","activityType":106,"signList":[{"signListName":"报名信息",)"
      R"("signField":[]}],"projectVos":[],"fmClockIn":{}})");
  ASSERT_TRUE(request.ok());
  ASSERT_TRUE(store().saveLastCreate(*request).ok());
  EXPECT_EQ(readRaw("last_create.json"),
            "{\n"
            "  \"activityType\": 106,\n"
            "  \"fmClockIn\": {},\n"
            "  \"name\": \"周末\\u003c聚餐\\u003e\",\n"
            "  \"projectVos\": [],\n"
            "  \"signList\": [\n"
            "    {\n"
            "      \"signField\": [],\n"
            "      \"signListName\": \"报名信息\"\n"
            "    }\n"
            "  ]\n"
            "}");
  EXPECT_EQ(modeOf("last_create.json"), testing::expectedMode(0644));

  auto back = store().loadLastCreate();
  ASSERT_TRUE(back.ok()) << back.message();
  EXPECT_EQ(*back, *request);
  // The file holds 106 without a fraction, but parse() makes every number a double, so the kind is
  // the same before and after.
  EXPECT_TRUE((*back)["activityType"].is_number_float());
}

// Unlike the login, an absent record is an error here, with advice on how to make one. Valid JSON
// of another kind is refused by name, and null has its own wording.
TEST_F(StoreTest, LastCreateMustBeAnObject) {
  auto absent = store().loadLastCreate();
  ASSERT_FALSE(absent.ok());
  EXPECT_EQ(absent.message(), "没有找到上次创建记录，请先执行 brivon new 或 brivon create");

  const ContentCase cases[] = {
      {"array", "[1]", "",
       "解析上次创建记录失败: json: cannot unmarshal array into value of type object"},
      {"text", R"("x")", "",
       "解析上次创建记录失败: json: cannot unmarshal string into value of type object"},
      {"number", "5", "",
       "解析上次创建记录失败: json: cannot unmarshal number into value of type object"},
      {"truth value", "true", "",
       "解析上次创建记录失败: json: cannot unmarshal bool into value of type object"},
      {"null", "null", "", "解析上次创建记录失败: 记录不是 JSON 对象"},
      {"zero bytes", "", "", "解析上次创建记录失败: unexpected end of JSON input"},
  };
  for (const auto& c : cases) {
    writeRaw("last_create.json", c.content);
    auto got = store().loadLastCreate();
    ASSERT_FALSE(got.ok()) << c.name;
    EXPECT_EQ(got.message(), c.error) << c.name;
  }
  // Truncated text fails in the parser; only the start of the message is fixed here.
  writeRaw("last_create.json", "{\"a\":");
  EXPECT_EQ(store().loadLastCreate().message().rfind("解析上次创建记录失败: invalid JSON", 0), 0u);
}

// Both branches are compiled on every platform and one is chosen at run time.
TEST(DefaultConfigDir, UnderTheHomeNeverTheWorkingDirectory) {
  if (platform::kWindows) {
    {
      testing::ScopedEnv home("USERPROFILE", "C:\\Users\\someone");
      EXPECT_EQ(defaultConfigDir().value(), "C:\\Users\\someone\\.brivon");
      // Without the variable, the profile folder the system reports.
      home.set("");
      const auto profile = platform::systemHomeDir();
      if (profile) {
        EXPECT_EQ(defaultConfigDir().value(), platform::joinPath(*profile, ".brivon"));
      }
      // Whatever the system reports, the result may be an error but not the bare name, which would
      // be relative to the working directory.
      const Result<std::string> dir = defaultConfigDir();
      EXPECT_TRUE(!dir.ok() || *dir != ".brivon");
    }
    EXPECT_EQ(Store("C:\\x\\.brivon").configPath(), "C:\\x\\.brivon\\config.json");
    EXPECT_EQ(Store("C:\\x\\.brivon").lastCreatePath(), "C:\\x\\.brivon\\last_create.json");
  } else {
    {
      testing::ScopedEnv home("HOME", "/home/someone");
      EXPECT_EQ(defaultConfigDir().value(), "/home/someone/.brivon");
      // Without HOME, the password database's home of this user.
      const std::string system = platform::systemHomeDir().value();
      // An empty HOME must act like an absent one, which the next step sets up.
      home.set("");
      EXPECT_EQ(defaultConfigDir().value(), system + "/.brivon");
      home.set(std::nullopt);
      EXPECT_EQ(defaultConfigDir().value(), system + "/.brivon");
    }
    EXPECT_EQ(Store("/x/.brivon").configPath(), "/x/.brivon/config.json");
    EXPECT_EQ(Store("/x/.brivon").lastCreatePath(), "/x/.brivon/last_create.json");
  }
}

}  // namespace
}  // namespace brivon::config
