/*
 * Keeps the list of the alliance's help requests in step with the server. GetAllianceHelp loads it
 * into _allianceHelpDataList and answers from there until the list is dropped. Asking for or
 * offering help takes the alliance id from GetAllianceData and leaves the list alone. The handlers
 * for server events change it: each loads the list if needed, edits it and raises events. An
 * absent list means not loaded, which is not the same as empty.
 */
#include <algorithm>

#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/buildings_data.h"
#include "model/designdata/tables/hero_items_data.h"
#include "model/designdata/tables/researches_data.h"
#include "model/designdata/types/loots.h"
#include "model/game/game_manager.h"
#include "model/game/user_manager.h"
#include "model/network/messages/alliance_data.h"
#include "model/network/requests_manager.h"
#include "model/social/alliance/alliance_manager.h"
#include "model/text/lm.h"

namespace tidecrown {
namespace {

bool IsOwn(const AllianceHelpData& request) {
    return Game().user->IsPlayer(request.user_id);
}

// True when the player gave the help or owns at least one of the helped tasks.
bool ConcernsPlayer(const OfferAllianceHelpResponseData& help) {
    const auto helpsPlayer = [](const auto& task) { return Game().user->IsPlayer(task.second.helped_id); };
    return Game().user->IsPlayer(help.helper_id) || std::ranges::any_of(help.task_dict, helpsPlayer);
}

/// The server counts levels before the job.
std::string WithLevel(const TimerArgs& task, const std::string& name) {
    // A stored level of 4 reads as 5. The level is widened to 64 bits before the 1 is added.
    return fmt::format("{} {} {}", LM::_("LevelShort"), std::int64_t{task.level} + 1, name);
}

}  // namespace

void AllianceManager::GetAllianceHelp(OnSuccess<HelpList> onSuccess, OnFail onFail) {
    if (_allianceHelpDataList) {
        return base::CallIfSet(onSuccess, HelpList(*_allianceHelpDataList));
    }
    const auto loaded = Guarded([=, this](HelpList requests) {
        // Stable, so both groups keep their order: with B and D the player's own, A B C D becomes
        // B D A C.
        std::ranges::stable_partition(requests, IsOwn);
        _allianceHelpDataList = requests;
        // Receives no list as an argument, so the new one must be stored first.
        SyncAllianceHelpNotificationData();
        base::CallIfSet(onSuccess, requests);
    });
    Requests().GetAllianceHelpAction(loaded, WithPopups(std::move(onFail)));
}

int AllianceManager::GetAllianceHelpRequestsCount() const {
    return _allianceHelpDataList ? static_cast<int>(_allianceHelpDataList->size()) : 0;
}

bool AllianceManager::CanRequestHelp(const std::string& taskId) const {
    // Not the plain opposite of IsHelpListed: both are false until the list is loaded.
    return _allianceHelpDataList && !IsHelpListed(taskId);
}

bool AllianceManager::IsHelpListed(const std::string& taskId) const {
    return _allianceHelpDataList && std::ranges::count(*_allianceHelpDataList, taskId, &AllianceHelpData::task_id) > 0;
}

AllianceHelpData* AllianceManager::FindHelpRequest(const std::string& taskId) {
    // The result of find is dereferenced only after IsHelpListed has proved a match.
    return IsHelpListed(taskId) ? &*std::ranges::find(*_allianceHelpDataList, taskId, &AllianceHelpData::task_id)
                                : nullptr;
}

void AllianceManager::RemoveHelpRequest(const std::string& taskId) {
    if (_allianceHelpDataList) {
        std::erase_if(*_allianceHelpDataList, [&](const auto& request) { return request.task_id == taskId; });
    }
}

void AllianceManager::SetHelpsOffered(std::int64_t count) {
    _helpsOffered = count;
    NotifySeenParametersUpdate();
}

void AllianceManager::RequestAllianceHelp(const std::string& taskId, const std::string& taskType, OnFail onFail) {
    const auto send = [=](const AllianceRef& alliance) {
        Requests().RequestAllianceHelpAction({.clan_id = alliance->id, .task_id = taskId, .task_type = taskType}, {},
                                             onFail);
    };
    GetAllianceData(send, AllianceFailCallback);
}

void AllianceManager::OfferAllianceHelp(const std::string& taskId, OnHelpGiven onSucces, OnFail onFail) {
    OfferAllianceHelp(Ids{taskId}, std::move(onSucces), std::move(onFail));
}

void AllianceManager::OfferAllianceHelp(const Ids& taskIds, OnHelpGiven onSucces, OnFail onFail) {
    const OnFail fail = WithPopups(std::move(onFail));
    const auto rewarded = Guarded([=, this](const LootsByTask& rewards) {
        Loots sum;
        for (const auto& [taskId, loots] : rewards) {
            sum.AddLoots(loots);
        }
        // The counter grows by the tasks in the answer, not by the loot: 5 and an answer for three
        // tasks give 8. If the summed loot is empty, the counter stays and onHelpOffered is not
        // raised, but onSucces is still called with the empty sum.
        if (!sum.IsEmpty()) {
            SetHelpsOffered(_helpsOffered + std::ssize(rewards));
            onHelpOffered.Raise(taskIds);
        }
        base::CallIfSet(onSucces, taskIds, sum);
    });
    const auto send = [=](const AllianceRef& alliance) {
        Requests().OfferAllianceHelpAction({.clan_id = alliance->id, .task_ids = taskIds}, rewarded, fail);
    };
    GetAllianceData(send, fail);
    OnHelpNotification.Raise();
}

void AllianceManager::OnAllianceHelpRequested(const RequestAllianceHelpResponseData& data) {
    // Built up front and captured by value, because data is only a reference and the load may end
    // after this method has returned.
    const AllianceHelpData request{.user_id = data.user_id,
                                   .task_id = data.timer_id,
                                   .task_type = data.type,
                                   .max_help_num = data.max_help_num,
                                   .task_kwargs = data.task_kwargs};
    GetAllianceHelp([=, this](const HelpList&) {
        // A list that was loaded after the request was made holds it already.
        if (CanRequestHelp(request.task_id)) {
            HelpList& list = *_allianceHelpDataList;
            // Keeps own requests first: with A own and B another member's, a new own C gives C A
            // B, and another member's C gives A B C.
            list.insert(IsOwn(request) ? list.begin() : list.end(), request);
        }
        NotifySeenParametersUpdate();
        _onAllianceHelpRequested.Raise(request);
    });
    OnHelpNotification.Raise();
}

void AllianceManager::OnAllianceHelpOffered(const OfferAllianceHelpResponseData& data) {
    GetAllianceHelp([=, this](const HelpList&) {
        if (ConcernsPlayer(data)) {
            OnNews.Raise(AllianceNews(data));
        }
        for (const auto& [taskId, task] : data.task_dict) {
            CountHelp(taskId, data.helper_id);
        }
    });
}

void AllianceManager::CountHelp(const std::string& taskId, const std::string& helperId) {
    AllianceHelpData* request = FindHelpRequest(taskId);
    // The player's own help takes a request off the list, so later helps by others for that task
    // end here.
    if (!request) {
        return;
    }
    ++request->help_count;
    // Passes a copy, since a listener may change the list and leave the pointer dangling. After
    // this the pointer is not used again, and the task is looked up anew by its id.
    _onAllianceHelpOffered.Raise(AllianceHelpData(*request), helperId);
    // A member helps each task once.
    if (Game().user->IsPlayer(helperId) && IsHelpListed(taskId)) {
        RemoveHelpRequest(taskId);
        NotifySeenParametersUpdate();
    }
    OnHelpNotification.Raise();
}

void AllianceManager::OnAllianceHelpRemoved(const Ids& taskIds) {
    GetAllianceHelp([=, this](const HelpList&) {
        for (const std::string& taskId : taskIds) {
            RemoveHelpRequest(taskId);
        }
        SyncAllianceHelpNotificationData();
        // Listeners get every id of the event, including those that were not listed.
        _onAllianceHelpRemove.Raise(taskIds);
    });
    OnHelpNotification.Raise();
}

void AllianceManager::MaxHelpChanged(const std::string& userId, int level) {
    const base::Ref<BuildingLevel> hall =
        Design().buildingData->GetBuildingData(BuildingId::BLDTOWNHALL)->GetLevel(level);
    if (!_allianceHelpDataList || !hall) {
        return;
    }
    const int most = hall->GetAtribute<int>(BuildingsOtherAtrributes::ALLIANCEHELP);
    HelpList changed;
    for (AllianceHelpData& request : *_allianceHelpDataList) {
        // exchange stores the new limit and returns the old one, so only real changes are
        // collected: 10 to 12 is reported, 12 to 12 is not.
        if (request.user_id == userId && std::exchange(request.max_help_num, most) != most) {
            changed.push_back(request);
        }
    }
    // Raised after the loop over the list and from copies, so a listener may change the list
    // without breaking the iteration.
    for (const AllianceHelpData& request : changed) {
        OnMaxHelpChanged.Raise(request);
        NotifySeenParametersUpdate();
    }
}

std::pair<std::string, std::string> AllianceManager::ProgressBarLocalizationText(const std::string& taskType,
                                                                                 const TimerArgs& timerArgs) {
    // A type that does not parse becomes NONE and yields two empty strings.
    switch (base::ParseEnum<TimerType>(taskType).value_or(TimerType::NONE)) {
        case TimerType::building_building:
        case TimerType::building_upgrade: {
            const auto building = Design().buildingData->GetBuildingData(timerArgs.building_code);
            // A missing design entry leaves the name empty but keeps the caption and the level.
            return {LM::_("PRG_BUILDING"), WithLevel(timerArgs, building ? LM::_(building->name) : "")};
        }
        case TimerType::research_research: {
            const auto research = Design().researchData->GetResearchData(timerArgs.research_code);
            return {LM::_("PRG_RESEARCHING"), WithLevel(timerArgs, research ? research->GetName() : "")};
        }
        case TimerType::craft: {
            const auto item = Design().heroItemsData->heroItems.ValueOr(timerArgs.hero_item_id);
            return {LM::_("PRG_CRAFTING"), item ? LM::_(item->lirra_key) : ""};
        }
        case TimerType::troops_heal:
            return {LM::_("PRG_HEALING"),
                    WithLevel(timerArgs, LM::_("TROOPS_VARIABLE", {{"{TroopNumber}", timerArgs.troops_to_heal}}))};
        default:
            return {};
    }
}

}  // namespace tidecrown
