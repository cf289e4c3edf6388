/*
 * Lists the applications to join the player's alliance and sends the player's answers to them. The
 * model fetches the list and raises `onPopulateList` when it is filled or shortened; Draw then
 * rebuilds the rows, whose buttons carry their index and their partner. A press disables the pair
 * and asks for confirmation, Answer sends the request, and RemoveAnswered takes the application
 * out, which leads back to Draw. Rows and model must stay in the same order, as one index serves
 * both.
 */
#include "view/screens/alliance/accept_members_applications_controller.h"

#include "layouts/AcceptMembersApplications.h"
#include "model/game/game_manager.h"
#include "model/network/requests_manager.h"
#include "model/social/alliance/alliance_manager.h"
#include "model/text/formatter.h"
#include "view/screens/alliance/portraits.h"
#include "view/ui/components/lists/list_component.h"
#include "view/ui/widgets.h"

namespace tidecrown {
namespace {

using Layout = CNST_AcceptMembersApplications;

// Either button of a row will do, since Draw gives each one its partner as a parameter.
void EnablePair(const ButtonRef& button) {
    ButtonComponent::TrySetEnabled(button, true);
    ButtonComponent::TrySetEnabled(
        button->GetCustomParameter<ButtonComponent>(AcceptMembersApplicationsController::CUSTOM_DATA_OPOSITE_BUTTON),
        true);
}

}  // namespace

// Numbers the tabs in the order of their buttons, which must therefore match the order of
// `AcceptMembersTabs`. A derived class calls this before it uses `tabs3Group`.
void BaseAcceptMembersController::InitObjects() {
    BreadcrumbsController::InitObjects();
    tabs3Group = Find<TabGroupComponent>(Layout::PATH_TABS_3_ELEMENTS);
    int value = 0;
    for (const ButtonRef& tab : tabs3Group->ButtonList()) {
        // Buttons beyond the known tabs get no number.
        if (value < static_cast<int>(AcceptMembersTabs::Count)) {
            tab->SetCustomParameter(CUSTOM_PARAM_TAB, value++);
        }
    }
}

void BaseAcceptMembersController::SelectTab(const ButtonRef& tab) {
    if (static_cast<AcceptMembersTabs>(tab->GetCustomParameter<int>(CUSTOM_PARAM_TAB)) ==
        AcceptMembersTabs::ApplicationsTab) {
        UI().ShowPanel(PaxUINames::ACCEPT_MEMBERS_APPLICATIONS, ControllerParameters::Empty());
    } else {
        UI().ShowLocalizedMessage("NO_IMPLEMENTED");
    }
}

// The answer comes later and replaces the whole list, so `onPopulateList` needs its handler before
// this is called.
void AcceptMembersAplicationsModel::GetApplications(const std::string& allianceId) {
    Requests().RequestGetClanPendingApplication({.clan_id = allianceId},
                                                Guarded([this](const ClanPendingApplicationsResponseData& answer) {
                                                    listOfApplications = answer.data;
                                                    onPopulateList.Raise();
                                                }));
}

// Later applications move up by one: with position 1 gone from three, the former 2 becomes 1. The
// event makes the view hand out new indices; it is raised even when the position is out of range
// and nothing was erased.
void AcceptMembersAplicationsModel::RemoveApplication(size_t position) {
    if (position < listOfApplications.size()) {
        listOfApplications.erase(listOfApplications.begin() + static_cast<std::ptrdiff_t>(position));
    }
    onPopulateList.Raise();
}

void AcceptMembersApplicationsController::PrepareModel() {
    BaseAcceptMembersController::PrepareModel();
    _model = GetModel<AcceptMembersAplicationsModel>();
}

void AcceptMembersApplicationsController::InitObjects() {
    BaseAcceptMembersController::InitObjects();
    _allianceData = Game().alliance->UserAlliance();
    // Selected before the subscription below, so that this first choice does not reach SelectTab
    // and open the panel again.
    tabs3Group->SetSelected(tabs3Group->ButtonList().at(0));
    tabs3Group->SubscribeOnSelectionChangedEvent(this, &AcceptMembersApplicationsController::SelectTab);
    _list = Find<ListComponent>(Layout::PATH_PLAYER_APPLICATION_LIST);
    // Hidden until the first answer, so that a list still on its way is not reported as empty.
    Find(Layout::PATH_EMPTY)->SetText(LM::_("AllianceApplications_Empty"))->Hide();
    _model->onPopulateList.Add(this, &AcceptMembersApplicationsController::Draw);
    _list->ClearRows();
    // Without an alliance nothing is requested, and the list stays blank.
    if (_allianceData) {
        _model->GetApplications(_allianceData->id);
    }
}

void AcceptMembersApplicationsController::Destroy() {
    BaseAcceptMembersController::Destroy();
    // The model must not call Draw on a controller that has been taken down.
    _model->onPopulateList.RemoveAll(this);
}

// Rebuilds every row from the model, so that the row's number equals the application's position in
// the list.
void AcceptMembersApplicationsController::Draw() {
    _list->ClearRows();
    Find(Layout::PATH_EMPTY)->SetVisible(_model->listOfApplications.empty());
    int index = 0;
    for (const ApplicationData& application : _model->listOfApplications) {
        const ComponentRef row = _list->AddRow();
        row->SetCustomParameter(CUSTOM_DATA_APPLICATION_ID, application.id);
        const ButtonRef icon = row->Find<ButtonComponent>(Layout::PATH_PLAYER_ICON);
        // Should a row come with handlers from an earlier drawing, a press would otherwise run
        // those too.
        icon->ClearButtonEvents();
        if (const SpriteConfig* portrait = HeroPortraitOrNull(application.message.hero_id)) {
            icon->SetImage(portrait);
        }
        icon->SetCustomParameter(CUSTOM_DATA_USER_ID, application.message.user_id);
        // The id is captured by value, because the application it comes from can be erased or
        // replaced before the press.
        icon->SubscribeOnPressEvent(this, [userId = application.message.user_id] {
            UI().ShowPanel(PaxUINames::PUBLIC_PROFILE_PANEL,
                           ControllerParameters::Empty()->AddParameter("PlayerId", userId));
        });
        row->Find(Layout::PATH_PLAYER_NAME)->SetText(application.message.name);
        row->Find(Layout::PATH_DESCRIPTION_TEXT)->SetText(application.message.message_body);
        row->Find(Layout::PATH_NUMBER)->SetText(Formatter::FormatNumberWithSeparators(application.message.power));
        const ButtonRef accept = row->Find<ButtonComponent>(Layout::PATH_ACCEPT_BUTTON);
        const ButtonRef reject = row->Find<ButtonComponent>(Layout::PATH_REJECT_BUTTON);
        // Runs twice with the roles swapped, so that accept points to reject and reject to accept.
        for (const auto& [button, other] : {std::pair(accept, reject), std::pair(reject, accept)}) {
            button->ClearButtonEvents();
            button->SetEnabled(true);
            button->SetCustomParameter(CUSTOM_DATA_APPLICATION_INDEX, index)
                ->SetCustomParameter(CUSTOM_DATA_OPOSITE_BUTTON, other);
        }
        accept->SubscribeOnPressEvent(this, &AcceptMembersApplicationsController::OnAccept);
        reject->SubscribeOnPressEvent(this, &AcceptMembersApplicationsController::OnDeny);
        ++index;
    }
}

// Both buttons go off before the question is shown, so that the same application cannot be given
// two answers meanwhile.
void AcceptMembersApplicationsController::OnAccept(const ButtonRef& button) {
    const ButtonRef other = button->GetCustomParameter<ButtonComponent>(CUSTOM_DATA_OPOSITE_BUTTON);
    button->SetEnabled(false);
    other->SetEnabled(false);
    const base::Ref<AllianceData> own = Game().alliance->UserAlliance();
    if (own && own->IsFull()) {
        UI().ShowMessage(LM::_("POP_UP_ALLIANCE_FULL_TITLE"), LM::_("POP_UP_ALLIANCE_INVITES_CONTENT"));
        return;
    }
    // The reference serves only to fill in the name; Answer looks the application up again once
    // the player confirms.
    const ApplicationData& application = _model->listOfApplications.at(
        static_cast<size_t>(button->GetCustomParameter<int>(CUSTOM_DATA_APPLICATION_INDEX)));
    UI().ShowChoice(
        LM::_("POP_UP_ACCEPT_APPLICATION_TITLE"),
        LM::_("POP_UP_ACCEPT_APPLICATION_CONTENT", {{"{PlayerName}", application.message.name}}), LM::_("CANCEL"),
        [] {}, LM::_("CHAT_ACCEPT"), Guarded([this, button] { Answer(button, ACCEPT); }),
        [pressed = base::Weak<ButtonComponent>(button)] {
            // The button is held weakly, as its row may be gone by then, and there is nothing left
            // to enable.
            if (const ButtonRef shown = pressed.Lock()) {
                EnablePair(shown);
            }
        },
        nullptr);
}

// Follows the path of OnAccept, but needs no check for a full alliance, since a rejection adds no
// member.
void AcceptMembersApplicationsController::OnDeny(const ButtonRef& button) {
    const ButtonRef other = button->GetCustomParameter<ButtonComponent>(CUSTOM_DATA_OPOSITE_BUTTON);
    button->SetEnabled(false);
    other->SetEnabled(false);
    const ApplicationData& application = _model->listOfApplications.at(
        static_cast<size_t>(button->GetCustomParameter<int>(CUSTOM_DATA_APPLICATION_INDEX)));
    UI().ShowChoice(
        LM::_("POP_UP_ALLIANCE_REJECT_APPLICATION_TITLE"),
        LM::_("POP_UP_ALLIANCE_REJECT_APPLICATION_CONTENT", {{"{Player_name}", application.message.name}}),
        LM::_("CANCEL"), [] {}, LM::_("REJECT"), Guarded([this, button] { Answer(button, REJECT); }),
        [pressed = base::Weak<ButtonComponent>(button)] {
            if (const ButtonRef shown = pressed.Lock()) {
                EnablePair(shown);
            }
        },
        nullptr);
}

void AcceptMembersApplicationsController::Answer(const ButtonRef& button, const std::string& answer) {
    // A copy, so that the request's values do not depend on the list staying unchanged. An index
    // past the end throws here.
    const ApplicationData application = _model->listOfApplications.at(
        static_cast<size_t>(button->GetCustomParameter<int>(CUSTOM_DATA_APPLICATION_INDEX)));
    const base::Weak<ButtonComponent> pressed = button;
    Requests().RequestAnswerApplication(
        {.clan_id = _allianceData->id,
         .application_id = application.id,
         .applicant_user_id = application.message.user_id,
         .answer = answer,
         .clan_tag = _allianceData->Tag()},
        Guarded([this](const AnswerApplicationResponseData& answered) { RemoveAnswered(answered.application_id); }),
        Guarded([pressed](int) {
            // No answer was recorded, so the pair is enabled again for another try, provided that
            // the row still exists.
            if (const ButtonRef shown = pressed.Lock()) {
                EnablePair(shown);
            }
        }));
}

// Searches by id and not by the index of the pressed button, since the list may have been redrawn
// while the request was under way. An id that is no longer listed changes nothing.
void AcceptMembersApplicationsController::RemoveAnswered(const std::string& applicationId) {
    for (int index = 0; index < _list->Count(); ++index) {
        if (_list->GetRow(index)->GetCustomParameter<std::string>(CUSTOM_DATA_APPLICATION_ID) == applicationId) {
            // The row goes first, because RemoveApplication leads to Draw, which renumbers the
            // rows. With A, B and C listed and B answered, removing row 1 after that redraw would
            // take C away.
            _list->RemoveRow(index);
            _model->RemoveApplication(static_cast<size_t>(index));
            // The rows have been rebuilt by now, so the loop must not go on with its old index.
            return;
        }
    }
}

}  // namespace tidecrown
