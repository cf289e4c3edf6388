#pragma once

#include <filesystem>
#include <optional>

#include "world/world.h"

namespace sandbox {

/// Keeps the world in its folder: whole in "world.json", and every change since then as a line of "world.journal",
/// appended and synced. A line holds the records that changed, whole, and names those that went, so that it can be
/// read again over any state that it has already been read over.
class WorldStore {
public:
    explicit WorldStore(std::filesystem::path folder);

    /// The world as it was last kept, or none in a new folder, with its journal folded in. Throws an error that names
    /// a damaged file. A line that a kill cut short was never answered, and is dropped.
    std::optional<World> Load();
    /// Writes down how `world` differs from what was kept last; returns at once when it does not.
    void Keep(const World& world);
    /// Writes the world whole and begins a new journal.
    void Compact(const World& world);
    /// When the journal has grown long enough to be worth folding into the world file.
    [[nodiscard]] bool IsLong() const;

private:
    [[nodiscard]] std::filesystem::path WorldFile() const { return _folder / "world.json"; }
    [[nodiscard]] std::filesystem::path JournalFile() const { return _folder / "world.journal"; }

    std::filesystem::path _folder;
    World _kept;  // as the files hold it
    size_t _journalBytes = 0;
};

}  // namespace sandbox
