/*
 * Loads the units and builds the indexes that answer which are troops, which are traps and which
 * one a research unlocks. Each row first derives its sort priority and dependencies, then gets its
 * advantage texts, and is only then filed in the indexes. The indexes share the rows of the main
 * table, so a change to a row shows in all of them, while removing a unit has to touch each one.
 * Bad dependency text only logs a warning, but a missing advantage list or a research that unlocks
 * two units stops the load with an exception.
 */
#include "model/designdata/tables/units_data.h"

#include <limits>
#include <stdexcept>

#include "base/log.h"
#include "base/text.h"
#include "model/designdata/tables/row_queries.h"
#include "model/designdata/types/enum_text.h"
#include "model/text/lm.h"

namespace tidecrown {

namespace {

// The position in the table below is also the sort priority, so reordering its entries changes the
// order of units.
struct ClassInfo {
    UnitClass unitClass;
    const char* textKey;
};

/// In the order in which lists show the classes.
constexpr ClassInfo FIGHTING_CLASSES[] = {
    {UnitClass::MELEE, "unitSwordmen"},
    {UnitClass::RANGED, "unitSlinger"},
    {UnitClass::CAVALRY, "unitOutrider"},
    {UnitClass::SIEGE, "unitBatteringRam"},
};

// An advantage over this many classes has a name of its own.
constexpr size_t ALL_HUMAN_TROOPS = 3;
// Compared with the number of entries that lack the troop prefix.
constexpr size_t ALL_GUARDIANS = 4;

// The index of the class in the table, ignoring case: MELEE gives 0 and SIEGE gives 3. A class
// outside the table gets the largest int, which puts it last in ascending order.
int SortPriorityOf(std::string_view className) {
    const ClassInfo* info = std::ranges::find_if(FIGHTING_CLASSES, [&](const ClassInfo& candidate) {
        return base::EqualsIgnoreCase(base::EnumName(candidate.unitClass), className);
    });
    return info == std::end(FIGHTING_CLASSES) ? std::numeric_limits<int>::max()
                                              : static_cast<int>(info - FIGHTING_CLASSES);
}

// A member of the enum that is not in the table, such as ARMOR, gives an empty text, while a name
// that the enum lacks makes the parser throw.
std::string ClassText(std::string_view className) {
    const ClassInfo* info =
        std::ranges::find(FIGHTING_CLASSES, ParseEnumText<UnitClass>(className), &ClassInfo::unitClass);
    return info == std::end(FIGHTING_CLASSES) ? "" : LM::_(info->textKey);
}

// Names each troop class, or uses one collective name for exactly three. Entries without the
// prefix are only counted: four of them add the guardian text, any other number adds nothing.
std::string AdvantageText(const std::vector<std::string>& entries) {
    constexpr std::string_view TROOP_PREFIX = "REGULAR_";
    std::vector<std::string> parts;
    for (const std::string& entry : entries) {
        if (entry.starts_with(TROOP_PREFIX)) {
            parts.push_back(ClassText(entry.substr(TROOP_PREFIX.size())));
        }
    }
    // Must be counted before `parts` is collapsed: with three troops and four guardians it is 7 -
    // 3 = 4, but afterwards it would be 7 - 1 = 6.
    const size_t guardians = entries.size() - parts.size();
    if (parts.size() == ALL_HUMAN_TROOPS) {
        parts = {LM::_("HUMAN_TROOPS")};
    }
    if (guardians == ALL_GUARDIANS) {
        parts.push_back(LM::_("unitGuardian"));
    }
    return base::Join(parts, ", ");
}

void DescribeAdvantages(UnitData& unit) {
    // Checked first because passive units may lack the lists that are required below.
    if (unit.IsPassive()) {
        unit.strong_versus = LM::_("RSCH_SHIELD_BEARER") + " " + LM::_("TROOPS_SHIELD_BEARER_ATTACK");
        unit.weak_versus = LM::_("TROOPS_SHIELD_BEARER_DAMAGE");
        return;
    }
    if (!unit.advantages.STRONG_AGAINST || !unit.advantages.WEAK_AGAINST) {
        throw std::invalid_argument("The unit " + unit.code + " lacks a list of advantages");
    }
    // The texts are looked up now and stored, replacing whatever the row had in these fields.
    unit.strong_versus = AdvantageText(*unit.advantages.STRONG_AGAINST);
    unit.weak_versus = AdvantageText(*unit.advantages.WEAK_AGAINST);
}

}  // namespace

void UnitData::Init() {
    _sortPriority = SortPriorityOf(type);
    // Cleared first, so that a second call cannot keep old entries when it returns early or the
    // parsing fails.
    dependenciesDict.clear();
    if (dependencies.empty() || dependencies == "-1") {
        return;
    }
    try {
        dependenciesDict = base::json::Decode<decltype(dependenciesDict)>(dependencies);
    } catch (const base::json::Error& error) {
        // The dictionary stays empty, so the unit loads without requirements and no research leads
        // to it.
        base::Log::Warning("Could not parse dependency: {} {}", dependencies, error.what());
    }
}

std::string UnitData::GetLocalizedName() const {
    return LM::_(name, {{"{0}", tier}});
}

UnitType UnitData::UnitType() const {
    return ParseEnumText<tidecrown::UnitType>(rsw);
}

UnitClass UnitData::UnitClass() const {
    return ParseEnumText<tidecrown::UnitClass>(type);
}

void UnitsData::Reset() {
    for (RowMap<UnitData>* index : {&units, &troops, &traps, &unitsByResearch}) {
        index->clear();
    }
}

void UnitsData::ParseData(Source source) {
    units = std::move(source);
    for (const auto& [code, unit] : units) {
        unit->Init();
        DescribeAdvantages(*unit);
        // A unit of any other type is found only in `units` and, if it has dependencies, in
        // `unitsByResearch`.
        if (unit->UnitType() == UnitType::TRAP) {
            traps[code] = unit;
        } else if (unit->UnitType() == UnitType::REGULAR) {
            troops[code] = unit;
        }
        // A unit that needs several researches is filed under each of them. The level plays no
        // part in the index.
        for (const auto& [research, level] : unit->dependenciesDict) {
            if (!unitsByResearch.TryAdd(research, unit)) {
                throw std::invalid_argument("The research " + research + " unlocks two units");
            }
        }
    }
}

base::Ref<UnitData> UnitsData::GetUnitData(std::string_view code) const {
    base::Ref<UnitData> unit = units.ValueOr(code);
    if (!unit) {
        base::Log::Warning("[UnitsData] The given id is not pressent in the dictionary!!");
    }
    return unit;
}

base::OrderedMap<std::string, int> UnitsData::GetUnitDependencies(std::string_view code) const {
    const base::Ref<UnitData> unit = GetUnitData(code);
    return unit ? unit->dependenciesDict : base::OrderedMap<std::string, int>();
}

base::Ref<UnitData> UnitsData::GetUnitDependendOnResearch(std::string_view researchCode) const {
    return unitsByResearch.ValueOr(researchCode);
}

std::vector<std::string> UnitsData::GetNotAvailabledDesignDataIdList() const {
    // The ids are collected in a separate vector, so the caller can remove the units one by one
    // while going through it. `RemoveDesignData` looks an id up as a key, so each row's `code` has
    // to match its key.
    return WithdrawnIds(units, &UnitData::is_available, &UnitData::code);
}

void UnitsData::RemoveDesignData(const std::string& id) {
    // This reference keeps the row alive for the comparisons after `units` has dropped it.
    if (const base::Ref<UnitData> unit = units.ValueOr(id)) {
        for (RowMap<UnitData>* index : {&units, &troops, &traps, &unitsByResearch}) {
            // Compares rows rather than keys, because `unitsByResearch` is keyed by research and
            // may hold the unit several times.
            index->EraseIf([&](const std::string&, const base::Ref<UnitData>& listed) { return listed == unit; });
        }
    }
}

}  // namespace tidecrown
