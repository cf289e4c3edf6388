/*
 * Raises a player's research by one level, either through a timer or at once against payment. Both
 * paths price the next level with the same Stats. The timed path stores the level held at the
 * start in the job, and FinishJob later writes that level plus one: a job started at level 3 ends
 * at 4. The instant path pays and writes the level itself.
 */
#include "rules/economy/stats.h"
#include "rules/economy/wallet.h"
#include "rules/rules.h"

namespace sandbox {
namespace {

Json Research(const Call& call) {
    const Design& design = call.realm.design;
    Player& player = call.player;
    const std::string code = call.Text("research_type");
    // A research the player has never done counts as level 0, so the first one is priced from the
    // row of level 1.
    const int level = player.researches.contains(code) ? player.researches.at(code) : 0;
    const Json& next = design.ResearchLevel(code, level + 1);
    RequireLevels(player, next.at("extradata"));

    const Stats stats(call.realm, player);
    const Situation tree = {design.Row("researches", code).at("category").get<std::string>()};
    const Amounts cost = stats.Costs("_resources_requirements", next.at("resource_requirements"), tree);
    const double seconds = std::trunc(stats.Value("_research_time", next.at("research_time"), tree));

    if (!call.Flag("instant")) {
        RequireNoJob(call.realm, player, "research");
        return StartJob(call.realm, player, "research_research:task", cost, seconds,
                        {{"research_code", code},
                         {"level", level},
                         {"modifier_differences", ModifierDifferences(design.ResearchLevel(code, level), next)}});
    }

    // Another research may be running, but not this one: its job would later write the same level
    // again, and what it cost would buy nothing.
    for (const Timer* job : call.realm.TimersOf(player, "research_research")) {
        Require(job->kwargs.at("research_code") != code, "That research is under way");
    }
    const Amounts price = InstantCost(call.realm, player, cost, seconds);
    Pay(player, price);
    // The level must be stored before UpdatedModifiers, which builds fresh Stats from the player.
    player.researches[code] = level + 1;

    Json answer = Receipt(player, price);
    answer.update(UpdatedModifiers(call.realm, player));
    answer.update({{"research_code", code}, {"level", level + 1}});
    return answer;
}

Json Cancel(const Call& call) {
    return CancelJob(call.realm, call.player, call.Text("task_id"), "research");
}

void FinishJob(Realm&, Player& player, const Timer& job) {
    player.researches[job.kwargs.at("research_code")] = job.kwargs.at("level").get<int>() + 1;
}

}  // namespace

Rules ResearchRules() {
    return {
        .endpoints =
            {
                {"/research/cancel", Cancel},
                {"/research/get_researches",
                 [](const Call& call) -> Json { return {{"researches", call.player.researches}}; }},
                {"/research/research", Research},
            },
        .finishers = {{"research_research", FinishJob}},
    };
}

}  // namespace sandbox
