/*
 * Drives small game services through their public calls and checks what callers and listeners
 * observe. Coroutines, restart items and log messages go through process-wide instances, while
 * texts are looked up in whichever localization manager was last put to use. The progress test
 * needs only a local object.
 */
#include <thread>

#include "base/globals.h"
#include "model/game/coroutine_manager.h"
#include "model/game/custom_log_handler.h"
#include "model/game/flow_state.h"
#include "model/game/restart_manager.h"
#include "model/text/lm.h"
#include "model/text/localization_manager.h"
#include "support/test_support.h"

namespace tidecrown {
namespace {

using base::LogType;
using testing::ElementsAre;

base::Task CountFrames(int* frames) {
    while (true) {
        co_await base::NextFrame();
        ++*frames;
    }
}

TEST(CoroutineManager, OnlyPersistentTasksOutliveAStop) {
    int ordinary = 0;
    int persistent = 0;
    int stops = 0;
    CoroutineManager& tasks = CoroutineManager::Instance();
    tasks.OnAllRoutinesStopped.Add([&] { ++stops; });
    tasks.StartCoroutine(CountFrames(&ordinary));
    tasks.StartPersistantCoroutine(CountFrames(&persistent));
    test::RunFrames(1);
    tasks.StopAllCoroutines();
    // Both tasks counted the first frame; only the persistent one sees these two, hence 1 and 3.
    test::RunFrames(2);
    EXPECT_EQ(std::tuple(ordinary, persistent, stops), std::tuple(1, 3, 1));
}

// Registers itself on construction and tells the manager, through removeOnClear, whether to drop
// it after a clear.
struct Cache : IClearable {
    explicit Cache(bool leavesList) : leaves(leavesList) { RestartManager::Instance().Add(this); }
    void Clear(bool& removeOnClear) override {
        ++clears;
        removeOnClear = leaves;
    }

    bool leaves;
    int clears = 0;
};

TEST(RestartManager, ClearsEachLivingItemOnceAndKeepsThoseThatStay) {
    Cache leaving(true);
    Cache staying(false);
    // This item is destroyed before the reset, which must not reach it any more.
    std::make_unique<Cache>(false).reset();
    // Adding an item twice must not clear it twice: two resets give 2, not 4.
    RestartManager::Instance().Add(&staying);
    RestartManager::Instance().Reset();
    RestartManager::Instance().Reset();
    EXPECT_EQ(leaving.clears, 1);
    EXPECT_EQ(staying.clears, 2);
}

TEST(CustomLogHandler, PassesOnEachMessageOfTheMainThreadOnce) {
    test::ExpectLoggedError("thrown");
    test::ExpectLoggedError("elsewhere");
    std::vector<LogType> heard;
    CustomLogHandler::Hook();
    CustomLogHandler::Instance().LogMessageReceived.Add([&](auto&, auto&, LogType type) { heard.push_back(type); });

    base::Log::Warning("careful");
    base::Log::Exception(std::runtime_error("thrown"));
    // Messages from this thread must not reach the listener; the join makes sure they were logged
    // before the check.
    std::jthread([] {
        base::Log::Error("elsewhere");
        base::Log::Exception(std::runtime_error("elsewhere"));
    }).join();
    EXPECT_THAT(heard, ElementsAre(LogType::Warning, LogType::Exception));
}

TEST(Localization, ReadsRecordsAndFillsPlaceholdersInOrder) {
    EXPECT_EQ(LM::_("Hi {n}", {{"{n}", 3}}), "Hi 3");

    const auto texts = base::Make<LocalizationManager>();
    texts->Use();
    // "[E]" closes a record and "|" parts key from text. Keys lose blanks and dots, so "B. c" is
    // stored as "Bc", and the later "A" replaces the earlier one.
    texts->AddRecords(
        "A|old[E]\n A |{x} and {x}, {y}, {z}|dropped[E]NO_TEXT[E]|no key[E]B. c|two\nlines [E]LAST|unfinished");
    // Values are filled in one after the other: {x} first turns into {y}, and then all three {y}
    // become 1.5. {z} has no value and stays.
    EXPECT_EQ(LM::_("A", {{"{x}", "{y}"}, {"{y}", 1.5}}), "1.5 and 1.5, 1.5, {z}");
    EXPECT_EQ(LM::_("Bc"), "two\nlines ");
    for (const char* unknown : {"B. c", "NO_TEXT", "LAST", ""}) {
        EXPECT_EQ(LM::_(unknown), unknown);
    }
}

TEST(FlowState, TheBarIsTruncatedInSinglePrecision) {
    FlowState state;
    state.GlobalProgressMin = 0.5F;
    state.GlobalProgressMax = 0.53F;
    // 0.53F is stored slightly below 0.53, so truncating its hundredfold gives 52 instead of 53.
    EXPECT_EQ(state.GlobalProgress(), 52);
}

}  // namespace
}  // namespace tidecrown
