// Message signing: HMAC-SHA256 and base64, as web APIs sign request bodies. Each gives an empty text when
// libcrypto cannot be opened (the log says why).
#pragma once

#include <string>
#include <string_view>

namespace engine::Hmac {

// The 32 raw bytes of HMAC-SHA256(data) keyed with `key`.
std::string Sha256(std::string_view key, std::string_view data);
// Standard base64 with padding.
std::string Base64(std::string_view bytes);
// Base64 of the HMAC-SHA256: the usual signature header value.
std::string Sha256Base64(std::string_view key, std::string_view data);

} // namespace engine::Hmac
