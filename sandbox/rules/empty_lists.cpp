#include "rules/rules.h"

namespace sandbox {

/// The login asks for all of these. The sandbox has no rules that would put anything in them.
Rules EmptyListRules() {
    return {.endpoints = {
                {"/cargo_quests/get_cargo_quests",
                 [](const Call&) -> Json {
                     return {{"normal_cargo_quests", Json::object()}, {"alliance_cargo_quests", Json::object()}};
                 }},
            }};
}

}  // namespace sandbox
