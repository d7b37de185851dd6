#include "sandbox/http/tls.h"

#include <openssl/ssl.h>

#include <memory>

#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include "platform/platform.h"

namespace brivon::sandbox {
namespace {

template <typename T, void (*Free)(T*)>
struct Freer {
  void operator()(T* p) const { Free(p); }
};
using BioPtr = std::unique_ptr<BIO, Freer<BIO, BIO_free_all>>;
using X509Ptr = std::unique_ptr<X509, Freer<X509, X509_free>>;
using KeyPtr = std::unique_ptr<EVP_PKEY, Freer<EVP_PKEY, EVP_PKEY_free>>;

// Never asks for a passphrase (OpenSSL's default would prompt on the
// terminal): an encrypted key is one the sandbox cannot read.
int noPassphrase(char*, int, int, void*) { return 0; }

BioPtr memoryBio(const std::string& text) {
  return BioPtr(BIO_new_mem_buf(text.data(), static_cast<int>(text.size())));
}

}  // namespace

Result<TlsIdentity> TlsIdentity::load(const std::string& certFile, const std::string& keyFile) {
  // The files are read like every other input file; OpenSSL only parses.
  const Result<std::string> certText = platform::readFile(certFile);
  if (!certText) return wrap("无法读取证书: ", certText.error());
  const Result<std::string> keyText = platform::readFile(keyFile);
  if (!keyText) return wrap("无法读取私钥: ", keyText.error());

  std::shared_ptr<SSL_CTX> ctx(SSL_CTX_new(TLS_server_method()), SSL_CTX_free);
  if (!ctx) return Error{"无法建立 TLS 上下文"};
  SSL_CTX_set_min_proto_version(ctx.get(), TLS1_2_VERSION);
  SSL_CTX_set_options(ctx.get(), SSL_OP_NO_COMPRESSION);

  // The first certificate is the server's; any that follow are its chain.
  BioPtr certs = memoryBio(*certText);
  X509Ptr leaf(PEM_read_bio_X509(certs.get(), nullptr, noPassphrase, nullptr));
  if (!leaf || SSL_CTX_use_certificate(ctx.get(), leaf.get()) != 1) {
    ERR_clear_error();
    return Error{"无法读取证书: " + certFile + " 中没有 PEM 格式的证书"};
  }
  while (X509* next = PEM_read_bio_X509(certs.get(), nullptr, noPassphrase, nullptr)) {
    if (SSL_CTX_add0_chain_cert(ctx.get(), next) != 1) {
      X509_free(next);
      ERR_clear_error();
      return Error{"无法读取证书: " + certFile + " 中没有 PEM 格式的证书"};
    }
  }
  ERR_clear_error();  // the end of the file ends the loop with an error

  BioPtr keys = memoryBio(*keyText);
  KeyPtr key(PEM_read_bio_PrivateKey(keys.get(), nullptr, noPassphrase, nullptr));
  if (!key) {
    ERR_clear_error();
    return Error{"无法读取私钥: " + keyFile + " 中没有未加密的 PEM 格式私钥"};
  }
  // Using a key of the certificate's kind already checks that they match.
  if (SSL_CTX_use_PrivateKey(ctx.get(), key.get()) != 1 ||
      SSL_CTX_check_private_key(ctx.get()) != 1) {
    ERR_clear_error();
    return Error{"私钥 " + keyFile + " 与证书 " + certFile + " 不匹配"};
  }
  return TlsIdentity(*certText, *keyText);
}

}  // namespace brivon::sandbox
