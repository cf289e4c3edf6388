/*
 * Keeps each cached table as scrambled JSON in its own ".bin" file under "Design" in the cache
 * folder. Reading happens on the calling thread, while writes are queued on one serial worker and
 * so reach the disk in the order they were posted. A pause or a quit stops that worker and waits
 * for the write in progress.
 */
#include "model/network/design_loading/design_data_file_system.h"

#include "base/files.h"
#include "base/log.h"
#include "model/game/game_flow.h"
#include "model/network/encryptor.h"
#include "platform/folders.h"

namespace tidecrown {

void DesignDataFileSystem::Init() {
    IGameFlow& flow = Flow();
    // Each load calls `Init` again, so the old subscription goes first; otherwise one pause would
    // call the handler several times.
    flow.applicationQuitEvent.RemoveAll(this);
    flow.applicationQuitEvent.Add(this, &DesignDataFileSystem::Reset);
    flow.applicationPauseEvent.RemoveAll(this);
    flow.applicationPauseEvent.Add(this, &DesignDataFileSystem::OnApplicationPause);
}

void DesignDataFileSystem::OnApplicationPause(bool paused) {
    if (paused) {
        Reset();
    }
}

bool DesignDataFileSystem::ExistFile(std::string_view name) {
    std::error_code ignored;
    return std::filesystem::exists(PathOf(name), ignored);
}

LocalDesignData DesignDataFileSystem::LoadDesignFile(std::string_view name) {
    base::Log::Info(name);
    const std::optional<std::string> text = Security::Encryptor::Decrypt(base::ReadFile(PathOf(name)));
    if (!text) {
        throw base::FileError("the file cannot be unscrambled");
    }
    return base::json::Decode<LocalDesignData>(*text);
}

void DesignDataFileSystem::WriteLocalData(std::string_view name, const LocalDesignData& record) {
    // Path and content are computed here, on the calling thread, so the job owns all it needs and
    // `record` may change or vanish afterwards.
    _writer.Post([path = PathOf(name), content = Security::Encryptor::Encrypt(base::json::Encode(record))] {
        // A job of `SerialWorker` must not throw: an exception that left its thread would end the
        // program.
        try {
            base::WriteFile(path, content);
        } catch (const std::exception& error) {
            base::Log::Warning(error.what());
        }
    });
}

std::string DesignDataFileSystem::RemoveFileExtension(std::string_view fileName) {
    // "units.json" gives "units". Without a dot `find` returns npos, and the whole name comes
    // back.
    return std::string(fileName.substr(0, fileName.find('.')));
}

std::filesystem::path DesignDataFileSystem::PathOf(std::string_view name) {
    return platform::Folders::Cache() / "Design" / (std::string(name) + ".bin");
}

}  // namespace tidecrown
