/*
 * Fills two request records with fixed starting values: a whole activity request, and a clock-in
 * rule that covers each day from 00:00 to 23:59. Both are returned by value with no shared state,
 * so a caller may change its copy freely, and only the clock-in rule depends on an argument.
 */
#include "model/create_request.h"

namespace brivon::model {

CreateActivityRequest defaultCreateActivityRequest() {
  CreateActivityRequest r;
  r.ActivityMode = 1;
  r.ActivityBigType = 1;
  r.ConfirmWord = "立即报名";
  r.IsItOver = 1;
  r.SignStatus = 1;
  r.SignInfoStatus = 1;
  r.CopyStatus = 1;
  r.ShareStatus = 1;
  r.MultipleActivitiesStatus = 1;
  r.RemoveSignStatus = 4;
  r.UpdateSignInfo = 1;
  r.UserIfDel = 2;
  r.AdminIfDel = 2;
  r.IsTemplate = 2;
  r.CommentStatus = 2;
  r.GiftStatus = 2;
  r.PaymentSwitch = 0;
  r.RebateSwitch = 0;
  r.VerificationSwitch = 1;
  r.CreateSource = 4;
  r.IsAiCreated = 2;
  // Set but empty, so they are written as [] rather than null.
  r.ProjectVos.emplace();
  r.Goods.emplace();
  r.Modular.emplace();
  return r;
}

FmClockIn dailyClockIn(std::int64_t nowMillis) {
  FmClockIn c;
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
  // The single slot spans the same hours as BeginTime and EndTime, and is the only place nowMillis
  // goes.
  c.ClockInTimeSlot.push_back(ClockInTimeSlot{"00:00", "23:59", 2, nowMillis});
  return c;
}

}  // namespace brivon::model
