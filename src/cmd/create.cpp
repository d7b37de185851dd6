#include "cmd/create.h"

#include "cmd/activity_common.h"
#include "cmd/creation.h"
#include "cmd/fields_list.h"
#include "cmd/preamble.h"
#include "model/records.h"
#include "prompt/smart_time.h"

namespace brivon::cmd {

namespace {

// Every day, all day, with review, reminders at 10:00 and make-up
// clock-ins; one slot stamped with the moment it was built.
model::FmClockIn dailyClockIn(std::int64_t nowMillis) {
  model::FmClockIn c;
  c.ClockFrequencyType = 3;
  c.ClockFrequencyName = "每天";
  c.ClockFrequency = "0,1,2,3,4,5,6";
  c.BeginTime = "00:00";
  c.EndTime = "23:59";
  c.CheckSwitch = 1;
  c.CheckTimes = 0;
  c.ClockMaxSwitch = 2;
  c.ClockMaxNum = 1;
  c.MultiPeriodSwitch = 2;
  c.ClockLocationStatus = 2;
  c.ClockRemindStatus = 1;
  c.RemindTime = "10:00";
  c.ClockSupplyStatus = 1;
  c.ClockSupplyType = -1;
  c.SupplyTimes = "-1";
  c.ClockInTimeSlot.push_back(model::ClockInTimeSlot{"00:00", "23:59", 2, nowMillis});
  return c;
}

}  // namespace

Result<json::Value> flagModeRequest(const CreateOptions& opts, std::int64_t nowMillis) {
  if (opts.name.empty()) return Error{"请指定活动名称: -n \"活动名\""};
  if (opts.begin.empty() || opts.end.empty()) {
    return Error{"请指定活动时间: -b \"开始时间\" -e \"结束时间\""};
  }
  model::CreateActivityRequest req = model::DefaultCreateActivityRequest();
  req.Name = opts.name;
  req.ActivityType = opts.type;
  req.BeginTime = prompt::normalizeDateTime(opts.begin, "00:00:00");
  req.EndTime = prompt::normalizeDateTime(opts.end, "23:59:59");
  req.Content = opts.content;
  if (!opts.fields.empty()) {
    // The group is sent even when the list names no field at all.
    model::SignList group;
    group.SignListName = "报名信息";
    group.SignField = parseFields(opts.fields);
    req.SignList.push_back(std::move(group));
  }
  if (opts.type == 109) req.FmClockIn = dailyClockIn(nowMillis);
  return model::toGeneric(req);
}

Result<json::Value> fileModeRequest(const std::string& path) {
  Result<json::Value> object = readActivityFile(path);
  if (!object.ok()) return object;
  addFileDefaults(*object);
  (*object)["isAiCreated"] = 2;
  return object;
}

Status runCreate(Context& ctx, const Globals& g, const CreateOptions& opts) {
  Result<client::Client> c = preamble(ctx, g);
  if (!c.ok()) return c.error();
  Result<json::Value> request =
      opts.file.empty() ? flagModeRequest(opts, ctx.nowMillis()) : fileModeRequest(opts.file);
  if (!request.ok()) return request.error();
  // Remembered before sending, so redo works even after a failed creation;
  // a record that cannot be written never stops the creation.
  (void)ctx.store.SaveLastCreate(*request);
  return runCreationSequence(ctx, *c, *request, request->contains("signList"), opts.name);
}

}  // namespace brivon::cmd
