// copy: a new activity from an existing one: its name (or a new one), type,
// times and, by default, its sign-up form.
#pragma once

#include <string>
#include <vector>

#include "base/error.h"
#include "cli/command.h"
#include "cmd/context.h"
#include "model/activity_records.h"
#include "model/create_request.h"

namespace brivon::cmd {

struct CopyOptions {
  std::string activityID;  // lenient: anything but a number reads as 0
  std::string name;        // empty: ask, offering the source's name
  bool withSignList = true;
  // Accepted for the command line's sake; nothing consults it, and the copy
  // never carries clock-in settings.
  bool withClockIn = true;
  bool json = false;  // {"id", "key", "codeUrl": null, "poster": null} alone on stdout
};

cli::Command copyCommand(Context& ctx);

// The source's form groups as creation groups, in order and unfiltered
// (deleted groups and fields too). Only name, type, required, sort and
// content survive; a group without fields gets a null signField.
std::vector<model::SignList> copySignLists(const std::vector<model::ActivitySignList>& groups);

Status runCopy(Context& ctx, const CopyOptions& opts);

}  // namespace brivon::cmd
