#include "model/game/prompts.h"

#include "model/game/screen_journal.h"
#include "model/game/terms_and_conditions_model.h"
#include "support/test_support.h"

namespace tidecrown {
namespace {

// The model runs without an interface in its own tests and in tools: what it asks for then goes nowhere, and
// what it reads back must still be safe to use.
TEST(Prompts, WithoutAnInterfaceNothingIsShownAndNothingIsOpen) {
    int runs = 0;
    Prompts::ShowLocalizedMessage("Error", "Error", "", [&] { ++runs; });
    Prompts::ShowLocalizedChoice("Error", "Error", "YES_BUTTON", [&] { ++runs; }, "CANCEL", [&] { ++runs; });
    Prompts::ShowLoadingVeil(nullptr);
    Prompts::SetUiInteractionEnabled(false);
    Screens().ShowPanel("MailPanel", ControllerParameters::Empty());
    Screens().ShowPopUp("MessagePopUp", ControllerParameters::Empty());

    EXPECT_EQ(runs, 0);
    EXPECT_FALSE(Screens().IsPanelOpen());
    EXPECT_FALSE(Screens().IsPopUpOpen());
    EXPECT_FALSE(Screens().NewestPopUp());
    EXPECT_FALSE(Screens().PopUpParameters("MessagePopUp"));
    EXPECT_FALSE(Screens().CurrentControllerType());
    ASSERT_TRUE(Screens().CurrentParameters());
    EXPECT_FALSE(Screens().CurrentParameters()->HasObject("BuildingData"));
    const auto terms = Screens().GetModel<TermsAndConditionsModel>();
    EXPECT_FALSE(terms->EULARead || terms->PrivacyPolicyRead || terms->TOURead);
}

}  // namespace
}  // namespace tidecrown
