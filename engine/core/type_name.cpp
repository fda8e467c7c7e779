#include "engine/core/type_name.h"

#include <cstdlib>
#include <cxxabi.h>

namespace engine {

std::string FullTypeName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    for (size_t at = name.find("::"); at != std::string::npos; at = name.find("::", at))
        name.replace(at, 2, ".");
    return name;
}

std::string ShortTypeName(const std::type_info& type) {
    const std::string full = FullTypeName(type);
    // Template arguments may hold dots of their own; the class name is what precedes them.
    const size_t templateStart = full.find('<');
    const size_t lastDot = full.rfind('.', templateStart);
    return lastDot == std::string::npos ? full : full.substr(lastDot + 1);
}

} // namespace engine
