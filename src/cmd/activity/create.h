// create: a creation request from flags or from an activity file,
// remembered as the last creation, then sent by the creation sequence.
#pragma once

#include <cstdint>
#include <string>

#include "base/error.h"
#include "cli/command.h"
#include "cmd/context.h"
#include "cmd/shared/names.h"
#include "json/json.h"

namespace brivon::cmd {

struct CreateOptions {
  std::string name;
  std::int64_t type = typeNumber(ActivityType::SignUp);  // any number is sent as given
  std::string begin;
  std::string end;
  std::string content;
  std::string fields;
  std::string file;
  bool json = false;  // {"id", "key", "codeUrl", "poster"} alone on stdout
};

cli::Command createCommand(Context& ctx);

// Flag mode: the service defaults plus the flags, as a generic object.
// `nowMillis` stamps the clock-in slot of a type-109 activity.
Result<json::Value> flagModeRequest(const CreateOptions& opts, std::int64_t nowMillis);

// File mode: the file's object with the missing switches filled in and
// isAiCreated forced to 2.
Result<json::Value> fileModeRequest(const std::string& path);

Status runCreate(Context& ctx, const CreateOptions& opts);

}  // namespace brivon::cmd
