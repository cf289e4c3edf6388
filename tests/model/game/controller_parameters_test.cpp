/*
 * Checks the parameter bag that is filled by chained AddParameter calls and read back by name and
 * type. Plain values are kept apart by kind, while objects are read through GetObject, which
 * accepts the stored class or a base of it. The last test reads handles that another source file
 * stored without knowing the class's definition.
 */
#include "model/game/controller_parameters.h"

#include "model/game/declared_only.h"
#include "support/test_support.h"

namespace tidecrown {
namespace declared_only {

// These two sit in a named namespace, not the unnamed one below, because declared_only.cpp must
// refer to the very same Lighthouse.
struct Landmark : base::Object {};
struct Lighthouse : Landmark {};

}  // namespace declared_only

namespace {

struct Ship : base::Object {};
struct Trireme : Ship {};

TEST(ControllerParameters, EachKindHasItsOwnNames) {
    const ParametersRef bag = ControllerParameters::Empty()->AddParameter("n", 1)->AddParameter("n", "one");
    // Adding under a name already taken for that kind throws and keeps the old value, so "n" still
    // reads 1. Replacing takes OverwriteParameter.
    EXPECT_THROW(bag->AddParameter("n", 2), std::invalid_argument);
    EXPECT_EQ(bag->GetInteger("n"), 1);
    EXPECT_EQ(bag->OverwriteParameter("n", "two")->GetString("n"), "two");
    EXPECT_THROW((void)bag->GetBool("n"), std::out_of_range);
    EXPECT_FALSE(ControllerParameters::Empty()->HasInteger("n"));
}

TEST(ControllerParameters, ObjectsAreReadAsTheirOwnTypeOrABaseClass) {
    const auto ship = base::Make<Trireme>();
    int calls = 0;
    const ParametersRef bag = ControllerParameters::Empty()
                                  ->AddParameter("ship", ship)
                                  ->AddParameter("done", [&calls] { ++calls; })
                                  ->AddParameter("ids", std::vector{1, 2})
                                  ->AddParameter("nothing", base::Action<>());
    EXPECT_EQ(bag->GetObject<Ship>("ship"), ship);
    EXPECT_EQ(bag->GetObject<std::vector<int>>("ids"), (std::vector{1, 2}));
    bag->GetObject<base::Action<>>("done")();
    EXPECT_EQ(calls, 1);

    // An empty action reads as null for an unrelated class, just like a missing name. A stored
    // object of the wrong type throws instead, as "ids" shows.
    EXPECT_FALSE(bag->GetObject<Ship>("nothing"));
    EXPECT_FALSE(bag->GetObject<Ship>("missing"));
    EXPECT_THROW((void)bag->GetObject<Ship>("ids"), std::invalid_argument);
    EXPECT_THROW((void)bag->GetObject<ControllerParameters>("ship"), std::invalid_argument);
}

// A file that stores a handle without its class's definition keeps it as the object all the same, so that it reads
// back as its class and its bases here, however the program was linked.
TEST(ControllerParameters, AHandleStoredWhereItsClassIsOnlyDeclaredReadsAsThatClass) {
    const auto lighthouse = base::Make<declared_only::Lighthouse>();
    const ParametersRef bag = declared_only::BagWithLighthouse(lighthouse);
    // The weak handle can still be read because the local variable keeps the lighthouse alive.
    for (const char* name : {"Lighthouse", "Watched"}) {
        EXPECT_EQ(bag->GetObject<declared_only::Lighthouse>(name), lighthouse) << name;
        EXPECT_EQ(bag->GetObject<declared_only::Landmark>(name), lighthouse) << name;
    }
}

}  // namespace
}  // namespace tidecrown
