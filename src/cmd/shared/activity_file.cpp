/*
 * Reads an activity file into a JSON object and fills in the switches it leaves out.
 * readActivityFile guarantees an object on success, which is what addFileDefaults expects to be
 * given. The defaults come from the same request model as a creation, and what the file already
 * holds is left alone.
 */
#include "cmd/shared/activity_file.h"

#include "model/records.h"
#include "platform/platform.h"

namespace brivon::cmd {

namespace {

// The switches a file gets, in the order they are filled in. Their values
// are read from the creation defaults, so the two can never disagree.
constexpr const char* kFileDefaultKeys[] = {
    "activityMode",     "activityBigType", "confirmWord",
    "is_it_over",       "signStatus",      "signInfoStatus",
    "copyStatus",       "shareStatus",     "multipleActivitiesStatus",
    "removeSignStatus", "updateSignInfo",  "userIfDel",
    "adminIfDel",       "isTemplate",      "commentStatus",
    "giftStatus",       "paymentSwitch",   "verificationSwitch",
    "createSource",
};

// Converted once, on the first call, and shared by later ones; the reference stays valid for the
// rest of the program.
const json::Value& creationDefaults() {
  static const json::Value defaults = model::toGeneric(model::defaultCreateActivityRequest());
  return defaults;
}

}  // namespace

void setDefault(json::Value& object, const std::string& key, json::Value value) {
  if (!object.contains(key)) object[key] = std::move(value);
}

void addFileDefaults(json::Value& object) {
  const json::Value& defaults = creationDefaults();
  // at() is evaluated even when the file already has the key, so each listed key must exist in the
  // creation defaults.
  for (const char* key : kFileDefaultKeys) setDefault(object, key, defaults.at(key));
}

Result<json::Value> readActivityFile(const std::string& path) {
  Result<std::string> content = platform::readFile(path);
  if (!content.ok()) return wrap("读取JSON文件失败: ", content.error());
  Result<json::Value> value = json::parse(*content);
  if (!value.ok()) return wrap("解析JSON文件失败: ", value.error());
  if (!value->is_object()) {
    const char* kind = value->is_null() ? "null" : value->type_name();
    return Error{std::string("解析JSON文件失败: 文件内容不是 JSON 对象 (") + kind + ")"};
  }
  return value;
}

}  // namespace brivon::cmd
