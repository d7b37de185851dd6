// The sandbox's state as one JSON document, and the data file that holds it
// between runs (--data). The file is replaced whole by rename, so a reader
// or a restart after a crash sees either the old or the new state.
#pragma once

#include <string>

#include "base/error.h"
#include "json/json.h"
#include "sandbox/domain/model.h"

namespace brivon::sandbox {

json::Value stateToJson(const State& s);
Result<State> stateFromJson(const json::Value& v);

// A missing file is an empty state; an unreadable or malformed one is an
// error (the sandbox then refuses to start rather than overwrite it).
Result<State> loadState(const std::string& path);
Status saveState(const std::string& path, const std::string& text);

}  // namespace brivon::sandbox
