// The backend's activity and mine endpoints, each as a request record and a
// handler. A record is read from the body at the edge (a missing or mistyped
// member is the refusal); the dispatcher in backend.cpp then supplies what
// the endpoint's row of its table says it needs (the caller, and the
// caller's own activity the record names) and saves a change. Handlers run
// under the backend's lock and return their answer or refusal.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "json/json.h"
#include "sandbox/domain/backend.h"
#include "sandbox/domain/body_reader.h"
#include "sandbox/domain/model.h"

namespace brivon::sandbox::endpoints {

// The activity a request names: by its ID, or by its key (form items).
using ActivityRef = std::variant<std::int64_t, std::string>;

// Every `read` below reads its members in the order the refusal for the
// first bad one is chosen; its record is meaningful only when `r.ok()`.

// ---- activities (backend_activities.cpp) ----

// A request naming nothing but the activity, by `activityId`.
struct ActivityIdRequest {
  ActivityRef activity;
  static ActivityIdRequest read(BodyReader& r);
};

// A request naming nothing but the activity, by `id`.
struct IdRequest {
  ActivityRef activity;
  static IdRequest read(BodyReader& r);
};

// /activity/updateActivity: the whole configuration; `id` names the
// activity to change, none creates one.
struct UpdateActivityRequest {
  std::optional<ActivityRef> activity;
  const json::Value* body = nullptr;  // the request body itself
  static UpdateActivityRequest read(BodyReader& r);
};

// /mine/getCreateList: one page of the caller's own (`recordType` 1) or
// joined (4) activities, optionally in one list state.
struct CreateListRequest {
  std::int64_t page = 1;  // at least 1
  std::int64_t size = 10;
  std::int64_t recordType = 1;
  std::int64_t state = 0;
  static CreateListRequest read(BodyReader& r);
};

// /activity/earlyTermination; `userId`, when sent, must be the caller.
struct StopRequest {
  ActivityRef activity;
  std::optional<std::int64_t> userId;
  static StopRequest read(BodyReader& r);
};

// /activity/restartActivity with the new times.
struct RestartRequest {
  ActivityRef activity;
  std::string beginTime;
  std::string endTime;
  static RestartRequest read(BodyReader& r);
};

// /activity/updatefmClockIn.
struct ClockInRequest {
  ActivityRef activity;
  const json::Value* clockIn = nullptr;  // `fmClockIn`; null when absent
  static ClockInRequest read(BodyReader& r);
};

// /activity/getActivityCode; the ID may come as a string of digits.
struct CodeRequest {
  ActivityRef activity;
  static CodeRequest read(BodyReader& r);
};

// Creates an activity owned by `caller` (`existing` null) or updates
// `existing`; answers the activity's ID.
Envelope updateActivity(State& s, const User& caller, Activity* existing,
                        const UpdateActivityRequest& q);
// The detail, its form groups and, for clock-in activities, the settings.
Envelope detail(State& s, const User& caller, Activity& a, const ActivityIdRequest& q);
Envelope createList(State& s, const User& caller, const CreateListRequest& q);
// Removes the activity and its sign-ups.
Envelope deleteActivity(State& s, const User& caller, Activity& a, const ActivityIdRequest& q);
Envelope stop(State& s, const User& caller, Activity& a, const StopRequest& q);
Envelope start(State& s, const User& caller, Activity& a, const IdRequest& q);
Envelope restart(State& s, const User& caller, Activity& a, const RestartRequest& q);
// Only for clock-in activities (type 109).
Envelope updateClockIn(State& s, const User& caller, Activity& a, const ClockInRequest& q);
// The path of the activity's code image, which the sandbox serves itself.
Envelope activityCode(State& s, const User& caller, Activity& a, const CodeRequest& q);

// ---- forms and sign-ups (backend_forms.cpp) ----

// /activity/activityListItems: the form's fields, by the activity's key.
struct ActivityKeyRequest {
  ActivityRef activity;
  static ActivityKeyRequest read(BodyReader& r);
};

// /activity/updateActivitySignList: `signList` absent empties the form.
struct ReplaceFormRequest {
  ActivityRef activity;
  const json::Value* signList = nullptr;
  static ReplaceFormRequest read(BodyReader& r);
};

// /activity/updateSignList: `signList` is required.
struct RewriteFormRequest {
  ActivityRef activity;
  const json::Value* signList = nullptr;  // never null when read ok
  static RewriteFormRequest read(BodyReader& r);
};

// /activity/getSignListMore: one page of sign-ups, in sign-up order.
struct SignUpPageRequest {
  ActivityRef activity;
  std::int64_t page = 1;  // at least 1
  std::int64_t size = 20;
  static SignUpPageRequest read(BodyReader& r);
};

// /activity/sign: `signInfo` is the answers as JSON text.
struct SignRequest {
  ActivityRef activity;
  std::string signInfo;
  std::string name;
  static SignRequest read(BodyReader& r);
};

// /activity/signDel: one sign-up (`id`); `userId`, when sent, must be its
// signer.
struct SignDelRequest {
  ActivityRef activity;
  std::int64_t orderId = 0;
  std::optional<std::int64_t> userId;
  static SignDelRequest read(BodyReader& r);
};

Envelope listItems(State& s, const User& caller, Activity& a, const ActivityKeyRequest& q);
// Replaces the form; fields and options the activity has keep their IDs.
Envelope replaceGroups(State& s, const User& caller, Activity& a, const ReplaceFormRequest& q);
// The form rewrite: keeps, deletes (`ifDel` 1) and adds fields.
Envelope updateSignList(State& s, const User& caller, Activity& a, const RewriteFormRequest& q);
Envelope signListMore(State& s, const User& caller, Activity& a, const SignUpPageRequest& q);
// A sign-up made by the caller; refused once the activity has ended.
Envelope sign(State& s, const User& caller, Activity& a, const SignRequest& q);
Envelope signDel(State& s, const User& caller, Activity& a, const SignDelRequest& q);
// Removes every sign-up of the activity.
Envelope clearSignUps(State& s, const User& caller, Activity& a, const ActivityIdRequest& q);

}  // namespace brivon::sandbox::endpoints
