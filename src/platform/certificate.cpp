/*
 * Makes a P-256 key and a self-signed X.509 certificate with OpenSSL and writes both as PEM files.
 * Own ties each OpenSSL object that must be released to its free function, so a failed Check
 * further on leaks nothing. Pem collects what a write function puts out in memory and returns it
 * as a string.
 */
#include "platform/certificate.h"

#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include "base/encoding.h"
#include "base/files.h"
#include "base/text.h"

namespace platform {
namespace {

void Check(bool succeeded) {
    if (!succeeded) {
        throw std::runtime_error("Cannot make a certificate");
    }
}

template <class T, class Free>
auto Own(T* object, Free free) {
    Check(object != nullptr);
    return std::unique_ptr<T, Free>(object, free);
}

template <class Write>
std::string Pem(Write write) {
    const auto memory = Own(BIO_new(BIO_s_mem()), BIO_free);
    Check(write(memory.get()) == 1);
    char* text = nullptr;
    // The text belongs to the BIO, so it is copied into the result before the BIO is freed.
    const long length = BIO_get_mem_data(memory.get(), &text);
    return {text, static_cast<size_t>(length)};
}

}  // namespace

void WriteSelfSignedCertificate(const std::filesystem::path& certificateFile, const std::filesystem::path& keyFile,
                                const std::vector<std::string>& names) {
    constexpr long DAY = 24 * 60 * 60;

    const auto key = Own(EVP_EC_gen("P-256"), EVP_PKEY_free);
    const auto owned = Own(X509_new(), X509_free);
    X509* certificate = owned.get();
    // Extensions, such as the alternative names below, need version 3.
    X509_set_version(certificate, X509_VERSION_3);
    ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
    // Starting a day back lets a client whose clock is somewhat slow accept the certificate at
    // once.
    X509_gmtime_adj(X509_getm_notBefore(certificate), -DAY);
    X509_gmtime_adj(X509_getm_notAfter(certificate), 3650 * DAY);
    X509_set_pubkey(certificate, key.get());

    // The serial number is 1 each time, so the random part of the title is what tells certificates
    // apart.
    const std::string title = "Tidecrown " + base::SecureRandomHex(4);
    X509_NAME* subject = X509_get_subject_name(certificate);
    X509_NAME_add_entry_by_txt(subject, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(title.c_str()), -1,
                               -1, 0);
    // Issuer and subject must be equal for a self-signed certificate.
    X509_set_issuer_name(certificate, subject);

    // Clients match the host against these names. Joined, they read like
    // "DNS:localhost,DNS:example".
    const auto alternatives =
        Own(X509V3_EXT_conf_nid(nullptr, nullptr, NID_subject_alt_name, base::Join(names, ",").c_str()),
            X509_EXTENSION_free);
    Check(X509_add_ext(certificate, alternatives.get(), -1) == 1);
    // The signature covers the fields set above, so it comes last. X509_sign returns the
    // signature's size, not 1.
    Check(X509_sign(certificate, key.get(), EVP_sha256()) > 0);

    base::WriteFile(keyFile, Pem([&](BIO* out) {
                        return PEM_write_bio_PrivateKey(out, key.get(), nullptr, nullptr, 0, nullptr, nullptr);
                    }));
    base::WriteFile(certificateFile, Pem([&](BIO* out) { return PEM_write_bio_X509(out, certificate); }));
}

}  // namespace platform
