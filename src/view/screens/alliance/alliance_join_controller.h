#pragma once

#include <map>
#include <string>
#include <vector>

#include "base/event.h"
#include "base/task.h"
#include "model/network/messages/alliance_messages.h"
#include "view/ui/components/controls/button_component.h"
#include "view/ui/screens/breadcrumbs_controller.h"

namespace tidecrown {

class InputTextComponent;
class ListComponent;
class ScrollListComponent;
class TabGroupComponent;

/// The kingdom's alliances in windows of twenty, fetched as the list scrolls. Each window after the
/// first starts with the last five rows of the one before, so that moving between them shows no seam.
class AllianceJoinModel final : public base::Object {
public:
    static constexpr int ELEMENTS_PER_INTERVAL = 20;
    static constexpr int ELEMENTS_PER_SCREEN = 5;
    using Page = std::vector<ListAlliancesResponseData>;

    /// From the top, for a keyword; the same keyword keeps the windows already fetched.
    void ListAlliances(const std::string& keyword, int viewportHeight);
    /// `offset` is 0 at the top of a window and grows downwards.
    void OnScrollPositionChanged(float offset, int viewportHeight);
    [[nodiscard]] int GetCurrentMaxScrollPosition(int viewportHeight) const;
    /// Null while the window is not there.
    [[nodiscard]] const Page* GetCurrentPageContent() const;
    [[nodiscard]] float GetCurrentScrollPositon() const { return _currentScrollPosition; }
    [[nodiscard]] int CurrentPage() const { return _currentPage; }
    [[nodiscard]] const std::string& Keyword() const { return _lastSearchKeyword; }

    base::Event<int> OnAlliancesUpdatedFailed;
    base::Event<> OnPageContentChanged;
    bool Updated = false;

private:
    void RequestCurrentPage();
    void OnPageReceived(const std::string& keyword, int page, const Page& alliances);
    void OnPageFailed(int code);

    std::string _lastSearchKeyword;
    int _currentPage = 0;
    int _maxPage = -1;
    float _currentScrollPosition = 0;
    bool _pageRequestIsActive = false;
    std::map<int, Page> _pagesDict;
};

/// Where a player without an alliance finds one: pages through them, searches, joins or applies.
class AllianceJoinController final : public BreadcrumbsController {
public:
    static constexpr const char* CUSTOM_DATA_ALLIANCE_ID = "allianceID";
    static constexpr const char* CUSTOM_DATA_ALLIANCE_NAME = "allianceName";

    void PrepareModel() override;
    void InitObjects() override;
    void Destroy() override;

private:
    base::Task ListAfterAFrame();
    [[nodiscard]] int ViewportHeight() const;
    void OnScrollChanged();
    void OnPageContentChanged();
    void DrawRow(const ComponentRef& row, const ListAlliancesResponseData& alliance);
    void OnSearch();
    void OnAllianceIcon(const ButtonRef& button);
    void OnJoin(const ButtonRef& button);
    void OnApply(const ButtonRef& button);
    void SetJoinButtonsEnabled(bool enabled);
    void OnTabSelected(const ButtonRef& tab);
    void OnPageFailed(int code);

    base::Ref<AllianceJoinModel> _model;
    base::Ref<TabGroupComponent> _tabs;
    base::Ref<InputTextComponent> _search;
    base::Ref<ScrollListComponent> _scroll;
    base::Ref<ListComponent> _list;
    bool _profileRequested = false;
    bool _listeningToScroll = false;
};

}  // namespace tidecrown
