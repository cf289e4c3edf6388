#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/json.h"

namespace tidecrown {

class SpriteConfig;

/// One line of a room or a conversation. A line of the game's own has no sender.
class ChatMessageData final : public base::Object {
public:
    ChatMessageData() = default;
    explicit ChatMessageData(std::string message) : Message(std::move(message)) {}
    /// A date that is empty or unusable stands for now.
    ChatMessageData(std::string_view date, std::string from, std::string fromUserId, std::string message,
                    std::string heroId, std::string translation, int location, bool isHistory);

    /// Now, in whole seconds since 1970.
    [[nodiscard]] static std::int64_t GetTimePassedCurrent();
    /// The line's age.
    [[nodiscard]] std::int64_t GetSecondsPassed() const { return GetTimePassedCurrent() - SecondsPassed; }
    /// The placeholder for an unknown hero.
    [[nodiscard]] const SpriteConfig* GetIcon() const;

    std::string From;
    std::string FromUserId;
    std::string Message;
    std::string Translation;
    std::int64_t SecondsPassed = 0;  // since 1970, when it was sent
    std::string HeroId;
    int Location = -1;       // a tile
    bool IsHistory = false;  // sent before the link last joined its rooms
};
JSON_FIELDS(ChatMessageData, From, FromUserId, Message, Translation, SecondsPassed, HeroId, Location, IsHistory);

using ChatMessageRef = base::Ref<ChatMessageData>;
/// Oldest first.
using ChatMessages = std::vector<ChatMessageRef>;

/// Gives each line its translation.
class ChatMessageTranslator {
public:
    [[nodiscard]] std::string Translate(std::string_view /*text*/) const {
        return "Work in progress. Translation is not implemented.";
    }
};

}  // namespace tidecrown
