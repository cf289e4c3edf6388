#pragma once

#include <optional>
#include <string>

#include "base/event.h"
#include "model/kingdom/users/user_listeners.h"
#include "model/network/messages/statistics_data.h"
#include "view/ui/components/controls/button_component.h"
#include "view/ui/screens/breadcrumbs_controller.h"

namespace tidecrown {

/// A player's name, power, motto, hero and figures. The player's own profile edits the name and the
/// motto; another's offers that player's alliance and the ways to get in touch.
class PublicProfilePanelController final : public BreadcrumbsController, public IUserNameChangeListener {
public:
    static constexpr const char* PARAM_PLAYER_ID = "PlayerId";
    static constexpr const char* PARAM_STATISTICS_DATA = "Statistics";
    static constexpr const char* STATS = "STATS_";
    static constexpr const char* ALLIANCE_TAG_DELIM = "[";

    void InitObjects() override;
    void Destroy() override;
    void OnNameChange(const std::string& fullName) override;

    /// A full name less a leading "[" + tag + "]".
    [[nodiscard]] static std::string BareName(const std::string& fullName, const std::string& tag);
    /// The text of a figure: a number with separators and no decimals, else as it is.
    [[nodiscard]] static std::string FigureText(const std::string& value);

private:
    void SetLoadingState(bool loading);
    void PopulateListContent();
    void PopulateList(const std::string& listPath, const base::json::Value& group);
    void SetBottomButtons();
    void OnEditName();
    void OnEditMoto();
    void OnHeroButton();
    void OnBoostsButton();
    void OnAllianceButton(const ButtonRef& button);
    void GetOtherUserAllianceData(const ButtonRef& button);
    void OnContactButton();
    [[nodiscard]] std::string HeaderName() const;

    bool _isPrivateProfile = false;
    std::string _userId;
    std::optional<StatisticsData> _statisticData;
    base::ListenerId _statisticsListener{};
};

/// Private chat or mail to another player.
class ContactOptionsPopupController final : public BasePopUpController {
public:
    static constexpr const char* PARAM_PLAYER_NAME = "playerName";
    static constexpr const char* PARAM_PLAYER_ID = "playerId";
    static constexpr const char* PARAM_HERO_ID = "heroId";

    void InitObjects() override;

private:
    void OnButtonPressed(const ButtonRef& button);

    std::string userName;
    std::string userId;
};

}  // namespace tidecrown
