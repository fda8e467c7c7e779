// Reading an item catalogue of any content: it is accepted or refused with a message, never a crash.
#include "models/item_catalog.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Models::ItemCatalogResult result =
        Models::ParseItemCatalog(std::string_view(reinterpret_cast<const char*>(data), size));
    if (result.error.empty() == result.items.empty()) __builtin_trap();
    return 0;
}
