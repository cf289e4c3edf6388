/*
 * Lets alliance members shorten one another's running jobs. Request marks a timer by putting a
 * helper list and a limit among its secrets, and that mark is the whole state of a request.
 * OpenRequests collects the marked jobs for List to show and for Offer to shorten, with Reward
 * paying the helper, and Withdraw tells the alliance when a marked timer goes. Nothing here takes
 * the mark off again, so a job can be put up for help once.
 */
#include "rules/economy/stats.h"
#include "rules/economy/wallet.h"
#include "rules/social/alliances.h"

/// A job for which help was asked keeps its "helpers" and its "most_helpers" among its secrets.
namespace sandbox {
namespace {

constexpr double DAY = 24 * 60 * 60;

// Works on a copy of the job's arguments, so the extra fields go out without being stored in the
// timer. A heal's counts by unit are replaced by their sum: 3 of one and 4 of another go out as 7.
Json JobDetails(const Timer& job) {
    Json details = job.kwargs;
    if (job.Kind() == "research_research") {
        details["current_research_level"] = job.kwargs.at("level");
    } else if (job.Kind() == "troops_heal") {
        details["troops_to_heal"] = Total(job.kwargs.at("troops_to_heal"));
    }
    return details;
}

bool HasHelped(const Player& player, const Timer& job) {
    // Throws if help was never asked for, so the caller must check for "helpers" first, as
    // OpenRequests does.
    const std::vector<std::string> helpers = job.secret.at("helpers");
    return std::ranges::count(helpers, player.id) > 0;
}

/// The alliance's jobs that wait for help, less those that the caller has helped.
std::vector<Timer*> OpenRequests(const Call& call) {
    std::vector<Timer*> jobs;
    for (const Player* member : MembersOf(call.realm, call.player.alliance_id)) {
        std::ranges::copy_if(call.realm.TimersOf(*member), std::back_inserter(jobs), [&](const Timer* job) {
            return job->secret.contains("helpers") && !HasHelped(call.player, *job);
        });
    }
    return jobs;
}

Json Request(const Call& call) {
    RequirePermission(call, "HELP");
    Timer& job = call.realm.TimerOf(call.player, call.Text("task_id"));
    Require(job.secret.contains("cost") && !job.secret.contains("helpers"), "No help can be asked for that");
    const int most = static_cast<int>(Stats(call.realm, call.player).OfBuildings("ALLIANCEHELP"));
    // The limit is fixed when help is asked for: buildings that change later do not alter it for
    // this job.
    job.secret.update({{"helpers", Json::array()}, {"most_helpers", most}});

    PushToMembers(call.realm, call.player.alliance_id,
                  call.realm.Update("ALLIANCE_HELP_REQUEST", {{"user_id", call.player.id},
                                                              {"timer_id", job.id},
                                                              {"type", job.Kind()},
                                                              {"max_help_num", most},
                                                              {"task_kwargs", JobDetails(job)}}));
    return Json::object();
}

Json List(const Call& call) {
    Json requests = Json::array();
    for (const Timer* job : OpenRequests(call)) {
        requests.push_back({{"user_id", job->owner},
                            {"task_id", job->id},
                            {"task_name", job->name},
                            {"task_type", job->Kind()},
                            {"help_count", job->secret.at("helpers").size()},
                            {"max_help_num", job->secret.at("most_helpers")},
                            {"task_kwargs", JobDetails(*job)}});
    }
    return requests;
}

/// Nothing once the day's helps are used up.
Json Reward(Realm& realm, Player& helper) {
    const Json& settings = realm.design.Row("alliances", "general_settings");
    // The exchange stores the new time and yields the old one, and whole days are compared, not 24
    // hours passed. A last help at second 86390 and one at 86410 fall on days 0 and 1, so the
    // count restarts.
    if (std::floor(std::exchange(helper.last_help, realm.Now()) / DAY) != std::floor(realm.Now() / DAY)) {
        helper.helps_today = 0;
    }
    if (helper.helps_today >= settings.at("help_give_day_cap")) {
        return Json::object();
    }
    ++helper.helps_today;
    const Json loots = {{"Resources", settings.at("help_give_reward")}};
    Grant(realm, helper, loots);
    return loots;
}

/// Each help takes a minute or a hundredth off the job, whichever is more.
Json Offer(const Call& call) {
    RequirePermission(call, "HELP");
    const std::set<std::string> chosen = call.body.at("task_ids");
    Json rewards = Json::object();
    Json helped = Json::object();
    for (Timer* job : OpenRequests(call)) {
        // The caller's own jobs are among the open ones and must be skipped here. Ids that match
        // no open job are ignored without an error.
        if (!chosen.contains(job->id) || job->owner == call.player.id ||
            job->secret["helpers"].size() >= job->secret["most_helpers"]) {
            continue;
        }
        job->secret["helpers"].push_back(call.player.id);
        // A job with 36000 seconds between creation and end loses 360, and the next help takes a
        // hundredth of the remaining 35640. One of 1000 seconds loses 60, as a hundredth is only
        // 10. The end never moves before the present.
        job->eta = std::max(call.realm.Now(), job->eta - std::max(60.0, (job->eta - job->created_at) / 100));
        // Past the daily cap the job is still shortened, and its entry here is an empty object.
        rewards[job->id] = Reward(call.realm, call.player);
        helped[job->id] = {{"helped_id", job->owner},
                           {"type", job->Kind()},
                           {"new_eta", job->eta},
                           {"total_helper_no", job->secret["helpers"].size()},
                           {"task_kwargs", JobDetails(*job)}};
    }
    if (!helped.empty()) {
        PushToMembers(call.realm, call.player.alliance_id,
                      call.realm.Update("ALLIANCE_HELP_SENT", {{"helper_id", call.player.id}, {"task_dict", helped}}));
    }
    return rewards;
}

// Runs as the onTimerGone hook. A timer without the mark was never announced, so it is dropped
// silently.
void Withdraw(Realm& realm, const Timer& job) {
    if (job.secret.contains("helpers")) {
        PushToMembers(realm, realm.PlayerById(job.owner).alliance_id,
                      realm.Update("ALLIANCE_HELP_CANCELED", {{"user_id", job.owner}, {"task_ids", {job.id}}}));
    }
}

}  // namespace

Rules HelpRules() {
    return {
        .endpoints = {{"/clans/get_help_requests", List},
                      {"/clans/offer_help", Offer},
                      {"/clans/request_help", Request}},
        .onTimerGone = Withdraw,
    };
}

}  // namespace sandbox
