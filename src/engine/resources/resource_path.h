#pragma once

#include <string>
#include <string_view>

namespace engine {

/// The form in which paths are compared: lower case, with forward slashes.
inline std::string PathKey(std::string_view path) {
    std::string key(path);
    for (char& character : key) {
        if (character == '\\') {
            character = '/';
        } else if (character >= 'A' && character <= 'Z') {
            character += 'a' - 'A';
        }
    }
    return key;
}

inline std::string_view WithoutExtension(std::string_view path) {
    const size_t last = path.find_last_of("./");
    return last != std::string_view::npos && path[last] == '.' ? path.substr(0, last) : path;
}

}  // namespace engine
