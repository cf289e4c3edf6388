#pragma once

#include <filesystem>
#include <string_view>

#include "base/files.h"
#include "base/json.h"
#include "platform/disk.h"
#include "platform/folders.h"

/// A stand-in for one of the phone's services keeps its answers in `<data>/stand-ins/<name>.json`,
/// where `name` is `Record::FILE_NAME`. The file is read at every question, so it can be changed at any time.
namespace platform {

template <class Record>
[[nodiscard]] std::filesystem::path StandInPath() {
    return Folders::Data() / "stand-ins" / (std::string(Record::FILE_NAME) + ".json");
}

/// The defaults when the file is missing or damaged.
template <class Record>
[[nodiscard]] Record ReadStandIn() {
    return base::json::TryDecode<Record>(base::TryReadFile(StandInPath<Record>()).value_or("{}")).value_or(Record{});
}

/// False when the file cannot be written (a full disk), which is told once and otherwise goes unnoticed: the file
/// keeps what it held before.
template <class Record>
bool WriteStandIn(const Record& record) {
    try {
        base::WriteFile(StandInPath<Record>(), base::json::Encode(record));
        return true;
    } catch (const base::FileError& error) {
        ReportFailedWrite(error);
        return false;
    }
}

}  // namespace platform
