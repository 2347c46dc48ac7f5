/*
 * Turns a compiler's encoded type name into its source spelling, keeping the encoded name if that
 * fails.
 */
#include "platform/scene/type_name.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace chainfall::platform {

std::string ReadableTypeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    // Only the leading namespace goes: chainfall::platform::Skeleton becomes platform::Skeleton.
    const std::string prefix = "chainfall::";
    if (name.rfind(prefix, 0) == 0) name.erase(0, prefix.size());
    return name;
}

}  // namespace chainfall::platform
