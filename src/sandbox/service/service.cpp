/*
 * Turns one parsed request into one reply, without touching a socket. Paths under /__admin/ branch
 * off first, so they can be neither stubbed nor journaled, and reading the journal does not add to
 * it. Other requests are offered to the stubs, go to the route chain when no stub replaces the
 * answer, and are journaled with the reply they got. Failures are mostly told in a JSON envelope;
 * the pages and pictures of the login and the activity codes are the replies with another content
 * type.
 */
#include "sandbox/service/service.h"

#include <cctype>

#include "sandbox/domain/clock.h"
#include "sandbox/service/qr_png.h"

namespace brivon::sandbox {
namespace {

// Must stay equal to HttpReply's default content type: envelopeReply leaves that default in place,
// and handle() compares against this text to decide whether the journal keeps a reply's body or
// only its size.
constexpr const char* kJson = "application/json;charset=UTF-8";
constexpr const char* kHtml = "text/html;charset=UTF-8";

// The HTTP status stays 200 unless the caller passes one, so an envelope that reports a failure
// can still travel as a 200.
HttpReply envelopeReply(const Envelope& e, int status = 200) {
  HttpReply r;
  r.status = status;
  r.body = e.text();
  return r;
}

HttpReply jsonReply(const json::Value& data) { return envelopeReply(Envelope::success(data)); }

HttpReply notFound() { return envelopeReply(Envelope::fail("接口不存在", 404), 404); }

// Login keys are checked here before they go into the page's HTML or a QR address; with hex digits
// alone, neither place needs escaping. An empty key fails too.
bool isHex(const std::string& s) {
  if (s.empty() || s.size() > 64) return false;
  for (char c : s) {
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

// Whether an Accept header asks for one of the two picture formats a
// client can draw (media types are case-insensitive).
bool wantsImage(const std::string& accept) {
  std::string lower;
  for (char c : accept) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower.find("image/png") != std::string::npos ||
         lower.find("image/jpeg") != std::string::npos;
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A "%" without two hex digits after it is kept as it stands: "100%" comes out unchanged, while
// "%E5" becomes the byte 14 * 16 + 5 = 229.
std::string urlDecode(const std::string& s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '+') {
      out += ' ';
    } else if (s[i] == '%' && i + 2 < s.size() && hexDigit(s[i + 1]) >= 0 &&
               hexDigit(s[i + 2]) >= 0) {
      out += static_cast<char>(hexDigit(s[i + 1]) * 16 + hexDigit(s[i + 2]));
      i += 2;
    } else {
      out += s[i];
    }
  }
  return out;
}

}  // namespace

// The first header of that name wins. An absent header and an empty one both give an empty string.
std::string HttpRequest::header(const std::string& name) const {
  for (const auto& [k, v] : headers) {
    if (k.size() != name.size()) continue;
    bool same = true;
    for (std::size_t i = 0; i < k.size() && same; ++i) {
      same = std::tolower(static_cast<unsigned char>(k[i])) ==
             std::tolower(static_cast<unsigned char>(name[i]));
    }
    if (same) return v;
  }
  return {};
}

std::map<std::string, std::string> parseForm(const std::string& text) {
  std::map<std::string, std::string> out;
  std::size_t start = 0;
  // The last pair sets start to size + 1, which ends the loop; empty text takes one pass and adds
  // nothing.
  while (start <= text.size()) {
    std::size_t end = text.find('&', start);
    if (end == std::string::npos) end = text.size();
    const std::string pair = text.substr(start, end - start);
    if (!pair.empty()) {
      const std::size_t eq = pair.find('=');
      // Decoding comes after the split, so an encoded "&" or "=" stays inside its value. A pair
      // without "=" becomes a key with an empty value, and a repeated key keeps its last value.
      const std::string key = urlDecode(pair.substr(0, eq));
      out[key] = eq == std::string::npos ? "" : urlDecode(pair.substr(eq + 1));
    }
    start = end + 1;
  }
  return out;
}

HttpReply Service::handle(const HttpRequest& req) {
  if (req.path.rfind("/__admin/", 0) == 0) return admin(req);
  HttpReply reply;
  if (auto stub = stubs_.take(req.method, req.path)) {
    // A stub with status 200, no body and no drop only slows the real answer down. With another
    // status, an empty body is sent as the stub's own answer.
    const bool delayOnly = stub->body.empty() && !stub->drop && stub->status == 200;
    reply = delayOnly ? route(req)
                      : HttpReply{stub->status, stub->contentType, stub->body, 0, stub->drop};
    reply.delayMs = stub->delayMs;
  } else {
    reply = route(req);
  }
  JournalEntry e{nowText(), req.method, req.path, req.headers, req.body, reply.status, {}};
  if (!req.query.empty()) e.target += "?" + req.query;
  // Images are not worth keeping; their size is.
  const std::string summary = reply.drop ? "(connection dropped)"
                              : reply.contentType == kJson
                                  ? std::string()
                                  : "(" + std::to_string(reply.body.size()) + " bytes)";
  // Both arms are views, so choosing one does not copy the body; reply and summary outlive the
  // call to add().
  e.response = !reply.drop && reply.contentType == kJson ? std::string_view(reply.body)
                                                         : std::string_view(summary);
  journal_.add(e);
  return reply;
}

HttpReply Service::route(const HttpRequest& req) {
  const bool get = req.method == "GET", post = req.method == "POST";
  if (post && req.path == "/cli/login/qrcode") return envelopeReply(backend_.startLogin(baseUrl_));
  if (get && req.path == "/cli/login/status") {
    return envelopeReply(backend_.loginStatus(parseForm(req.query)["key"]));
  }
  if (get && req.path == "/cli/user/info") {
    return envelopeReply(backend_.userInfo(req.header("Access-Token")));
  }
  // The code's address answers a client that asks for a picture (Accept:
  // image/png or image/jpeg, as brivon does to draw the code in a
  // terminal) with the code itself, and a browser with the page.
  const bool pageAsImage = req.path == "/cli/login/page" && wantsImage(req.header("Accept"));
  if (get && req.path == "/cli/login/page" && !pageAsImage) {
    const std::string key = parseForm(req.query)["key"];
    if (!isHex(key)) return notFound();
    return HttpReply{200, kHtml, loginPageHtml(key), 0, false};
  }
  // Both addresses share this branch and encode the page's address, so the picture is the same
  // whichever one was asked.
  if (get && (req.path == "/cli/login/qr.png" || pageAsImage)) {
    const std::string key = parseForm(req.query)["key"];
    if (!isHex(key)) return notFound();
    auto png = qrPng(baseUrl_ + "/cli/login/page?key=" + key);
    if (!png) return envelopeReply(Envelope::fail(png.message(), 500), 500);
    return HttpReply{200, "image/png", std::move(*png), 0, false};
  }
  if (post && req.path == "/cli/login/confirm") {
    auto form = parseForm(req.body);
    const bool known = backend_.confirmLogin(form["key"], form["nickname"]);
    return HttpReply{known ? 200 : 404, kHtml, confirmedPageHtml(known), 0, false};
  }
  // "/code/" and ".png" take 10 characters, so a longer path has a name between them:
  // "/code/unknown.png" has 17, and substr(6, 7) gives "unknown".
  if (get && req.path.rfind("/code/", 0) == 0 && req.path.size() > 10 &&
      req.path.compare(req.path.size() - 4, 4, ".png") == 0) {
    auto target = backend_.codeTarget(req.path.substr(6, req.path.size() - 10));
    if (!target) return notFound();
    auto png = qrPng(*target);
    if (!png) return envelopeReply(Envelope::fail(png.message(), 500), 500);
    return HttpReply{200, "image/png", std::move(*png), 0, false};
  }
  // The path is checked before the method, so a GET gets 405 on a known endpoint and 404 on an
  // unknown one. A body that does not parse is answered before the token is looked at.
  if (backend_.hasEndpoint(req.path)) {
    if (!post) return envelopeReply(Envelope::fail("请使用 POST 请求", 405), 405);
    auto body = json::parse(req.body);
    if (!body) return envelopeReply(Envelope::fail("请求体不是有效的JSON"));
    return envelopeReply(backend_.call(req.path, req.header("Access-Token"), *body));
  }
  return notFound();
}

HttpReply Service::admin(const HttpRequest& req) {
  const bool get = req.method == "GET", post = req.method == "POST";
  if (get && req.path == "/__admin/requests") {
    // The journal's text goes into the envelope as it is: taking it apart
    // into a generic value and writing it again would cost seconds.
    const std::string data = journal_.toJsonText(parseForm(req.query)["path"]);
    // The tail is cut from a real success envelope, so its message and status match other replies.
    // This needs "data" to be written first with the value null: the 12 characters of kHead are
    // skipped and the rest follows the journal's text.
    const std::string empty = Envelope::success(nullptr).text();  // {"data":null,...}
    constexpr std::string_view kHead = R"({"data":null)";
    HttpReply r;
    r.body.reserve(data.size() + empty.size());
    r.body += R"({"data":)";
    r.body += data;
    r.body.append(empty, kHead.size());
    return r;
  }
  if (get && req.path == "/__admin/stubs") return jsonReply(stubs_.toJson());
  if (get && req.path == "/__admin/state") return jsonReply(backend_.snapshot());
  if (post && req.path == "/__admin/stubs") {
    auto definition = json::parse(req.body);
    // Unlike a bad body sent to an endpoint, a bad stub definition also fails at the HTTP level,
    // with 400.
    if (!definition) return envelopeReply(Envelope::fail("桩定义不是有效的JSON"), 400);
    auto id = stubs_.add(*definition);
    if (!id) return envelopeReply(Envelope::fail(id.message()), 400);
    return jsonReply({{"id", *id}});
  }
  if (post && req.path == "/__admin/reset") {
    journal_.clear();
    stubs_.clear();
    return envelopeReply(backend_.reset());
  }
  return notFound();
}

}  // namespace brivon::sandbox
