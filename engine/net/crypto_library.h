// OpenSSL's libcrypto, opened the first time a message is signed: only the analytics sender signs, and
// linking it would map and relocate the whole library in every run.
#pragma once

#include <openssl/evp.h>
#include <openssl/hmac.h>

namespace engine {

struct CryptoLibrary {
    decltype(&HMAC) hmac;
    decltype(&EVP_sha256) sha256;
    decltype(&EVP_EncodeBlock) encodeBlock;

    // Opened once for the process, from any thread (nothing is logged); null when the library or one of
    // its functions is missing.
    static const CryptoLibrary* Get();
};

} // namespace engine
