#pragma once

#include <vector>

#include "engine/canvas/rect_transform.h"
#include "view/ui/components/base_component.h"
#include "view/ui/screens/breadcrumbs_controller.h"

namespace tidecrown {

class GameEventHistoryInstanceData;
class ListComponent;
class ScrollviewComponent;

/// The ended event that the history shows, which outlives its screen. Selecting another asks for its
/// leaderboard.
class GameEventHistoryModel final : public base::Object {
public:
    GameEventHistoryModel();

    [[nodiscard]] const base::Ref<GameEventHistoryInstanceData>& GetGameEventHistoryInstanceData() const {
        return gameEventHistoryInstanceData;
    }
    void SetGameEventHistoryInstanceData(const base::Ref<GameEventHistoryInstanceData>& event);

    base::Event<> OnGameEventChanged;

private:
    void OnGameEventHistoryLeaderboardChanged(const std::string& launchId);

    base::Ref<GameEventHistoryInstanceData> gameEventHistoryInstanceData;
};

/// A header element that rises with the collapsing header, and where it stood when the screen was built.
struct AnchorageData {
    ComponentRef Component;
    engine::Vec2 InitialPosition;
};

/// A header picture that folds up by as much as the body below it is scrolled, down to a least height and
/// never by more than the body overflows; the body grows by the same amount.
class CollapsingHeader {
public:
    /// `floor` is the element whose top the fold must not pass.
    void Measure(const ComponentRef& mask, const ComponentRef& image, const ComponentRef& scrollView,
                 const ComponentRef& floor, const std::vector<ComponentRef>& anchored);
    void Fold(ScrollviewComponent& scroll);

    float initialMaskHeight = 0;
    float minMaskHeight = 0;
    float initialScrollViewHeight = 0;
    std::vector<AnchorageData> anchorageDataList;

private:
    ComponentRef _mask, _image, _scrollView;
    engine::Vec2 _maskBottom{};     // the mask's lower offset, unfolded
    engine::Vec2 _scrollViewTop{};  // the scroll view's upper offset, unfolded
    engine::Vec2 _imagePosition{};  // of the picture in the mask, unfolded
    bool _folding = false;          // placing the content moves the scroll rectangle again
};

/// The result of one ended event: its milestones, the player's points and place, and its leaderboard with the
/// player's own entries marked. The header folds up as the leaderboard scrolls.
class GameEventHistoryPanelController final : public BreadcrumbsController {
public:
    static constexpr const char* PARAMETER_SELECTED_GAME_EVENT = "selected_game_event";

    void PrepareModel() override;
    void InitObjects() override;
    void Destroy() override;

private:
    void MeasureDimentions();
    void OnGameEventChanged();
    void OnScrollviewValueChanged(engine::Vec2 value);
    void OnListItemClick(const ComponentRef& row);
    void OnInfoButtonClick();

    ComponentRef _scrollViewContainer;
    base::Ref<ScrollviewComponent> _scrollViewComponent;
    base::Ref<ListComponent> _listComponent;
    ComponentRef _maskComponent;
    CollapsingHeader _header;
    base::Ref<GameEventHistoryModel> _model;
};

}  // namespace tidecrown
