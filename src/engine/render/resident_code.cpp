#include "engine/render/resident_code.h"

#include <cstdint>

#ifdef __linux__
#include <elf.h>
#include <link.h>
#include <sys/auxv.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace engine {
namespace {

#ifdef __linux__

/// A text relocation writes into a segment that reads as read-only, which letting its pages go would undo.
bool WritesIntoItsCode(const dl_phdr_info& object) {
    for (int index = 0; index < object.dlpi_phnum; ++index) {
        const ElfW(Phdr)& header = object.dlpi_phdr[index];
        if (header.p_type != PT_DYNAMIC) {
            continue;
        }
        for (const auto* entry = reinterpret_cast<const ElfW(Dyn)*>(object.dlpi_addr + header.p_vaddr);
             entry->d_tag != DT_NULL; ++entry) {
            if (entry->d_tag == DT_TEXTREL || (entry->d_tag == DT_FLAGS && (entry->d_un.d_val & DF_TEXTREL) != 0)) {
                return true;
            }
        }
    }
    return false;
}

int LetGoOfObject(dl_phdr_info* object, size_t /*size*/, void* /*unused*/) {
    // The kernel's own page of calls is no file's.
    if (object->dlpi_addr == getauxval(AT_SYSINFO_EHDR) || WritesIntoItsCode(*object)) {
        return 0;
    }
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    for (int index = 0; index < object->dlpi_phnum; ++index) {
        const ElfW(Phdr)& header = object->dlpi_phdr[index];
        if (header.p_type != PT_LOAD || (header.p_flags & PF_W) != 0) {
            continue;
        }
        // Only whole pages of the segment: a page that it shares with the next one, writable, is that one's.
        const std::uintptr_t start = (object->dlpi_addr + header.p_vaddr + page - 1) / page * page;
        const std::uintptr_t end = (object->dlpi_addr + header.p_vaddr + header.p_filesz) / page * page;
        if (end > start) {
            madvise(reinterpret_cast<void*>(start), end - start, MADV_DONTNEED);
        }
    }
    return 0;
}

#endif

}  // namespace

void LetGoOfResidentCode() {
#ifdef __linux__
    dl_iterate_phdr(&LetGoOfObject, nullptr);
#endif
}

}  // namespace engine
