/*
 * Turns what a sender claims about one chat line into stored fields. The sending time is settled
 * once, when the line is made, so its age is later a plain subtraction from the clock. The icon is
 * looked up from the hero id on each call, so it follows a later change of hero.
 */
#include "model/social/chat/chat_message_data.h"

#include "base/clock.h"
#include "base/numbers.h"
#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/heroes_data.h"
#include "model/registry/sprites.h"

namespace tidecrown {
namespace {

/// A sender's clock may run a little ahead; a line from further on would stay the newest for ever.
std::int64_t DateOrNow(std::string_view date) {
    constexpr std::int64_t CLOCK_LEEWAY = 3600;  // seconds
    const std::int64_t now = ChatMessageData::GetTimePassedCurrent();
    const std::int64_t seconds = base::ParseInt64(date).value_or(-1);
    // With now at 10000, a date of 13600 is kept, while 13601, -5 and unparsable text become
    // 10000. A kept date can lie ahead, so an age may be negative.
    return seconds >= 0 && seconds <= now + CLOCK_LEEWAY ? seconds : now;
}

}  // namespace

ChatMessageData::ChatMessageData(std::string_view date, std::string from, std::string fromUserId, std::string message,
                                 std::string heroId, std::string translation, int location, bool isHistory)
    : From(std::move(from)),
      FromUserId(std::move(fromUserId)),
      Message(std::move(message)),
      Translation(std::move(translation)),
      SecondsPassed(DateOrNow(date)),
      HeroId(std::move(heroId)),
      Location(location),
      IsHistory(isHistory) {}

std::int64_t ChatMessageData::GetTimePassedCurrent() {
    return base::ToInt64(base::Clock::UtcNow());
}

const SpriteConfig* ChatMessageData::GetIcon() const {
    const base::Ref<HeroData> hero = Design().heroesData->GetHeroData(HeroId);
    return hero ? hero->GetIcon() : Sprites::PaxMock;
}

}  // namespace tidecrown
