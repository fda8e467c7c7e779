/*
 * Signs and encodes through the functions CryptoLibrary::Get loads on first use. Sha256Base64
 * chains the other two, with the digest passed between them as raw bytes that may include zeros.
 */
#include "engine/net/hmac.h"

#include "engine/net/crypto_library.h"

namespace engine::Hmac {

std::string Sha256(std::string_view key, std::string_view data) {
    const CryptoLibrary* crypto = CryptoLibrary::Get();
    if (!crypto) return {};
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    crypto->hmac(crypto->sha256(), key.data(), static_cast<int>(key.size()),
                 reinterpret_cast<const unsigned char*>(data.data()), data.size(), digest, &length);
    return std::string(reinterpret_cast<const char*>(digest), length);
}

std::string Base64(std::string_view bytes) {
    const CryptoLibrary* crypto = CryptoLibrary::Get();
    if (!crypto) return {};
    // Four characters for each started group of three bytes, plus the NUL that EVP_EncodeBlock
    // writes: 32 bytes need 4 * 11 + 1 = 45, and the resize to the returned 44 drops the NUL.
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int written = crypto->encodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                            reinterpret_cast<const unsigned char*>(bytes.data()),
                                            static_cast<int>(bytes.size()));
    out.resize(static_cast<size_t>(written));
    return out;
}

std::string Sha256Base64(std::string_view key, std::string_view data) {
    return Base64(Sha256(key, data));
}

} // namespace engine::Hmac
