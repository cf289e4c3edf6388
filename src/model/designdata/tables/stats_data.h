#pragma once

#include "model/designdata/abstract_design_data_item.h"
#include "model/designdata/design_data.h"
#include "model/text/formatter.h"

namespace tidecrown {

/// How a statistic, a boost or a building attribute is named and shown.
class StatData final : public AbstractDesignDataItem {
public:
    [[nodiscard]] const SpriteConfig* GetIcon() const { return SpriteOfIcon(icon_key); }

    std::string id;
    std::string category;
    std::string subcategory;
    std::string lirra_key;
    std::string icon_key;
    std::string format;  // a percentage when it contains "PERCENT"
    std::string visible_to;
};
JSON_FIELDS(StatData, id, category, subcategory, lirra_key, icon_key, format, visible_to);

/// The stats by id. An unknown id gives null.
class StatsData final : public DesignData<RowMap<StatData>> {
public:
    static constexpr const char* SERVER_PATH = "import_stats.json";

    void Reset() override { items.clear(); }

    [[nodiscard]] static base::Ref<StatData> GetStat(std::string_view statId);
    /// The stat's name in the player's language, or else its id.
    [[nodiscard]] static std::string NameOf(const std::string& statId);
    /// A value of the stat with its sign, as a percentage where the stat's format says so. The row may be null.
    [[nodiscard]] static std::string Format(double value, const base::Ref<StatData>& stat,
                                            Formatter::ModifierFormatOption formatOptions);
    [[nodiscard]] base::Ref<StatData> GetStatData(std::string_view statId) const { return items.ValueOr(statId); }

    RowMap<StatData> items;

private:
    void ParseData(Source source) override { items = std::move(source); }
};

}  // namespace tidecrown
