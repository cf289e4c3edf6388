#pragma once

#include <optional>
#include <string>

namespace base {

/// The names of the program's own functions, read from the symbol table that its file keeps and that the loader
/// never maps. The program exports none of them, so that the loader has no table of them to map and search at every
/// start; a stack trace, which is seldom written, reads them instead.
class ProgramSymbols {
public:
    /// The mangled name of the program's own function that holds `address`: none for a library's code, or where the
    /// file keeps no symbols.
    [[nodiscard]] static std::optional<std::string> NameAt(const void* address);
};

}  // namespace base
