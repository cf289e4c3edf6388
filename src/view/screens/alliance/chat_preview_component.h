#pragma once

#include <string>

#include "engine/math.h"
#include "model/social/chat/chat_message_data.h"
#include "view/ui/components/base_component.h"

namespace tidecrown {

/// The two newest lines of the selected chat room, on the HUD, each cut to one line. A tap opens the
/// chat on that room.
class ChatPreviewComponent final : public BaseComponent {
public:
    static constexpr float UPDATE_TIMER = 0.5F;  // seconds
    static constexpr int START_FROM = 20;        // characters that are always kept
    static constexpr float PADDING = 5.0F;
    static constexpr const char* SUFFIX = " ...";

    void Build(const base::Ref<PaxSymbol>& symbol, BuildMode mode) override;
    void OnBuildingComplete(BaseController* controller, BaseComponent* parent) override;

    void UpdateChatMessages(bool force);
    /// One line of the preview for a message; empty for none.
    [[nodiscard]] std::string MakePreviewLine(const ChatMessageRef& message) const;

private:
    void EachFrame() override;
    void OnPointerClick();

    engine::IVec2 _screenSize{0};
    float _canvasScale = 0;
    ComponentRef _firstLine;
    ComponentRef _secondLine;
    engine::Vec2 _lineSize{0};
    ChatMessageRef _firstLineMessage;
    ChatMessageRef _secondLineMessage;
    float _timer = 0;
    std::string _roomID;
    bool _built = false;
};

}  // namespace tidecrown
