/*
 * Decodes alliances from server JSON, then checks the values that stand in for missing or unknown
 * ones and the independence of a copy.
 */
#include "model/network/messages/alliance_data.h"

#include <gtest/gtest.h>

#include "model/registry/sprites.h"

namespace tidecrown {
namespace {

TEST(AllianceData, ReadsWhatTheServerLeavesOutOrSpellsOtherwise) {
    const auto alliance = base::json::Decode<base::Ref<AllianceData>>(R"({"id":"c1","clanType":"secret",
        "custom_attributes":[{"name":"icon","value":"No/Such"}],
        "members":[{"user_id":"a","role":"co-leader"},null,{"user_id":"b","role":"king"}]})");

    // No tags were sent, "secret" is no known clan type and the icon does not exist: each falls
    // back to a default. The leader's name is empty, as no member leads.
    EXPECT_EQ(alliance->Tag(), "NUL");
    EXPECT_EQ(alliance->ClanType(), ClanType::OPEN);
    EXPECT_EQ(alliance->Icon(), Sprites::ALLIANCE_ICON_1);
    EXPECT_EQ(alliance->LeaderName(), "");
    EXPECT_EQ(alliance->GetMemberRole("a"), MemberType::CO_LEADER);
    // The hyphen is normalised in the stored role too, while an unknown role counts as a trial
    // member.
    EXPECT_EQ(alliance->GetMemberById("a")->role, "co_leader");
    EXPECT_EQ(alliance->GetMemberRole("b"), MemberType::TRIAL);
}

TEST(AllianceData, EditingACopyLeavesTheOriginal) {
    const auto alliance = base::json::Decode<base::Ref<AllianceData>>(
        R"({"tags":["ARG"],"custom_attributes":[{"name":"motto","value":"Onward"}],"members":[{"user_id":"a"}]})");
    const auto draft = base::Make<AllianceData>(*alliance);
    EXPECT_EQ(draft->Motto(), "Onward");
    EXPECT_EQ(draft->members, alliance->members);

    draft->SetTag("NEW");
    draft->members.clear();
    // The copy starts with equal members, but its tag and its list are its own.
    EXPECT_EQ(alliance->Tag(), "ARG");
    EXPECT_TRUE(alliance->UserIsInAlliance("a"));
}

}  // namespace
}  // namespace tidecrown
