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

}  // namespace brivon::model
