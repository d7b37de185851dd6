// Sign-up forms in both directions: reading the form groups a request sends
// (new fields get fresh IDs, kept ones keep theirs) and writing the stored
// form in the service's record shapes (ActivitySignList, SignListDetail).
#pragma once

#include <cstdint>
#include <vector>

#include "json/json.h"
#include "sandbox/domain/body_reader.h"
#include "sandbox/domain/model.h"

namespace brivon::sandbox {

enum class IdRule {
  // A field or option whose `id` the activity already has keeps it; any
  // other `id` is replaced by a fresh one (a whole form sent anew).
  KeepKnown,
  // The form rewrite: a field with one of the activity's IDs is kept, or
  // deleted with `ifDel` 1; a field without an ID (`ifDel` 2) is new; any
  // other ID is refused.
  Rewrite,
};

// The ID counters a form change draws from: a copy of the state's, stored
// back only when the change is accepted, so a refusal leaves no trace.
struct IdCounters {
  std::int64_t nextField = 0;
  std::int64_t nextOption = 0;

  static IdCounters of(const State& s) { return {s.nextFieldId, s.nextOptionId}; }
  void commit(State& s) const {
    s.nextFieldId = nextField;
    s.nextOptionId = nextOption;
  }
};

// Reads `signList` (an array of group objects) against the activity's
// current `groups`. Problems go to `reader` and give an empty result.
std::vector<Group> readGroups(const json::Value& signList, const std::vector<Group>& groups,
                              IdRule rule, IdCounters& ids, BodyReader& reader);

json::Value fieldJson(const Field& f, std::int64_t activityId);
json::Value groupJson(const Group& g, std::int64_t activityId);
// Every field of every group, in order.
json::Value fieldListJson(const Activity& a);

}  // namespace brivon::sandbox
