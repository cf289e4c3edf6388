#pragma once

#include "view/ui/screens/base_controller.h"

namespace tidecrown {

class ListComponent;

/// Offers to post one tile of the sea map into the global or the alliance chat. The chat panel posts it.
class ShareReportsAndLocationPanel final : public BasePopUpController {
public:
    /// An int: the tile to share.
    static constexpr const char* TILE_INDEX = "tileIndex";
    // The chat panel's parameters.
    static constexpr const char* SELECTED_TAB = "selected_tap";
    static constexpr const char* TILE_POSITION = "tile_position";
    static constexpr const char* TILE_LOCALIZATION_TEXT = "tile_localization_text";
    // The chat panel's tabs.
    static constexpr int GLOBAL_TAB = 0;
    static constexpr int ALLIANCE_TAB = 1;

    /// Over the HUD, as the map's popups open it.
    static void Show(int tileIndex);

    void InitObjects() override;
    void Destroy() override;

private:
    base::Ref<ButtonComponent> AddRow(std::string_view key, void (ShareReportsAndLocationPanel::*share)());
    void ShareGlobalChat() { Share(GLOBAL_TAB); }
    void ShareAllianceChat() { Share(ALLIANCE_TAB); }
    void Share(int tab) const;
    void Close();
    void OnPanelOpened() { Close(); }

    int _tileIndex = 0;
    int _tilePosition = 0;
    base::Ref<ListComponent> _shareOptionsList;
    base::Ref<ButtonComponent> _shareGlobalChatButton;
    base::Ref<ButtonComponent> _shareAllianceChatButton;
    base::Ref<ButtonComponent> _cancelButton;
};

}  // namespace tidecrown
