/*
 * Describes the create, get, delete and redo commands as a table of records: name, help texts,
 * argument rule, flags and handler. A handler turns the parsed Invocation into plain arguments,
 * adds the result of globalsOf and hands over to runCreate, runGet, runDelete or runRedo, whose
 * Status it returns. No command runs while the table is built.
 */
#include "cmd/commands.h"
#include "cmd/create.h"
#include "cmd/delete.h"
#include "cmd/get.h"
#include "cmd/redo.h"
#include "cmd/root.h"

namespace brivon::cmd {

namespace {

constexpr const char* kCreateLong =
    "创建一个新的brivon活动。\n\n"
    "示例:\n"
    "  brivon create -n \"周末聚餐\" -t 106 -b \"2026-05-27 00:00:00\" -e \"2026-06-01 23:59:59\"\n"
    "  brivon create -n \"每日打卡\" -t 109 -b \"2026-05-27 00:00:00\" -e \"2026-06-30 23:59:59\" "
    "-f \"姓名,手机号\"\n"
    "  brivon create --file activity.json\n\n"
    "活动类型:\n"
    "  101 - 收费报名\n"
    "  106 - brivon报名\n"
    "  109 - 打卡brivon\n\n"
    "填表项格式（-f 参数，逗号分隔）:\n"
    "  姓名    → 文本\n"
    "  手机号  → 手机号\n"
    "  日期    → 日期\n"
    "  备注    → 多行文本\n\n"
    "  示例: -f \"姓名,手机号,备注\"\n\n"
    "JSON 文件模式（--file）:\n"
    "  使用 --file 指定 JSON 文件路径，支持完整的活动配置，包括：\n"
    "  多个填表分组、单选/多选选项、打卡配置等。\n"
    "  JSON 格式参考 示例-复杂活动创建.json 或 示例-打卡brivon创建.json";

constexpr const char* kRedoLong =
    "读取上次 brivon new / brivon create 的请求参数，直接再创建一个同配置的活动。\n\n"
    "示例:\n"
    "  brivon redo\n"
    "  brivon redo -n \"换个名字\"";

// The values are matched to the members of CreateOptions by position, so their order here must
// follow the order of the members. Six of the seven are text, and swapping two of those would
// still compile. The names looked up must be the long flag names listed for create below.
CreateOptions createOptionsOf(const cli::Invocation& inv) {
  const cli::Values& f = inv.flags;
  return CreateOptions{f.text("name"),    f.integer("type"), f.text("begin"), f.text("end"),
                       f.text("content"), f.text("fields"),  f.text("file")};
}

}  // namespace

// The handlers keep a reference to ctx, so it must outlive the returned commands.
std::vector<cli::Command> activityCommands(Context& ctx) {
  using cli::ArgRule;
  using cli::FlagKind;
  return {
      {"create",
       "创建brivon活动",
       kCreateLong,
       ArgRule::any(),
       {
           {"name", 'n', FlagKind::Text, "", "活动名称（必填）"},
           {"type", 't', FlagKind::Integer, "106",
            "活动类型: 101=收费报名, 106=brivon报名, 109=打卡brivon"},
           {"begin", 'b', FlagKind::Text, "", "开始时间（必填，格式: 2026-05-27 00:00:00）"},
           {"end", 'e', FlagKind::Text, "", "结束时间（必填，格式: 2026-06-01 23:59:59）"},
           {"content", 'c', FlagKind::Text, "", "活动描述"},
           {"fields", 'f', FlagKind::Text, "", "填表项，逗号分隔（如: 姓名,手机号,备注）"},
           {"file", 'F', FlagKind::Text, "", "从JSON文件创建活动（支持完整配置）"},
       },
       [&ctx](const cli::Invocation& inv) {
         return runCreate(ctx, globalsOf(inv), createOptionsOf(inv));
       }},
      {"get [activityId]",
       "查看活动详情",
       "",
       ArgRule::exactly(1),
       {},
       [&ctx](const cli::Invocation& inv) { return runGet(ctx, globalsOf(inv), inv.args); }},
      {"delete [activityId]",
       "删除活动",
       "",
       ArgRule::exactly(1),
       {},
       [&ctx](const cli::Invocation& inv) { return runDelete(ctx, globalsOf(inv), inv.args); }},
      {"redo",
       "用上次的参数再创建一个活动",
       kRedoLong,
       ArgRule::any(),
       {{"name", 'n', FlagKind::Text, "", "覆盖活动名称"}},
       [&ctx](const cli::Invocation& inv) {
         // The new name is redo's only own flag, so it is passed on directly; left out, it is the
         // empty default.
         return runRedo(ctx, globalsOf(inv), inv.flags.text("name"));
       }},
  };
}

}  // namespace brivon::cmd
