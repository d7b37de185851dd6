// --json through the real binary: the service's data for the command's
// call, indented, keys and numbers exactly as received, nothing else. The
// commands that change something move their human lines (results, notices,
// questions) to standard error and send exactly what they send without it.
#include <chrono>
#include <filesystem>
#include <thread>

#include <nlohmann/json.hpp>

#include "poster/codec.h"
#include "support/e2e/signup_fixture.h"
#include "support/test_images.h"

namespace brivon::e2e {
namespace {

using JsonOutputTest = SignupTest;

// Data with what a tree-based printer would change: key order, number
// spellings, escapes.
const std::string kData =
    R"({"z":1,"id":13800138000,"price":1.50,"big":12345678901234567890,"e":1E3,)"
    R"("name":"a\u003cb","list":[],"obj":{}})";
const std::string kIndented =
    "{\n  \"z\": 1,\n  \"id\": 13800138000,\n  \"price\": 1.50,\n"
    "  \"big\": 12345678901234567890,\n  \"e\": 1E3,\n  \"name\": \"a\\u003cb\",\n"
    "  \"list\": [],\n  \"obj\": {}\n}\n";

// Each case gets its own service, so the request count below belongs to one command alone. Only
// the case's route is scripted, and its data is the same for all, which shows that the output
// doesn't depend on what the command would normally read from it.
TEST_F(JsonOutputTest, EachCommandPrintsItsCallsDataAsReceived) {
  struct Case {
    std::vector<std::string> args;
    std::string route;
  };
  const Case cases[] = {
      {{"whoami", "--json"}, "GET /cli/user/info"},
      {{"get", "45480", "--json"}, kDetailRoute},
      {{"list", "--json"}, "POST /mine/getCreateList"},
      {{"signups", "45480", "--json", "-p", "2"}, kSignListRoute},
      {{"fields", "45480", "--json"}, kSignListRoute},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0]);
    testing::FakeService service;
    box.loginAt(service.url());
    service.ok(c.route, kData);
    std::vector<std::string> args{"--server", service.url()};
    args.insert(args.end(), c.args.begin(), c.args.end());
    RunResult r = box.run(args);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, kIndented);
    EXPECT_EQ(r.err, "");
    // One call: get leaves out its form items, signups its detail fetch.
    ASSERT_EQ(service.requests().size(), 1u);
    // The comparison above already fixes the text. This one guards the expectation itself: a slip
    // in kIndented that the program happened to share would still have to be valid JSON.
    EXPECT_TRUE(nlohmann::json::accept(r.out));
  }
}

// The paging flags must reach the body unchanged: -p 2 -s 50 gives listBody(2, 50). The data is a
// bare null, which is printed as a line of its own and isn't an error.
TEST_F(JsonOutputTest, SignupsSendsItsUsualPageRequest) {
  svc.ok(kSignListRoute, "null");
  RunResult r = brivon({"signups", "45480", "--json", "-p", "2", "-s", "50"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "null\n");
  EXPECT_EQ(bodies(kSignListRoute), std::vector<std::string>{listBody(2, 50)});
}

TEST_F(JsonOutputTest, FieldsShowsItsFormCallAndRefusesToChangeAnything) {
  svc.ok(kSignListRoute, R"({"fieldList":[]})");
  RunResult r = brivon({"fields", "45480", "--json"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "{\n  \"fieldList\": []\n}\n");
  // The form arrives with the signup list, so the command asks for page 1 with a single row, the
  // smallest page that still carries fieldList.
  EXPECT_EQ(bodies(kSignListRoute), std::vector<std::string>{listBody(1, 1)});
  for (const auto& change : std::vector<std::vector<std::string>>{
           {"--add", "备注:文本"}, {"--remove", "1"}, {"-F", "form.json"}}) {
    std::vector<std::string> args{"fields", "45480", "--json"};
    args.insert(args.end(), change.begin(), change.end());
    expectFailure(brivon(args), "--json 不能与 --add、--remove、--file 同时使用");
  }
  // The count is still the one request of the successful run at the top: the three refused command
  // lines were turned down before anything was sent, and before form.json was needed.
  EXPECT_EQ(svc.requests().size(), 1u);
}

TEST_F(JsonOutputTest, ErrorsStayOnStandardError) {
  svc.refuse(kDetailRoute, "活动不存在");
  RunResult r = brivon({"get", "45480", "--json"});
  expectFailure(r, "获取活动详情失败: 活动不存在");
  EXPECT_EQ(r.out, "");
  // A home without a stored login. The server is named on the command line, so the missing login
  // is what stops the command.
  FreshHome loggedOut;
  RunResult none = loggedOut.run({"--server", svc.url(), "whoami", "--json"});
  expectFailure(none, "未登录，请先执行 brivon login");
  EXPECT_EQ(none.out, "");
}

TEST_F(JsonOutputTest, AbsentDataPrintsNull) {
  // Scripted with on instead of ok because the reply is the whole envelope here, and it has to
  // lack the data member altogether. The result must look the same as for data that is null.
  svc.on("GET /cli/user/info", R"({"status":1,"msg":"ok"})");
  RunResult r = brivon({"whoami", "--json"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "null\n");
}

// --- Commands that change something -------------------------------------

constexpr const char* kFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

// What a service scripted by `script` was sent, in order: method, target and
// body of every request.
std::vector<std::string> sent(const testing::FakeService& service) {
  std::vector<std::string> all;
  // Headers are left out on purpose: the two runs compared with this talk to different services,
  // so a header such as Host would differ although the commands did the same.
  for (const auto& r : service.requests()) all.push_back(r.method + " " + r.target + " " + r.body);
  return all;
}

// One command line run twice against identically scripted services, once
// as typed and once with --json.
struct ChangeCase {
  // Becomes the last part of the test's name through the generator at the end of the table, so it
  // must be unique there and consist of letters and digits.
  const char* name;
  std::vector<std::string> args;
  // Replies are queued in this order. Give kData to the call whose data the command should print
  // and something else to the rest; otherwise the test can't tell which call was printed.
  std::vector<std::pair<std::string, std::string>> script;  // route, data
  std::string humanLine;  // a line the person still reads, now on stderr
  // Standard input for the run. It stays empty for the cases below, so a command that asks for
  // confirmation needs --confirm in its args.
  std::string input = "";
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in ChangeCase's namespace.
// Without it a failing case would be reported as a dump of the struct's bytes.
void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }

// A form with one required field, 姓名. The Sign case fills it by that name with --field 姓名=张三, so
// the two must be changed together.
const std::string kSignDetail =
    R"({"activityDetail":{"id":45480,"name":"周末聚餐"},"signList":[{"id":1,"signListName":"报名信息",)"
    R"("signField":[{"id":101,"activityId":45480,"fieldName":"姓名","type":1,"isRequired":1,"sort":0}]}]})";

class JsonChangeTest : public SignupTest, public ::testing::WithParamInterface<ChangeCase> {
 protected:
  // Runs the case once against a service that lives only for this call. What the service received
  // is therefore copied into `requests` before returning; it can't be asked for afterwards.
  RunResult runScripted(const ChangeCase& c, bool json, std::vector<std::string>& requests) {
    testing::FakeService service;
    box.loginAt(service.url());
    for (const auto& [route, data] : c.script) service.ok(route, data);
    std::vector<std::string> args{"--server", service.url()};
    args.insert(args.end(), c.args.begin(), c.args.end());
    // Apart from the service's address, this flag is the only difference between the two command
    // lines, so a difference in their requests or lines comes from it.
    if (json) args.push_back("--json");
    RunResult r = box.run(args, c.input);
    requests = sent(service);
    return r;
  }
};

TEST_P(JsonChangeTest, PrintsTheCallsDataAloneAndTellsThePersonOnStandardError) {
  const ChangeCase& c = GetParam();
  // Read by UpdateFromFile only. Its signList is empty but present, which is why that case scripts
  // a second call, to updateActivitySignList.
  box.writeFile(box.file("update.json"), R"({"name":"新名称","signList":[]})");
  std::vector<std::string> plainRequests;
  std::vector<std::string> jsonRequests;
  const RunResult plain = runScripted(c, false, plainRequests);
  const RunResult json = runScripted(c, true, jsonRequests);
  ASSERT_EQ(plain.status, 0) << plain.err;
  ASSERT_EQ(json.status, 0) << json.err;
  // For UpdateFromFile this also settles which of two calls is printed: updateActivity answers
  // kData, the form call after it answers true, and only the first may appear.
  EXPECT_EQ(json.out, kIndented);
  EXPECT_TRUE(nlohmann::json::accept(json.out));
  // Every human line, byte for byte, has moved to standard error.
  EXPECT_EQ(json.err, plain.out);
  // The two runs agreeing isn't enough, since both could have lost the same line. This pins one
  // line by its text.
  EXPECT_NE(json.err.find(c.humanLine), std::string::npos) << json.err;
  EXPECT_EQ(plain.err, "");
  EXPECT_EQ(jsonRequests, plainRequests);
  // Two empty lists would also be equal, so make sure that something was sent.
  EXPECT_FALSE(jsonRequests.empty());
}

// The detail replies put the activity in a state where the command has something to do: fmStatus 1
// for stop, 3 for start, 2 for restart. The human lines quote kData in its compact form as
// received, while standard output has the same data indented.
INSTANTIATE_TEST_SUITE_P(
    StateChanges, JsonChangeTest,
    ::testing::Values(
        ChangeCase{
            "Stop",
            {"stop", "45480", "--confirm"},
            {{kDetailRoute,
              R"({"activityDetail":{"id":45480,"name":"周末聚餐","fmStatus":"1","userId":7}})"},
             {"POST /activity/earlyTermination", kData}},
            "  响应: " + kData + "\n"},
        ChangeCase{
            "Start",
            {"start", "45480", "--confirm"},
            {{kDetailRoute, R"({"activityDetail":{"id":45480,"name":"周末聚餐","fmStatus":"3"}})"},
             {"POST /activity/startImmediately", kData}},
            "  活动已立即开始! (ID: 45480)\n  响应: " + kData + "\n"},
        ChangeCase{"Restart",
                   {"restart", "45480", "--confirm", "-e", "2026-06-30 23:59:59"},
                   {{kDetailRoute,
                     R"({"activityDetail":{"id":45480,"name":"周末聚餐","fmStatus":"2",)"
                     R"("beginTime":"2026-05-27 00:00:00","endTime":"2026-06-01 23:59:59"}})"},
                    {"POST /activity/restartActivity", kData}},
                   "  响应: " + kData + "\n"},
        ChangeCase{"Delete",
                   {"delete", "45480"},
                   {{"POST /mine/delActivity", kData}},
                   "  ✅ 活动 45480 已删除 (响应: " + kData + ")\n"},
        ChangeCase{
            "SignDel",
            {"sign-del", "45480", "123456", "--confirm"},
            {{kSignListRoute, pageData({R"({"id":123456,"nickname":"阿花","user_id":"88"})"}, 1)},
             {kSignDelRoute, kData}},
            "  已删除报名记录 (订单ID: 123456)\n"},
        ChangeCase{"SignClear",
                   {"sign-clear", "45480", "--confirm"},
                   {{kDetailRoute, signupDetail(3)}, {kSignClearRoute, kData}},
                   "  已清空活动 45480 的所有报名记录\n"},
        ChangeCase{"UpdateFromFlags",
                   {"update", "45480", "-n", "新名称"},
                   {{kDetailRoute, R"({"activityDetail":{"id":45480,"name":"周末聚餐"}})"},
                    {"POST /activity/updateActivity", kData}},
                   "  ✅ 活动修改成功! (ID: 45480)\n  名称: 新名称\n  响应: " + kData + "\n"},
        ChangeCase{"UpdateFromFile",
                   {"update", "45480", "--file", "update.json"},
                   {{"POST /activity/updateActivity", kData},
                    {"POST /activity/updateActivitySignList", "true"}},
                   "  ✅ 填表项更新成功\n  响应: " + kData + "\n"},
        ChangeCase{"Sign",
                   {"sign", "45480", "--field", "姓名=张三"},
                   {{kDetailRoute, kSignDetail}, {"POST /activity/sign", kData}},
                   "  报名成功! 响应: " + kData + "\n"}),
    [](const ::testing::TestParamInfo<ChangeCase>& info) { return std::string(info.param.name); });

TEST_F(JsonOutputTest, QuestionsGoToStandardErrorAndTheirAnswersStillCount) {
  // Running for the first two runs, ended for the third.
  for (int run = 0; run < 2; ++run) {
    // Detail replies are used up in order, one for each run of stop, so the order of the runs
    // below must match the order scripted here.
    svc.ok(kDetailRoute,
           R"({"activityDetail":{"id":45480,"name":"周末聚餐","fmStatus":"1","userId":7}})");
  }
  svc.ok(kDetailRoute, R"({"activityDetail":{"id":45480,"name":"周末聚餐","fmStatus":"2"}})");
  svc.ok("POST /activity/earlyTermination", "true");
  RunResult yes = brivon({"stop", "45480", "--json"}, "y\n");
  ASSERT_EQ(yes.status, 0) << yes.err;
  EXPECT_EQ(yes.out, "true\n");
  // The question ends without a newline and piped input isn't echoed, so whatever is written next
  // follows directly after "[Y/n]: ". Here that is a blank line's newline; after a refusal it is
  // the word of cancellation on the same line.
  EXPECT_EQ(yes.err,
            "\n  活动: 周末聚餐 (ID: 45480)\n  当前状态: 进行中\n    确认提前结束该活动 [Y/n]: "
            "\n  活动已提前结束! (ID: 45480)\n  响应: true\n\n");
  EXPECT_EQ(svc.to("POST /activity/earlyTermination").size(), 1u);

  // A declined question or a state that needs nothing changes nothing:
  // standard output stays empty.
  RunResult no = brivon({"stop", "45480", "--json"}, "n\n");
  ASSERT_EQ(no.status, 0) << no.err;
  EXPECT_EQ(no.out, "");
  EXPECT_TRUE(no.err.ends_with("    确认提前结束该活动 [Y/n]:   已取消。\n")) << no.err;
  RunResult ended = brivon({"stop", "45480", "--json", "--confirm"});
  ASSERT_EQ(ended.status, 0) << ended.err;
  EXPECT_EQ(ended.out, "");
  EXPECT_TRUE(ended.err.ends_with("  活动已经结束了，无需操作。\n\n")) << ended.err;
  // Still the one call from the confirmed run, so neither the declined question nor the already
  // ended activity led to another.
  EXPECT_EQ(svc.to("POST /activity/earlyTermination").size(), 1u);
}

TEST_F(JsonOutputTest, AFailedChangeLeavesStandardOutputEmpty) {
  svc.ok(kDetailRoute, R"({"activityDetail":{"id":45480,"name":"周末聚餐","fmStatus":"1"}})");
  svc.refuse("POST /activity/earlyTermination", "无权操作");
  RunResult r = brivon({"stop", "45480", "--json", "--confirm"});
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.status, 1);
  // rfind with position 0 is a prefix test. The activity's lines were written before the change
  // was refused, so they come ahead of the error, and they too must be on standard error.
  EXPECT_EQ(
      r.err.rfind("\n  活动: 周末聚餐 (ID: 45480)\n  当前状态: 进行中\nError: 提前结束活动失败: "
                  "无权操作\n",
                  0),
      0u)
      << r.err;
}

// --- Commands that create ------------------------------------------------

class JsonCreationTest : public ServiceTest {
 protected:
  JsonCreationTest() {
    box.login("tok-a");
    box.env.push_back("BRIVON_IMAGE_HOST=" + svc.url() + "/img/");
    // Keep this the last entry added to box.env:
    // MissingPartsAreNullAndTheIdIsSpelledAsTheServiceSentIt switches the font off by overwriting
    // box.env.back().
    box.env.push_back(std::string("BRIVON_FONT_FILES=") + kFont);
  }

  // Activity 45480 with key "key-1", a code image the host serves and a
  // form call that works; `idData` is the create call's data.
  void scriptCreation(testing::FakeService& service, const std::string& idData = "45480") {
    service.ok(kCreateRoute, idData);
    service.ok(kFormRoute, "true");
    service.ok(kDetailRoute,
               R"({"activityDetail":{"id":45480,"name":"周末聚餐","activityKey":"key-1",)"
               R"("activityType":106,"beginTime":"2026-05-27 00:00:00",)"
               R"("endTime":"2026-06-01 23:59:59"},"signList":[]})");
    // The path is relative. The program puts BRIVON_IMAGE_HOST before it, so ".../img/" and
    // "codes/45480.png" give the address scripted on the next line, and also the codeUrl expected
    // in the output.
    service.ok(kCodeRoute, R"({"smallCode":"codes/45480.png"})");
    service.on("GET /img/codes/45480.png", testing::ScriptedResponse{200, codePng(), "image/png"});
  }

  static std::string codePng() {
    auto png = poster::encodePng(poster::testimg::codePattern(260, 260));
    // A failed encoding gives an empty body instead of reading a result that isn't there; the
    // sharing cases would then fail on their missing poster.
    return png.ok() ? std::string(png->begin(), png->end()) : std::string();
  }

  // The name is fixed, so each run in this home reports and opens the same path. That lets the
  // human lines of two runs be compared without rewriting it.
  std::string poster() const { return (box.tmp() / "brivon_poster_260.png").string(); }
};

TEST_F(JsonCreationTest, EachCreatingCommandReportsTheNewActivityAlone) {
  if (!std::filesystem::exists(kFont)) GTEST_SKIP() << "WenQuanYi Micro Hei not installed";
  struct Case {
    const char* name;
    std::vector<std::string> args;
    std::string input;
    bool shares;  // create, redo and new run the sharing step; copy does not
  };
  // The order matters: redo repeats the last creation kept in the home, which the create case
  // before it leaves behind. The inputs answer one question a line, and an empty line takes the
  // default, so copy's single newline is a yes to its confirmation.
  const Case cases[] = {
      {"create",
       {"create", "-n", "周末聚餐", "-b", "2026-05-27", "-e", "2026-06-01", "-f", "姓名"},
       "",
       true},
      {"redo", {"redo", "-n", "再聚"}, "y\n", true},
      {"copy", {"copy", "45480", "-n", "第二期"}, "\n", false},
      {"new", {"new"}, "周末聚餐\n\n\n2026-06-01\n2026-06-15\n姓名\n\n\n\n\n", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::FakeService plainService;
    box.loginAt(plainService.url());
    scriptCreation(plainService);
    std::vector<std::string> args{"--server", plainService.url()};
    args.insert(args.end(), c.args.begin(), c.args.end());
    // The image host has to follow the service of the current run. Left at the fixture's own
    // service, the code image would be looked for where nothing is scripted, and the request would
    // be missing from this service's list.
    for (std::string& e : box.env) {
      if (e.starts_with("BRIVON_IMAGE_HOST="))
        e = "BRIVON_IMAGE_HOST=" + plainService.url() + "/img/";
    }
    const RunResult plain = box.run(args, c.input);
    ASSERT_EQ(plain.status, 0) << plain.err;

    testing::FakeService jsonService;
    box.loginAt(jsonService.url());
    scriptCreation(jsonService);
    // args[1] is the value after --server, set when the list was built above. Replacing it in
    // place keeps the rest of the command line identical for the second run.
    args[1] = jsonService.url();
    args.push_back("--json");
    for (std::string& e : box.env) {
      if (e.starts_with("BRIVON_IMAGE_HOST="))
        e = "BRIVON_IMAGE_HOST=" + jsonService.url() + "/img/";
    }
    const RunResult json = box.run(args, c.input);
    ASSERT_EQ(json.status, 0) << json.err;

    const std::string codeUrl = jsonService.url() + "/img/codes/45480.png";
    // Built by hand because the order of the four keys is part of the contract. dump() supplies
    // the quotes and escapes for the address and the path; copy has null for both, with the keys
    // still present.
    const std::string want =
        "{\n  \"id\": 45480,\n  \"key\": \"key-1\",\n  \"codeUrl\": " +
        (c.shares ? nlohmann::json(codeUrl).dump() : "null") +
        ",\n  \"poster\": " + (c.shares ? nlohmann::json(poster()).dump() : "null") + "\n}\n";
    EXPECT_EQ(json.out, want);
    ASSERT_TRUE(nlohmann::json::accept(json.out)) << json.out;
    // The same lines as without --json, on standard error, apart from the
    // two runs' service addresses; the same requests.
    std::string human = plain.out;
    for (auto at = human.find(plainService.url()); at != std::string::npos;
         at = human.find(plainService.url(), at)) {
      human.replace(at, plainService.url().size(), jsonService.url());
    }
    EXPECT_EQ(json.err, human);
    EXPECT_NE(json.err.find("  活动Key: key-1\n"), std::string::npos) << json.err;
    if (c.shares) {
      EXPECT_NE(json.err.find("  海报已生成: " + poster() + "\n"), std::string::npos) << json.err;
    }
    EXPECT_EQ(sent(jsonService), sent(plainService));
  }
  // The poster is still shown, as without --json: once per sharing run.
  // The viewer stand-in runs detached, so wait for all six.
  std::vector<std::string> opened = box.opened();
  // Six is three sharing commands times two runs. The wait ends as soon as they are recorded, or
  // after 250 steps of 20 ms, about five seconds.
  for (int i = 0; i < 250 && opened.size() < 6; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    opened = box.opened();
  }
  EXPECT_EQ(opened, std::vector<std::string>(6, poster()));
}

TEST_F(JsonCreationTest, MissingPartsAreNullAndTheIdIsSpelledAsTheServiceSentIt) {
  box.env.back() = "BRIVON_FONT_FILES=";  // no poster
  svc.ok(kCreateRoute, "45480.0");
  // The key comes from the detail call only, so refusing it makes key null in both runs. The
  // creation itself has succeeded by then, and the exit status stays 0.
  svc.refuse(kDetailRoute, "无");
  // The code for the first run, a refusal for the second.
  svc.ok(kCodeRoute, R"({"smallCode":"codes/45480.png"})");
  svc.refuse(kCodeRoute, "无码");
  svc.on("GET /img/codes/45480.png", testing::ScriptedResponse{200, codePng(), "image/png"});
  RunResult noPoster =
      brivon({"create", "-n", "周末聚餐", "-b", "2026-05-27", "-e", "2026-06-01", "--json"});
  ASSERT_EQ(noPoster.status, 0) << noPoster.err;
  // Each part stands for itself: the code's address is reported although no poster could be made
  // from it. The id keeps the service's 45480.0 here, while the lines for the person show 45480.
  EXPECT_EQ(noPoster.out, "{\n  \"id\": 45480.0,\n  \"key\": null,\n  \"codeUrl\": " +
                              nlohmann::json(svc.url() + "/img/codes/45480.png").dump() +
                              ",\n  \"poster\": null\n}\n");
  EXPECT_NE(noPoster.err.find("  ⚠️  生成海报失败: 加载字体失败: "
                              "未找到中文字体文件，直接打开二维码\n"),
            std::string::npos)
      << noPoster.err;

  RunResult noCode =
      brivon({"create", "-n", "周末聚餐", "-b", "2026-05-27", "-e", "2026-06-01", "--json"});
  ASSERT_EQ(noCode.status, 0) << noCode.err;
  EXPECT_EQ(
      noCode.out,
      "{\n  \"id\": 45480.0,\n  \"key\": null,\n  \"codeUrl\": null,\n  \"poster\": null\n}\n");
  // The whole text is compared, which also shows that the refused detail is passed over in
  // silence: there is neither a key line nor a warning about it.
  EXPECT_EQ(noCode.err,
            "\n  ✅ 活动创建成功!\n  活动ID: 45480\n  ⚠️  获取小程序码失败: "
            "无码\n\n");
}

TEST_F(JsonCreationTest, ADeclinedOrFailedCreationPrintsNoJson) {
  // redo needs an earlier creation to offer. No create has run in this fresh home, so the file is
  // put there directly.
  box.writeFile(box.configDir() / "last_create.json", R"({"name":"周末聚餐"})");
  RunResult declined = brivon({"redo", "--json"}, "n\n");
  ASSERT_EQ(declined.status, 0) << declined.err;
  EXPECT_EQ(declined.out, "");
  EXPECT_TRUE(declined.err.ends_with("    确认创建 [Y/n]:   已取消。\n")) << declined.err;

  svc.refuse(kCreateRoute, "名称重复");
  RunResult refused =
      brivon({"create", "-n", "周末聚餐", "-b", "2026-05-27", "-e", "2026-06-01", "--json"});
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.out, "");
  EXPECT_EQ(refused.err.rfind("Error: 创建活动失败: 名称重复\n", 0), 0u) << refused.err;
  // Covers both runs: without a new activity there is nothing to share, so the code is never asked
  // for.
  EXPECT_TRUE(svc.to(kCodeRoute).empty());
}

}  // namespace
}  // namespace brivon::e2e
