// The sandbox's HTTPS identity: a certificate (with any intermediate
// certificates after it) and its private key, read from PEM files, made
// into the TLS context every connection is accepted with.
#pragma once

#include <openssl/ssl.h>

#include <memory>
#include <string>

#include "base/error.h"

namespace brivon::sandbox {

class TlsIdentity {
 public:
  // Reads both files (PEM; the key unencrypted) and checks that the key
  // belongs to the certificate. Fails with "无法读取证书: <why>",
  // "无法读取私钥: <why>" (why: the file's own error, or "<file> 中没有 PEM
  // 格式的证书" / "<file> 中没有未加密的 PEM 格式私钥"), or "私钥 <key> 与证书
  // <cert> 不匹配".
  static Result<TlsIdentity> load(const std::string& certFile, const std::string& keyFile);

  // The server's context (TLS 1.2 and later), shared by all copies.
  SSL_CTX* context() const { return ctx_.get(); }

 private:
  explicit TlsIdentity(std::shared_ptr<SSL_CTX> ctx) : ctx_(std::move(ctx)) {}

  std::shared_ptr<SSL_CTX> ctx_;
};

}  // namespace brivon::sandbox
