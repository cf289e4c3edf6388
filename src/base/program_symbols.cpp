/*
 * Finds which of the running program's functions holds an address by reading the ELF symbol table
 * of /proc/self/exe. The first call to NameAt builds one sorted table of function ranges, shared
 * by all threads under a mutex and kept until the process ends. Names stay in the file: each
 * lookup searches the ranges in memory, then reads a single name through the descriptor left open.
 */
#include "base/program_symbols.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <vector>

#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

namespace base {
namespace {

/// Larger tables than this are no program of ours.
constexpr std::uint64_t MOST_SYMBOL_BYTES = std::uint64_t{1} << 30;
constexpr size_t MOST_NAME = 4096;

struct Function {
    std::uint64_t start = 0;  // where the program was loaded
    std::uint64_t size = 0;
    std::uint32_t name = 0;  // in the names' table
};

/// The program's own functions, by where they start, and where their names lie in its file.
struct Table {
    int file = -1;
    std::uint64_t names = 0;
    std::uint64_t namesSize = 0;
    std::vector<Function> functions;
};

/// Where the program itself was loaded: the loader lists it first, without a name.
std::uint64_t ProgramBase() {
    std::uint64_t base = 0;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* found) {
            *static_cast<std::uint64_t*>(found) = info->dlpi_addr;
            // A non-zero result ends the walk, so only the first entry is taken.
            return 1;
        },
        &base);
    return base;
}

bool ReadAt(int file, void* into, std::uint64_t size, std::uint64_t at) {
    auto* bytes = static_cast<char*>(into);
    while (size > 0) {
        // pread may deliver less than was asked, so the loop goes on from where it stopped;
        // reaching the end of the file early counts as failure.
        const ssize_t read = pread(file, bytes, size, static_cast<off_t>(at));
        if (read <= 0) {
            return false;
        }
        bytes += read;
        size -= static_cast<std::uint64_t>(read);
        at += static_cast<std::uint64_t>(read);
    }
    return true;
}

bool Within(const Elf64_Shdr& section, std::uint64_t fileSize) {
    // Subtracting instead of adding offset and size keeps huge values from wrapping. In a file of
    // 1000 bytes, offset 900 with size 200 fails, as 200 > 100.
    return section.sh_offset <= fileSize && section.sh_size <= fileSize - section.sh_offset &&
           section.sh_size <= MOST_SYMBOL_BYTES;
}

/// Empty where the file is not such a program, or keeps no symbols.
Table Read(int file) {
    Table table;
    struct stat status{};
    Elf64_Ehdr header{};
    if (fstat(file, &status) != 0 || !ReadAt(file, &header, sizeof header, 0) ||
        std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != ELFCLASS64 ||
        header.e_shentsize != sizeof(Elf64_Shdr)) {
        return table;
    }
    const auto fileSize = static_cast<std::uint64_t>(status.st_size);
    std::vector<Elf64_Shdr> sections(header.e_shnum);
    if (header.e_shoff > fileSize || sections.size() * sizeof(Elf64_Shdr) > fileSize - header.e_shoff ||
        !ReadAt(file, sections.data(), sections.size() * sizeof(Elf64_Shdr), header.e_shoff)) {
        return table;
    }
    const auto symbols = std::ranges::find(sections, Elf64_Word{SHT_SYMTAB}, &Elf64_Shdr::sh_type);
    // A symbol table's sh_link is the index of the section that holds its names.
    if (symbols == sections.end() || symbols->sh_link >= sections.size() || !Within(*symbols, fileSize) ||
        !Within(sections[symbols->sh_link], fileSize)) {
        return table;
    }
    std::vector<Elf64_Sym> entries(symbols->sh_size / sizeof(Elf64_Sym));
    if (!ReadAt(file, entries.data(), entries.size() * sizeof(Elf64_Sym), symbols->sh_offset)) {
        return table;
    }
    const std::uint64_t base = ProgramBase();
    for (const Elf64_Sym& entry : entries) {
        // Undefined entries live in other modules, and one without a size could hold no address.
        if (ELF64_ST_TYPE(entry.st_info) == STT_FUNC && entry.st_shndx != SHN_UNDEF && entry.st_size > 0) {
            table.functions.push_back({base + entry.st_value, entry.st_size, entry.st_name});
        }
    }
    std::ranges::sort(table.functions, {}, &Function::start);
    // Set only on success: a table still at -1 tells NameAt to close the descriptor.
    table.file = file;
    table.names = sections[symbols->sh_link].sh_offset;
    table.namesSize = sections[symbols->sh_link].sh_size;
    return table;
}

std::optional<std::string> NameIn(const Table& table, std::uint32_t offset) {
    if (offset >= table.namesSize) {
        return std::nullopt;
    }
    std::string name(std::min<std::uint64_t>(MOST_NAME, table.namesSize - offset), '\0');
    const ssize_t read = pread(table.file, name.data(), name.size(), static_cast<off_t>(table.names + offset));
    if (read <= 0) {
        return std::nullopt;
    }
    // Cuts at the name's own terminator, since the read usually runs on into the names after it.
    name.resize(std::strlen(name.c_str()));
    return name;
}

}  // namespace

std::optional<std::string> ProgramSymbols::NameAt(const void* address) {
    // Read once, when first asked for; the file stays open, as the names are read from it one by one.
    static std::mutex mutex;
    static const Table* table = nullptr;
    const std::scoped_lock lock(mutex);
    // A failed read leaves an empty table, which is kept too, so later calls return none without
    // trying again.
    if (!table) {
        const int file = open("/proc/self/exe", O_RDONLY | O_CLOEXEC);
        table = new Table(file >= 0 ? Read(file) : Table{});
        if (file >= 0 && table->file < 0) {
            close(file);
        }
    }
    const auto at = reinterpret_cast<std::uintptr_t>(address);
    const auto after = std::ranges::upper_bound(table->functions, at, {}, &Function::start);
    // The candidate is the last function starting at or before the address. With functions at 100
    // (size 20) and 200, address 110 lies 10 into the first and matches; 130 lies 30 in, past its
    // end, and gives none.
    if (after == table->functions.begin() || at - std::prev(after)->start >= std::prev(after)->size) {
        return std::nullopt;
    }
    return NameIn(*table, std::prev(after)->name);
}

}  // namespace base
