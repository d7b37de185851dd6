// What the login endpoints return.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>

#include "model/field.h"

namespace brivon::model {

// Data of the login code request.
struct QRCodeResponse {
  std::string SceneKey;   // identifies this login attempt when polling
  std::string QRCodeURL;  // image or page to scan with WeChat

  static constexpr std::string_view kRecordName = "QRCodeResponse";
  static constexpr auto kFields = std::make_tuple(field("sceneKey", &QRCodeResponse::SceneKey),
                                                  field("qrCodeUrl", &QRCodeResponse::QRCodeURL));
};

// Data of a login status poll.
struct LoginStatusResponse {
  std::string Status;  // "pending" or "confirmed"
  std::string Token;   // set once confirmed
  std::string Msg;

  static constexpr std::string_view kRecordName = "LoginStatusResponse";
  static constexpr auto kFields = std::make_tuple(field("status", &LoginStatusResponse::Status),
                                                  field("token", &LoginStatusResponse::Token),
                                                  field("msg", &LoginStatusResponse::Msg));
};

struct UserInfoResponse {
  std::int64_t ID = 0;
  std::string Nickname;
  std::string ProfilePhoto;
  std::string Phone;
  std::string OpenID;
  std::string UserKey;

  static constexpr std::string_view kRecordName = "UserInfoResponse";
  static constexpr auto kFields = std::make_tuple(
      field("id", &UserInfoResponse::ID), field("nickname", &UserInfoResponse::Nickname),
      field("profilePhoto", &UserInfoResponse::ProfilePhoto),
      field("phone", &UserInfoResponse::Phone), field("openId", &UserInfoResponse::OpenID),
      field("userKey", &UserInfoResponse::UserKey));
};

}  // namespace brivon::model
