#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "base/json.h"
#include "base/ref.h"
#include "model/network/design_loading/serial_worker.h"

namespace tidecrown {

/// A cached table: its JSON text, and the signature under which it was downloaded.
struct LocalDesignData {
    std::string Version;
    std::string Data;
};
JSON_FIELDS(LocalDesignData, Version, Data);

/// The cache on the device: one scrambled file per table. Names here have no extension.
class DesignDataFileSystem final : public base::Object {
public:
    /// From now on a pause or a quit drops the writes that have not begun.
    void Init();
    void Reset() { _writer.Stop(); }

    [[nodiscard]] static bool ExistFile(std::string_view name);
    /// Throws when the file is unreadable or damaged.
    [[nodiscard]] static LocalDesignData LoadDesignFile(std::string_view name);
    /// Writes in the background. A table that cannot be written is downloaded again at the next start.
    void WriteLocalData(std::string_view name, const LocalDesignData& record);

    /// Up to the first ".".
    [[nodiscard]] static std::string RemoveFileExtension(std::string_view fileName);
    [[nodiscard]] static std::filesystem::path PathOf(std::string_view name);

private:
    void OnApplicationPause(bool paused);

    SerialWorker _writer;
};

}  // namespace tidecrown
