// Readable names of C++ types, for logs and generated object names.
#pragma once

#include <string>
#include <typeinfo>

namespace engine {

// The full name with "." between namespaces, e.g. "Kernel.HyperLoader".
std::string FullTypeName(const std::type_info& type);
// The name without its namespaces, e.g. "HyperLoader".
std::string ShortTypeName(const std::type_info& type);

} // namespace engine
