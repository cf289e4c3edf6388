/*
 * Checks the rules by which the form for a new alliance accepts its name, motto, description and
 * tag. Texts go in through the model's setters and the verdicts come out of its status methods.
 * The tag differs from the rest, as its verdict also depends on what the last search for alliances
 * brought. The last test takes the controller's message about refused words, which needs no model.
 */
#include "support/ui_stage.h"
#include "view/screens/alliance/alliance_create_controller.h"

namespace tidecrown {
namespace {

class AllianceCreateRules : public testing::Test {
protected:
    AllianceCreateRules() { model->SetData(AllianceData::DefaultData()); }

    test::UiStage stage;  // for the texts
    base::Ref<AllianceCreateModel> model = base::Make<AllianceCreateModel>();
};

TEST_F(AllianceCreateRules, EachFieldKeepsItsLengthsAndLetters) {
    using Setter = void (AllianceCreateModel::*)(std::string);
    using Status = bool (AllianceCreateModel::*)() const;
    // Pairs each setter with the status it decides, mostly with texts on either side of a limit. A
    // name has 3 to 15 letters or digits without spaces or hyphens, a motto up to 40 characters
    // that are not all blank, and a description up to 200 or none at all.
    const struct {
        Setter set;
        Status status;
        std::string text;
        bool valid;
    } cases[] = {
        {&AllianceCreateModel::SetAllianceName, &AllianceCreateModel::StatusName, "Ar9", true},
        {&AllianceCreateModel::SetAllianceName, &AllianceCreateModel::StatusName, "Ar", false},
        {&AllianceCreateModel::SetAllianceName, &AllianceCreateModel::StatusName, std::string(15, 'a'), true},
        {&AllianceCreateModel::SetAllianceName, &AllianceCreateModel::StatusName, std::string(16, 'a'), false},
        {&AllianceCreateModel::SetAllianceName, &AllianceCreateModel::StatusName, "Argo nauts", false},
        {&AllianceCreateModel::SetAllianceName, &AllianceCreateModel::StatusName, "Argo-nauts", false},
        {&AllianceCreateModel::SetAllianceMotto, &AllianceCreateModel::StatusMotto, "   ", false},
        {&AllianceCreateModel::SetAllianceMotto, &AllianceCreateModel::StatusMotto, "", false},
        {&AllianceCreateModel::SetAllianceMotto, &AllianceCreateModel::StatusMotto, std::string(40, 'm'), true},
        {&AllianceCreateModel::SetAllianceMotto, &AllianceCreateModel::StatusMotto, std::string(41, 'm'), false},
        {&AllianceCreateModel::SetAllianceDescription, &AllianceCreateModel::StatusDescription, "", true},
        {&AllianceCreateModel::SetAllianceDescription, &AllianceCreateModel::StatusDescription, std::string(200, 'd'),
         true},
        {&AllianceCreateModel::SetAllianceDescription, &AllianceCreateModel::StatusDescription, std::string(201, 'd'),
         false},
    };
    // One model takes all the rows in turn, so the verdict on a refused text must not stick to the
    // next one.
    for (const auto& example : cases) {
        (*model.*example.set)(example.text);
        EXPECT_EQ((*model.*example.status)(), example.valid) << example.text;
    }
}

TEST_F(AllianceCreateRules, ATagIsValidOnlyOnceASearchHasFoundItFree) {
    std::vector<std::pair<BaseAllianceModel::Setting, bool>> states;
    model->OnStateUpdate.Add(
        [&](BaseAllianceModel::Setting setting, bool valid) { states.emplace_back(setting, valid); });
    model->SetAllianceTag("ARG");
    model->SetIsTagUsed(true);
    EXPECT_FALSE(model->StatusTag());
    ListAlliancesResponseData other;
    other.tag = "ARG";
    // The second argument is the tag of the player's own alliance, empty when there is none. A
    // single hit with the same tag therefore counts as taken here, but not further down, where the
    // own tag is ARG too.
    model->TriggerAlliancesListUpdate({other}, "");
    EXPECT_FALSE(model->StatusTag());
    model->TriggerAlliancesListUpdate({}, "");
    EXPECT_TRUE(model->StatusTag());
    model->TriggerAlliancesListUpdate({other}, "ARG");  // the player's own alliance has it
    EXPECT_TRUE(model->StatusTag());
    // Two hits leave the tag valid, although both carry it.
    model->TriggerAlliancesListUpdate({other, other}, "");
    EXPECT_TRUE(model->StatusTag());
    EXPECT_EQ(states.back(), std::pair(BaseAllianceModel::Setting::Tag, true));

    model->SetAllianceTag("AR");
    // What the search found for ARG does not carry over to another tag.
    EXPECT_FALSE(model->StatusTag());
    model->SetIsTagUsed(true);
    model->ResetValues();  // a refused tag must not outlive the screen
    EXPECT_FALSE(model->IsTagUsed());
}

TEST_F(AllianceCreateRules, TheOffensiveWordsMessageNamesTheFieldsInTheServersOrder) {
    EXPECT_EQ(AllianceCreateController::OffensiveWordsText({}), "");
    EXPECT_EQ(AllianceCreateController::OffensiveWordsText({8505}), "The Tag holds words that are not allowed.");
    // The fields are named in the order of the codes, not sorted by number, and the verb turns
    // plural with the second one.
    EXPECT_EQ(AllianceCreateController::OffensiveWordsText({8504, 8502}),
              "The Motto and the Name hold words that are not allowed.");
    // Five codes, one of them repeated, give no message at all.
    EXPECT_EQ(AllianceCreateController::OffensiveWordsText({8502, 8503, 8504, 8505, 8502}), "");
}

}  // namespace
}  // namespace tidecrown
