/*
 * Ships resources from a player's trading post to an ally. SendResource checks the cargo, takes it
 * from the sender, works out what remains after freight and starts a timed leg that carries both
 * amounts. Deliver runs when that leg ends, credits the remainder to the ally and starts the
 * voyage home.
 */
#include <cmath>

#include "rules/economy/stats.h"
#include "rules/economy/wallet.h"
#include "rules/sea/map.h"
#include "rules/sea/marches.h"
#include "world/terrain.h"

/// Resources that a trading post ships to an ally. The harbour keeps its freight, and the ship sails back empty.
namespace sandbox {
namespace {

constexpr const char* MARKETPLACE = "BLDMARKETPLACE";
// A distance of 12 makes a voyage of 120 seconds.
constexpr double SECONDS_PER_TILE = 10;  // an unarmed ship's pace

/// The freight that the harbour keeps of a cargo, rounded up, in the client's single precision.
int Freight(const Amounts& cargo, double rate) {
    double total = 0;
    for (const auto& [resource, amount] : cargo) {
        total += amount;
    }
    // A cargo of 1001 at a rate of 0.25 gives 250.25 and costs 251. Without the casts the product
    // would be made in double, and a result close to a whole number could round up differently.
    return static_cast<int>(std::ceil(static_cast<float>(total) * static_cast<float>(rate)));
}

/// The cargo less its freight, which is taken from the resources in their order.
Amounts Delivered(Amounts cargo, double freight) {
    for (auto& [resource, amount] : cargo) {
        // The minimum keeps an amount from falling below zero and carries the rest of the freight
        // to the next resource: amounts of 100 and 500 with a freight of 150 become 0 and 450.
        const double taken = std::min(amount, freight);
        amount -= taken;
        freight -= taken;
    }
    return cargo;
}

Json SendResource(const Call& call) {
    Player& sender = call.player;
    const auto found = call.realm.world.players.find(call.Text("dst_user_id"));
    Require(found != call.realm.world.players.end(), "No such player");
    Player& recipient = found->second;
    Require(&recipient != &sender && AreAllies(sender, recipient), "Resources go only to the members of your alliance");
    const Stats stats(call.realm, sender);
    Require(BuildingLevelOf(sender, MARKETPLACE) > 0, "You have no trading post");

    Amounts cargo;
    double total = 0;
    for (const auto& [resource, amount] : call.body.at("resources").items()) {
        // Only the first four entries of RESOURCES may be shipped, so the order of that list
        // matters here.
        Require(std::ranges::find(std::span(RESOURCES).first(4), resource) != std::span(RESOURCES).first(4).end(),
                "That cannot be shipped");
        Require(amount.get<double>() > 0, "Not an amount");
        cargo[resource] = amount.get<double>();
        total += cargo[resource];
    }
    Require(total > 0, "Nothing to ship");
    Require(total <= stats.OfBuildings("RESOURCECAPACITY", MARKETPLACE), "The trading post cannot carry that much");
    RequireFreeSlot(call);
    Pay(sender, cargo);

    const std::string army = call.realm.NewId("a");
    // The ship is an army without troops. Its id links the leg to this entry, and Deliver uses it
    // to send the ship home.
    sender.troops.marching[army] = {};
    // The sender has paid the full cargo; the ally's share is fixed now, so a change of the tax
    // rate during the voyage does not alter it.
    const Amounts delivered = Delivered(cargo, Freight(cargo, stats.OfBuildings("MARKETTAX", MARKETPLACE)));
    Timer& leg = StartLeg(call.realm, sender,
                          {"march:resource",
                           army,
                           sender.tile,
                           recipient.tile,
                           Intent::Resources,
                           {{"dst_user_id", recipient.id}, {"resources", cargo}, {"delivered", delivered}},
                           SECONDS_PER_TILE * Distance(sender.tile, recipient.tile)});
    call.realm.PushToAll(call.realm.TimerEvent(leg), &sender);
    Json answer = Receipt(sender, cargo);
    answer["task"] = call.realm.Describe(leg);
    return answer;
}

void Deliver(Realm& realm, Player& owner, const Timer& leg) {
    // The recipient is whoever owns the destination tile on arrival, not the player named when the
    // ship left. Without an allied owner there, nothing is credited, but the ship still sails
    // home.
    if (Player* recipient = OwnerAt(realm, leg.kwargs.at("dest_tile_id")); recipient && AreAllies(owner, *recipient)) {
        CatchUp(realm, *recipient);
        Add(recipient->resources, leg.kwargs.at("delivered").get<Amounts>());
    }
    SailHome(realm, owner, leg.kwargs.at("army_id"), leg.kwargs.at("dest_tile_id"), leg.name);
}

}  // namespace

Rules ShipmentRules() {
    return {
        .endpoints = {{"/marches/send_resource", SendResource}},
        .finishers = {{"march:resource", Deliver}},
    };
}

}  // namespace sandbox
