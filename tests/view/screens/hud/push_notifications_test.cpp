#include <gtest/gtest.h>

#include "view/screens/hud/options/push_notifications_panel_controller.h"

namespace tidecrown {
namespace {

TEST(PushNotificationNames, LoseTheirEmojiAndKeepEveryOtherLetter) {
    const std::pair<const char*, const char*> cases[] = {
        {"Mail \xF0\x9F\x93\xAC", "Mail "},                                    // a pictograph
        {"\xE2\x9A\x94\xEF\xB8\x8F Attacks", " Attacks"},                      // a symbol and its selector
        {"\xF0\x9F\x91\xA9\xF0\x9F\x8F\xBD\xE2\x80\x8D\xF0\x9F\x9A\x80", ""},  // skin tone and joiner
        {"\xF0\x9F\x87\xAC\xF0\x9F\x87\xB7 Hellas", " Hellas"},                // a flag
        {"Level 3\xEF\xB8\x8F\xE2\x83\xA3 and 3", "Level  and 3"},             // a keycap, and a plain digit
        {"\xF0\x9F\x8F\x9B\xF0\x9F\x8E\x81", ""},                              // only emoji
        {"Bauarbeiten beendet, \xC3\xA9t\xC3\xA9 \xE2\x80\x94 \xCE\xA3",
         "Bauarbeiten beendet, \xC3\xA9t\xC3\xA9 \xE2\x80\x94 \xCE\xA3"},
    };
    for (const auto& [text, kept] : cases) {
        EXPECT_EQ(PushNotificationsPanelController::RemoveEmoji(text), kept) << text;
    }
}

}  // namespace
}  // namespace tidecrown
