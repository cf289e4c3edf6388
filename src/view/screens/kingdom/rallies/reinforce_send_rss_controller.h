#pragma once

#include <array>

#include "view/screens/alliance/base_alliance_controller.h"

namespace tidecrown {

class ListComponent;

/// Whether the list offers to reinforce the members or to ship them resources.
class ReinforceSendRssModel final : public BaseAllianceModel {
public:
    void SetIsReinforce(bool reinforce) { isReinforce = reinforce; }

    bool isReinforce = false;
};

/// The members of an alliance by rank, each with one button, to choose the ally to reinforce or to ship to.
class ReinforceSendRssController final : public BaseAllianceController {
public:
    static constexpr const char* PARAM_IS_REINFORCE = "IsReinforce";
    static constexpr const char* RANK_LIST = "PlayerRow_";

    void PrepareModel() override;
    void InitObjects() override;

private:
    void FillRows();

    base::Ref<BaseComponent> vGroup;
    std::array<base::Ref<ListComponent>, 5> rankList;
    base::Ref<ReinforceSendRssModel> model;
};

}  // namespace tidecrown
