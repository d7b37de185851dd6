// Certificates for the TLS tests, made with the openssl command: self-signed
// for 127.0.0.1 (its subjectAltName too, so a client that checks the address
// accepts the certificate once it trusts it), with an EC key (quick to make),
// valid for a day. A system without the command gets nullopt and the test
// skips.
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/process.h"

namespace brivon::testing {

struct TestCertificate {
  std::string cert;  // the certificate, PEM
  std::string key;   // its private key, PEM, unencrypted
};

// Runs `openssl <args>` and returns what it printed, or nullopt when it
// could not be started or failed.
inline std::optional<std::string> runOpenssl(const std::vector<std::string>& args) {
  platform::ChildOptions options;
  options.argv = {"openssl"};
  options.argv.insert(options.argv.end(), args.begin(), args.end());
  options.searchPath = true;
  options.output = platform::ChildStream::Pipe;
  options.errors = platform::ChildStream::Null;
  Result<platform::Child> openssl = platform::Child::start(options);
  if (!openssl.ok()) return std::nullopt;
  platform::ChildOutcome outcome = openssl->communicate("", std::chrono::seconds(60));
  if (outcome.status != 0) return std::nullopt;
  return outcome.out;
}

// Writes <name>.crt and <name>.key into `dir`.
inline std::optional<TestCertificate> makeTestCertificate(const std::filesystem::path& dir,
                                                          const std::string& name = "server") {
  TestCertificate made{(dir / (name + ".crt")).string(), (dir / (name + ".key")).string()};
  if (!runOpenssl({"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                   "-nodes", "-days", "1", "-subj", "/CN=127.0.0.1", "-addext",
                   "subjectAltName=IP:127.0.0.1", "-keyout", made.key, "-out", made.cert})) {
    return std::nullopt;
  }
  return made;
}

// The name OpenSSL looks `certFile` up by in a folder of trusted
// certificates (SSL_CERT_DIR): its subject's hash and ".0".
inline std::optional<std::string> hashedCertificateName(const std::string& certFile) {
  std::optional<std::string> hash = runOpenssl({"x509", "-hash", "-noout", "-in", certFile});
  if (!hash) return std::nullopt;
  while (!hash->empty() && (hash->back() == '\n' || hash->back() == '\r')) hash->pop_back();
  if (hash->empty()) return std::nullopt;
  return *hash + ".0";
}

}  // namespace brivon::testing
