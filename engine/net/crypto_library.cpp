/*
 * Looks up three libcrypto functions by name at run time into one static table; the first Get
 * settles the outcome for the process, and a failure is kept too, so later calls do not try again.
 */
#include "engine/net/crypto_library.h"

#include "engine/platform/shared_library.h"

namespace engine {

namespace {

const CryptoLibrary* Resolve(SharedLibrary& library) {
    static CryptoLibrary crypto{};
    const bool complete = library.Find("HMAC", crypto.hmac) && library.Find("EVP_sha256", crypto.sha256) &&
                          library.Find("EVP_EncodeBlock", crypto.encodeBlock);
    return complete ? &crypto : nullptr;
}

} // namespace

const CryptoLibrary* CryptoLibrary::Get() {
    static SharedLibrary library("libcrypto.so.3");
    static const CryptoLibrary* const crypto = Resolve(library);
    return crypto;
}

} // namespace engine
