// The lookups a State keeps beside its records (State::signOrder, owned,
// joined): every change to activities or sign-ups goes through these, so
// that they always agree with the records.
#pragma once

#include <cstdint>

#include "sandbox/domain/model.h"

namespace brivon::sandbox {

// Builds the lookups afresh from the records (a loaded or hand-made state).
void indexState(State& s);

// Adds a new activity (its ID above every other of its owner's).
void addActivity(State& s, Activity a);
// Removes an activity with all its sign-ups.
void removeActivity(State& s, std::int64_t activityId);

// Adds a sign-up whose sequence number is its activity's highest.
void addSignUp(State& s, SignUp r);
// Removes one sign-up; nothing when there is no such order.
void removeSignUp(State& s, std::int64_t orderId);
// Removes every sign-up of an activity.
void removeSignUpsOf(State& s, std::int64_t activityId);

}  // namespace brivon::sandbox
