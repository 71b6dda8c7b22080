#pragma once

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace Fuzz {

// A broken property is a finding like a crash: abort, so libFuzzer keeps the input that
// caused it and prints the stack. The message says which property broke.
inline void Check(bool holds, std::string_view property) {
    if (holds) {
        return;
    }
    std::fprintf(stderr, "fuzz property broken: %.*s\n", static_cast<int>(property.size()), property.data());
    std::abort();
}

inline std::string_view Text(const unsigned char* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

} // namespace Fuzz
