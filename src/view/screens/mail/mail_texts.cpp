/*
 * Turns raw mail and report values into what the screens show: times into local text, and codes
 * into names and portraits through the design data. Each lookup has a fallback, so callers need
 * not check for missing design data.
 */
#include "view/screens/mail/mail_texts.h"

#include "base/dates.h"
#include "base/text.h"
#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/heroes_data.h"
#include "model/designdata/tables/map_data.h"
#include "model/designdata/tables/units_data.h"
#include "model/game/helpers/utils.h"
#include "model/network/messages/report_messages.h"
#include "model/registry/sprites.h"
#include "model/text/lm.h"

namespace tidecrown::MailTexts {

std::string Date(double unixSeconds) {
    return base::FormatDate(base::ToLocal(unixSeconds), "MM/dd/yy");
}

std::string Time(double unixSeconds) {
    return base::FormatDate(base::ToLocal(unixSeconds), "H:mm:ss");
}

std::string DateAndTime(double unixSeconds) {
    return Date(unixSeconds) + " - " + Time(unixSeconds);
}

// A report that is not about the city already knows its march kind. For a city report the kind is
// read from the part after the first colon, in upper case to match the enum names: "village:scout"
// gives SCOUT, and a type without a colon gives NONE.
MarchType MarchKind(const ReportResponseData& report) {
    if (report.ReportType() != ReportType::VILLAGE) {
        return report.ReportSubtype();
    }
    const std::vector<std::string> parts = base::Split(base::ToUpper(report.type), ":");
    return parts.size() > 1 ? Utils::TryParse(parts[1], MarchType::ATTACK) : MarchType::NONE;
}

const SpriteConfig* HeroPortrait(std::string_view heroId) {
    const base::Ref<HeroData> hero = heroId.empty() ? nullptr : Design().heroesData->GetHeroData(heroId);
    // The avatar also stands in for a hero that is known but has no icon, so the result depends on
    // both checks.
    const SpriteConfig* icon = hero ? hero->GetIcon() : nullptr;
    return icon ? icon : Sprites::CHAT_AVATAR;
}

std::string UnitName(std::string_view unitCode) {
    const base::Ref<UnitData> unit = Design().unitsData->GetUnitData(unitCode);
    return unit ? unit->GetLocalizedName() : std::string(unitCode);
}

std::string ResourceTileName(std::string_view code, int level) {
    const base::Ref<ResourceTileData> tile = Design().gatheringData->GetResourceData(code, level);
    return tile ? LM::_(tile->lirra_key) : std::string();
}

}  // namespace tidecrown::MailTexts
