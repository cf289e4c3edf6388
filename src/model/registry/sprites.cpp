/*
 * Turns one table into an array of sprite references and constants that point into it, and makes
 * further references at run time. Lookups by id or path go through the registry, which indexes the
 * array when it is constructed and then each reference it makes. `CreateSpriteConfig` tries the id
 * first, then `Make` reuses an unnamed reference for the path or adds a new one. The registry
 * reads the array, so it must not be used before the array is constructed.
 */
#include "model/registry/sprites.h"

#include <deque>

#include "base/globals.h"
#include "base/log.h"

namespace tidecrown {
namespace {

// A row's value is its index in `TABLE`, as both come from the same table in the same order.
enum class Row : size_t {
#define SPRITE(constant, id, path) constant,
#include "model/registry/sprite_table.inc"
#undef SPRITE
    // Must stay last: its value is the number of rows before it.
    COUNT_OF_ROWS
};

constexpr auto ROW_COUNT = static_cast<size_t>(Row::COUNT_OF_ROWS);

constexpr std::pair<const char*, const char*> IDS_AND_PATHS[] = {
#define SPRITE(constant, id, path) {id, path},
#include "model/registry/sprite_table.inc"
#undef SPRITE
};

const std::array<SpriteConfig, ROW_COUNT> TABLE = [] {
    std::array<SpriteConfig, ROW_COUNT> table;
    std::ranges::transform(IDS_AND_PATHS, table.begin(), [](auto row) { return SpriteConfig(row.first, row.second); });
    return table;
}();

// Takes an address without reading the element, which lets the constants be `constinit` although
// `TABLE` is filled later.
constexpr const SpriteConfig* At(Row row) {
    return &TABLE[static_cast<size_t>(row)];
}

/// The table and every reference made since, for one run: the next run's design data makes its own.
/// The keys view the references' own texts.
class Registry {
public:
    using Index = std::unordered_map<std::string_view, const SpriteConfig*>;

    static Registry& Instance() { return base::Global<Registry>(); }

    Registry() {
        for (const SpriteConfig& config : TABLE) {
            Register(config);
        }
    }

    [[nodiscard]] const SpriteConfig* ById(std::string_view id) const { return Find(_configByIdDict, id); }
    [[nodiscard]] const SpriteConfig* ByPath(std::string_view path) const { return Find(_configByPathDict, path); }
    [[nodiscard]] const std::vector<const SpriteConfig*>& All() const { return _spriteConfigList; }

    // Lists ask for a reference without an id at every redraw, so one for each path must do.
    const SpriteConfig* Make(std::string_view id, std::string_view path) {
        // Only references without an id are reused here; a named one with the same path does not
        // count.
        if (const SpriteConfig* same = id.empty() ? Find(_unnamedByPath, path) : nullptr) {
            // Makes the reused reference the latest for its path again. The key is its own text,
            // since the caller's view may not outlive the call.
            return _configByPathDict[same->Path()] = same;
        }
        const SpriteConfig& config = _made.emplace_back(std::string(id), std::string(path));
        Register(config);
        return &config;
    }

private:
    static const SpriteConfig* Find(const Index& index, std::string_view key) {
        const auto found = index.find(key);
        return found == index.end() ? nullptr : found->second;
    }

    // For a repeated path the later reference wins, while a repeated id throws. An empty id is
    // left out of the id index, so looking one up always misses.
    void Register(const SpriteConfig& config) {
        _configByPathDict[config.Path()] = &config;
        _spriteConfigList.push_back(&config);
        if (config.Id().empty()) {
            _unnamedByPath[config.Path()] = &config;
        } else if (!_configByIdDict.emplace(config.Id(), &config).second) {
            throw std::invalid_argument("sprite with id=" + config.Id() + " already registered");
        }
    }

    // A deque does not move its elements when it grows at the end, so the pointers handed out and
    // the keys that view these strings stay valid.
    std::deque<SpriteConfig> _made;
    Index _configByIdDict;
    Index _configByPathDict;
    Index _unnamedByPath;
    std::vector<const SpriteConfig*> _spriteConfigList;
};

}  // namespace

#define SPRITE(constant, id, path) constinit const SpriteConfig* const Sprites::constant = At(Row::constant);
#include "model/registry/sprite_table.inc"
#undef SPRITE

// These aliases share a row with another constant, so the pointers compare equal and the list
// gains no entry.
constinit const SpriteConfig* const Sprites::MAIL_SCOUT_AVOIDED = At(Row::MAIL_SCOUT_FAIL);
constinit const SpriteConfig* const Sprites::BACK = At(Row::COMMON_ATLAS_UI_ARROW_01);
constinit const SpriteConfig* const Sprites::INFO = At(Row::COMMON_ATLAS_ICON_I);
constinit const SpriteConfig* const Sprites::BUTTON = At(Row::COMMON_ATLAS_UI_PAPERBKG_01);
constinit const std::array<const SpriteConfig*, 8> Sprites::ALLIANCE_ICONS = {
    At(Row::ALLIANCE_ICON_1), At(Row::ALLIANCE_ICON_2), At(Row::ALLIANCE_ICON_3), At(Row::ALLIANCE_ICON_4),
    At(Row::ALLIANCE_ICON_5), At(Row::ALLIANCE_ICON_6), At(Row::ALLIANCE_ICON_7), At(Row::ALLIANCE_ICON_8)};

const SpriteConfig* Sprites::GetSpriteConfigById(std::string_view id) {
    const SpriteConfig* config = Registry::Instance().ById(id);
    if (!config) {
        base::Log::Warning("[ShowInUI]Sprite config not found: {}", id);
    }
    return config;
}

// An empty path means no picture and is answered before the registry is asked. A miss logs
// nothing.
const SpriteConfig* Sprites::GetSpriteConfigByPath(std::string_view path) {
    return path.empty() ? nullptr : Registry::Instance().ByPath(path);
}

const SpriteConfig* Sprites::GetBackgroundForRarity(std::string_view rarity) {
    return GetSpriteConfigByPath(fmt::format(RARITIES_PATH, rarity));
}

// Rarity 3 looks for "Crates/Crate_Rarity_3" and gives null if no reference has that path.
const SpriteConfig* Sprites::GetCrateForRarity(int rarity) {
    return GetSpriteConfigByPath(fmt::format(CRATES_PATH, rarity));
}

// Compares the path with the eight icons alone, so any other registered path gives null.
const SpriteConfig* Sprites::GetAliianceIconConfig(std::string_view path) {
    const auto found = std::ranges::find(ALLIANCE_ICONS, path, &SpriteConfig::Path);
    return found == ALLIANCE_ICONS.end() ? nullptr : *found;
}

const std::vector<const SpriteConfig*>& Sprites::SpriteConfigList() {
    return Registry::Instance().All();
}

// The id also ends the path: folder "A" and id "b" give "A/b". If the id is already known, that
// path is ignored.
const SpriteConfig* Sprites::GetSpriteConfig(std::string_view folder, std::string_view id) {
    return CreateSpriteConfig(id, fmt::format("{}/{}", folder, id));
}

const SpriteConfig* Sprites::CreateSpriteConfig(std::string_view id, std::string_view path) {
    // Asks the registry directly because a miss is normal here and should not log the warning of
    // `GetSpriteConfigById`.
    const SpriteConfig* registered = Registry::Instance().ById(id);
    return registered ? registered : Registry::Instance().Make(id, path);
}

const SpriteConfig* Sprites::GetMaterialOrGearByIcon(std::string_view icon) {
    return CreateSpriteConfig("", fmt::format(MATERIALS_PATH, icon));
}

// Unlike `GetMaterialOrGearByIcon`, this first accepts any reference with the path, named or not,
// and makes an unnamed one only after a miss.
const SpriteConfig* Sprites::GetResourceSpriteConfig(std::string_view resourceId) {
    const std::string path = fmt::format("Resources/{}", resourceId);
    const SpriteConfig* registered = GetSpriteConfigByPath(path);
    return registered ? registered : CreateSpriteConfig("", path);
}

}  // namespace tidecrown
