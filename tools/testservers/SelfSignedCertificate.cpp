/*
 * Makes a P-256 key and a certificate signed with it, keeps both in memory for the server, and
 * writes only the certificate to a temporary PEM file. The destructor removes the file and frees
 * both objects.
 */
#include "testservers/SelfSignedCertificate.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <stdexcept>
#include <string>

namespace testservers {
namespace {

void AddExtension(X509* certificate, int id, const char* value) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, id, value);
    // The certificate takes a copy, so the extension is still ours to free; -1 appends it.
    X509_add_ext(certificate, extension, -1);
    X509_EXTENSION_free(extension);
}

}  // namespace

SelfSignedCertificate::SelfSignedCertificate() {
    m_Key = EVP_EC_gen("P-256");
    m_Certificate = X509_new();
    if (!m_Key || !m_Certificate) throw std::runtime_error("cannot make a test certificate");
    // X.509 versions count from zero: 2 means version 3, the one that has extensions.
    X509_set_version(m_Certificate, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(m_Certificate), 1);
    // Starting an hour back tolerates small clock differences.
    X509_gmtime_adj(X509_getm_notBefore(m_Certificate), -3600);
    X509_gmtime_adj(X509_getm_notAfter(m_Certificate), 24 * 3600);
    X509_set_pubkey(m_Certificate, m_Key);
    X509_NAME* name = X509_get_subject_name(m_Certificate);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    X509_set_issuer_name(m_Certificate, name);
    // Clients check an IP address against this entry.
    AddExtension(m_Certificate, NID_subject_alt_name, "IP:127.0.0.1");
    AddExtension(m_Certificate, NID_basic_constraints, "critical,CA:TRUE");
    // Signing comes last because the signature covers every field set above.
    X509_sign(m_Certificate, m_Key, EVP_sha256());

    static std::atomic<int> counter{0};
    // The process id and counter keep names distinct between processes and between servers: the
    // third one in process 812 ends in 812-2.pem.
    m_PemFile = std::filesystem::temp_directory_path() /
                ("lumora-test-cert-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".pem");
    FILE* file = std::fopen(m_PemFile.c_str(), "w");
    if (!file) throw std::runtime_error("cannot write the test certificate");
    PEM_write_X509(file, m_Certificate);
    std::fclose(file);
}

SelfSignedCertificate::~SelfSignedCertificate() {
    // With an error code, a file that is already gone does not make the destructor throw.
    std::error_code ignored;
    std::filesystem::remove(m_PemFile, ignored);
    X509_free(m_Certificate);
    EVP_PKEY_free(m_Key);
}

}  // namespace testservers
