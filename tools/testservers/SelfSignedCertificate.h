#pragma once

#include <filesystem>

typedef struct x509_st X509;
typedef struct evp_pkey_st EVP_PKEY;

namespace testservers {

// A throw-away certificate for 127.0.0.1, made fresh for each test server, with its PEM file for
// the client side to trust. Nothing is kept after the test.
class SelfSignedCertificate {
public:
    SelfSignedCertificate();
    ~SelfSignedCertificate();
    SelfSignedCertificate(const SelfSignedCertificate&) = delete;
    SelfSignedCertificate& operator=(const SelfSignedCertificate&) = delete;

    X509* Certificate() const { return m_Certificate; }
    EVP_PKEY* Key() const { return m_Key; }
    const std::filesystem::path& PemFile() const { return m_PemFile; }

private:
    X509* m_Certificate = nullptr;
    EVP_PKEY* m_Key = nullptr;
    std::filesystem::path m_PemFile;
};

}  // namespace testservers
