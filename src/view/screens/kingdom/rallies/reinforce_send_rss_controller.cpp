/*
 * Lists the members of an alliance, each in the list of their rank, with a button worded for
 * reinforcing or for shipping resources. PrepareModel takes that choice from the screen's
 * parameters and has to run before InitObjects, because FillRows reads it from the model while
 * building the rows.
 */
#include "view/screens/kingdom/rallies/reinforce_send_rss_controller.h"

#include <algorithm>

#include <fmt/format.h>

#include "layouts/ReinforceSendRss.h"
#include "model/network/messages/alliance_data.h"
#include "view/ui/components/lists/list_component.h"
#include "view/ui/widgets.h"

namespace tidecrown {
namespace {

using Layout = CNST_ReinforceSendRss;

}  // namespace

void ReinforceSendRssController::PrepareModel() {
    BaseAllianceController::PrepareModel();
    model = GetAllianceModel<ReinforceSendRssModel>();
    model->SetIsReinforce(Parameters()->GetBool(PARAM_IS_REINFORCE));
}

void ReinforceSendRssController::InitObjects() {
    BaseAllianceController::InitObjects();
    vGroup = Find(Layout::PATH_V_GROUP);
    // The lists are numbered from 1 in the layout and from 0 in the array: rankList[0] is
    // PlayerRow_1 and rankList[4] is PlayerRow_5.
    for (size_t rank = 0; rank < rankList.size(); ++rank) {
        rankList[rank] = vGroup->Find<ListComponent>(fmt::format("{}{}", RANK_LIST, rank + 1));
    }
    FillRows();
}

void ReinforceSendRssController::FillRows() {
    std::vector<base::Ref<MemberData>> members = model->AllianceData()->members;
    // The sort works on the local vector, so the alliance's own order stays as it was, and being
    // stable it keeps members of equal role in that order.
    std::ranges::stable_sort(members, {}, [](const base::Ref<MemberData>& member) { return member->Role(); });
    const bool reinforce = model->isReinforce;
    for (const base::Ref<MemberData>& member : members) {
        const auto rank = static_cast<size_t>(member->Role());
        // Role 3 goes to rankList[2], while 0 or 6 has no list and is skipped. A negative role
        // turns into a huge size_t and is skipped too.
        if (rank < 1 || rank > rankList.size()) {
            continue;
        }
        const ComponentRef row = rankList[rank - 1]->AddRow();
        row->Find("PlayerName")->SetText(member->name);
        row->Find<ButtonComponent>("PlayerIcon")->SubscribeOnPressEvent(this, [] {
            PaxUIManager::ShowMessage("Player profile isn't implemented!");
        });
        const auto option = row->Find<ButtonComponent>("OptionsButton");
        option->SetText(LM::_(reinforce ? "Reinforce" : "Ship"));
        option->SubscribeOnPressEvent(this, [reinforce] {
            PaxUIManager::ShowMessage(reinforce ? "Reinforce button - functionality isn't implemented!"
                                                : "Send resources button - functionality isn't implemented!");
        });
    }
}

}  // namespace tidecrown
