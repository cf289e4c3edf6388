/*
 * Checks how a tutorial node's textual parameters become typed values and how comparison signs are
 * judged. The comparison test needs no script. The parameter test loads a one-step script through
 * the fixture, takes the node out of the step and reads it through Probe, which re-exports the
 * getters of the logic base as public.
 */
#include "economy/timers/timer_types.h"
#include "tutorial/ftue_fixture.h"
#include "tutorial/ftue_logic_base.h"
#include "tutorial/ftue_steps.h"

namespace tidecrown {
namespace {

using testing::Contains;
using testing::HasSubstr;

/// Reads the parameters of a node as every logic does.
class Probe final : public FTUELogicBase {
public:
    using FTUELogicBase::FTUELogicBase;
    using FTUELogicBase::GetBooleanParameter;
    using FTUELogicBase::GetEnumParameter;
    using FTUELogicBase::GetFloatParameter;
    using FTUELogicBase::GetIntParameter;
    using FTUELogicBase::GetParameter;
    using FTUELogicBase::HasParameter;
};

TEST(FtueLogic, ComparisonSignsCombine) {
    // The observed value stands on the left of the sign: ">" with value 5 and observed 6 holds
    // because 6 > 5. An empty or unknown sign does not hold, even for equal numbers.
    const struct {
        const char* sign;
        double value;
        double observed;
        bool holds;
    } cases[] = {
        {"<=", 5, 5, true}, {"<", 5, 5, false}, {">=", 500, 500, true}, {">", 5, 6, true},  {"<>", 5, 5, false},
        {"<>", 5, 4, true}, {"=", 5, 5, true},  {"", 5, 5, false},      {"x", 5, 5, false},
    };
    for (const auto& [sign, value, observed, holds] : cases) {
        EXPECT_EQ(FTUELogicBase::Comparison(sign, value, observed), holds) << sign << " " << observed;
    }
}

TEST_F(FtueTest, ParametersReadAsTheirTypesOrTheDefault) {
    Start({R"({"steps": [{"id": 1, "nodes": [{"id": 1, "trigger": "GameStat", "params": {
        "Flag": "true", "Yes": "True", "Half": "1,5", "Point": "1.5", "Count": "7", "Bad": "seven",
        "Timer": "building_upgrade", "NoTimer": "sailing", "Empty": "", "Absent": null}}],
        "links": [{"from": 1, "to": 0}]}]})"});
    const auto step = Tutorial().GetNode("A*1").As<FTUEStep>();
    Probe probe(Tutorial(), *step->NodeById(1));

    // The text is compared with its case: "true" reads as false although the default is true,
    // while "True" reads as true. The default steps in for empty text.
    EXPECT_FALSE(probe.GetBooleanParameter("Flag", true));
    EXPECT_TRUE(probe.GetBooleanParameter("Yes", false));
    EXPECT_TRUE(probe.GetBooleanParameter("Empty", true));
    EXPECT_FLOAT_EQ(probe.GetFloatParameter("Half", 0), 1.5F);
    EXPECT_FLOAT_EQ(probe.GetFloatParameter("Point", 0), 1.5F);
    EXPECT_EQ(probe.GetIntParameter("Count", 0), 7);
    EXPECT_EQ(probe.GetIntParameter("Absent", 3), 3);
    EXPECT_EQ(probe.GetIntParameter("Missing", 4), 4);
    // Text that is no number gives the default, as a missing parameter does, but also leaves a
    // warning.
    EXPECT_EQ(probe.GetIntParameter("Bad", 9), 9);
    EXPECT_THAT(test::Logged(base::LogType::Warning), Contains(HasSubstr("\"seven\" of Bad is no whole number")));
    EXPECT_EQ(probe.GetEnumParameter<TimerType>("Timer"), TimerType::building_upgrade);
    EXPECT_EQ(probe.GetEnumParameter<TimerType>("NoTimer"), TimerType::NONE);
    EXPECT_EQ(probe.GetEnumParameter<TimerType>("Missing"), TimerType::NONE);
    // Empty text and null both count as not set.
    EXPECT_FALSE(probe.HasParameter("Empty"));
    EXPECT_FALSE(probe.HasParameter("Absent"));
    // Names keep their case, so "flag" misses "Flag" and reads as empty text.
    EXPECT_EQ(probe.GetParameter("flag"), "");
}

}  // namespace
}  // namespace tidecrown
