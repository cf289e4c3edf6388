/*
 * Turns a failed lookup into a std::out_of_range whose message carries the key as text.
 */
#include "base/ordered_map.h"

#include <stdexcept>

namespace base {

void detail::ThrowMissingKey(std::string_view key) {
    throw std::out_of_range("No such key: " + std::string(key));
}

void detail::ThrowMissingKey(long long key) {
    ThrowMissingKey(std::to_string(key));
}

}  // namespace base
