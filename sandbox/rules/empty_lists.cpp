#include "rules/rules.h"

namespace sandbox {
namespace {

Json None() {
    return Json::array();
}

}  // namespace

/// The login asks for all of these. The sandbox has no rules that would put anything in them.
Rules EmptyListRules() {
    return {.endpoints = {
                {"/cargo_quests/get_cargo_quests",
                 [](const Call&) -> Json {
                     return {{"normal_cargo_quests", Json::object()}, {"alliance_cargo_quests", Json::object()}};
                 }},
                {"/gifts/all", [](const Call&) -> Json { return {{"gifts", None()}}; }},
                {"/quest/events", [](const Call&) -> Json { return {{"events", None()}}; }},
                {"/quest/events/launches", [](const Call&) -> Json { return {{"launches", None()}}; }},
                {"/quest/get_completed_quests", [](const Call&) -> Json { return {{"quests", Json::object()}}; }},
                {"/quest/get_events_progress", [](const Call&) -> Json { return {{"progression", None()}}; }},
            }};
}

}  // namespace sandbox
