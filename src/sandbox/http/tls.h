// The sandbox's HTTPS identity: a certificate (with any intermediate
// certificates after it) and its private key, read from PEM files and
// checked to belong together before the server is given them.
#pragma once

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

  // The files' text (PEM), as the server is given it.
  const std::string& certPem() const { return certPem_; }
  const std::string& keyPem() const { return keyPem_; }

 private:
  TlsIdentity(std::string certPem, std::string keyPem)
      : certPem_(std::move(certPem)), keyPem_(std::move(keyPem)) {}

  std::string certPem_;
  std::string keyPem_;
};

}  // namespace brivon::sandbox
