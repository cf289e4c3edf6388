#pragma once

#include <string>

#include "base/event.h"
#include "model/network/messages/alliance_data.h"
#include "view/ui/screens/breadcrumbs_controller.h"

namespace tidecrown {

class SpriteConfig;
class TabGroupComponent;

/// The tabs above the creation, joining and invitation screens, named as their buttons.
NAMED_ENUM(AllianceTab, CreateTab, JoinTab, InvitesTab, Count);
/// Gives each tab button its value in "int1" and selects one; the listener hears the later choices.
void BindAllianceTabs(TabGroupComponent& tabs, AllianceTab selected);

/// A private copy of one alliance that screens show or edit, and news of each change to it. Screens of
/// one model class share it, so the last one to set it wins.
class BaseAllianceModel : public base::Object {
public:
    NAMED_MEMBER_ENUM(Setting, Name, Tag, Motto, Description, Symbol);

    BaseAllianceModel();

    /// A copy of the alliance; null changes nothing.
    void SetData(const base::Ref<AllianceData>& alliance);
    /// Null until the first `SetData`.
    [[nodiscard]] const base::Ref<AllianceData>& AllianceData() const { return _allianceData; }

    /// Where a derived model checks a field, before the screens hear of it.
    virtual void UpdateAllianceData(Setting /*setting*/) {}

    [[nodiscard]] virtual std::string AllianceName() const { return _allianceData->name; }
    virtual void SetAllianceName(std::string name);
    [[nodiscard]] virtual std::string AllianceTag() const;
    virtual void SetAllianceTag(std::string tag);
    [[nodiscard]] virtual std::string AllianceMotto() const { return _allianceData->Motto(); }
    virtual void SetAllianceMotto(std::string motto);
    [[nodiscard]] virtual std::string AllianceDescription() const { return _allianceData->description; }
    virtual void SetAllianceDescription(std::string description);
    [[nodiscard]] virtual const SpriteConfig* AllianceIcon() const { return _allianceData->Icon(); }
    virtual void SetAllianceIcon(const SpriteConfig* icon);

    base::Event<const base::Ref<tidecrown::AllianceData>&> OnAllianceDataReset;
    base::Event<Setting> OnAllianceDataUpdated;

private:
    void Updated(Setting setting) { OnAllianceDataUpdated.Raise(setting); }

    base::Ref<tidecrown::AllianceData> _allianceData;
};

/// A screen about one alliance: the one in its bag, or else a new empty one.
class BaseAllianceController : public BreadcrumbsController {
public:
    static constexpr const char* PARAM_ALLIANCE_DATA = "AllianceData";

    [[nodiscard]] virtual base::Ref<AllianceData> InitialAllianceData() const;

protected:
    /// The one model of that class, holding a copy of `InitialAllianceData`.
    template <class Model>
    base::Ref<Model> GetAllianceModel() {
        const base::Ref<Model> model = GetModel<Model>();
        model->SetData(InitialAllianceData());
        return model;
    }
};

}  // namespace tidecrown
