// The activity files of create --file and update --file: reading one, and
// the service switches filled in where the file leaves them out.
#pragma once

#include <string>

#include "base/error.h"
#include "json/json.h"

namespace brivon::cmd {

// Sets key only when the object lacks it; a present null stays.
void setDefault(json::Value& object, const std::string& key, json::Value value);

// The service switches an activity file gets when it leaves them out: the
// creation defaults of these keys, all but isAiCreated (which create
// forces) and rebateSwitch (which a file may leave out).
void addFileDefaults(json::Value& object);

// Reads an activity file that must hold one JSON object:
// "读取JSON文件失败: %w" / "解析JSON文件失败: %w". A file holding the
// literal null is refused like any other non-object.
Result<json::Value> readActivityFile(const std::string& path);

}  // namespace brivon::cmd
