/*
 * Declares the incoming marches screen and the small model that remembers, by timer id, which
 * marches are known. The controller sets a flag for an ally's march or on a press, reads it
 * whenever it draws a row's header, and erases it when the march is gone.
 */
#pragma once

#include <string>

#include "base/ordered_map.h"
#include "model/kingdom/marches/march_data.h"
#include "view/ui/components/base_component.h"
#include "view/ui/screens/breadcrumbs_controller.h"

namespace tidecrown {

class ListComponent;
class RallyData;
class SpoilerComponent;

/// Which incoming fleets the player knows: an ally's, and those whose row the player has opened.
class IncomingMarchModel final : public base::Object {
public:
    [[nodiscard]] bool GetKnowMarch(const std::string& timerId) const { return knownMarches.ValueOr(timerId); }
    void SetKnowStatus(const std::string& timerId, bool known) { knownMarches[timerId] = known; }
    void RemoveInexistentMarches(const base::OrderedMap<std::string, base::Ref<MarchData>>& incoming);
    // Counterpart of RemoveInexistentMarches for a single march that has just ended; the other
    // compares the whole map with the current marches.
    void RemoveInexistentMarchByTimerId(const std::string& timerId) { knownMarches.erase(timerId); }

    // Keyed by the march's timer id.
    base::OrderedMap<std::string, bool> knownMarches;
};

/// The fleets sailing for the player: who sends them, what for, when they arrive, and what they carry once known.
class IncomingMarchesController final : public BreadcrumbsController, public IMarchTroopsChangeListener {
public:
    // Placeholder in the text for a joining fleet; it is filled with an empty string because the
    // number has its own component.
    static constexpr const char* TROOPS_DONATED_NUMBER = "{TroopsDonatedNumber}";

    [[nodiscard]] static const char* MarchIcon(MarchType type);
    [[nodiscard]] static std::string StatusText(const MarchData& march, const base::Ref<UserData>& owner);
    [[nodiscard]] static std::string GetTextForSpoilerDetails(const MarchData& march, const base::Ref<UserData>& owner);

    void InitObjects() override;
    void Destroy() override;
    // Called for marches that AddMarch registered; it redraws the row whose timer id matches.
    void OnTroopsOrScoutLevelChange(const base::Ref<MarchData>& march) override;

private:
    void PopulateRows();
    void AddMarch(const base::Ref<MarchData>& march);
    void SetSpoilerData(const ComponentRef& cell, const base::Ref<MarchData>& march, bool shown);
    void SetRowsData(const ComponentRef& row, const base::Ref<MarchData>& march);
    void OnRowPressed(const base::Ref<SpoilerComponent>& cell, bool shown);
    void FindMarch(const base::Ref<ButtonComponent>& icon);
    void OnIncomingMarchAdded(const std::string& timerId, const base::Ref<MarchData>& march);
    void OnIncomingMarchRemoved(const std::string& timerId, const base::Ref<MarchData>& march);
    void OnIncomingRallyJoin(const base::Ref<RallyData>& rally, const base::Ref<MarchData>& march);

    base::Ref<IncomingMarchModel> model;
    // May be null when the layout has no such list; the methods that walk or fill it test for that
    // first.
    base::Ref<ListComponent> list;
};

}  // namespace tidecrown
