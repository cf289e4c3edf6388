#include <thread>

#include "app/states/device_setup.h"
#include "base/globals.h"
#include "engine/loop/loop.h"
#include "engine/loop/screen.h"
#include "engine/scene/single_behaviour.h"
#include "model/game/coroutine_manager.h"
#include "model/game/custom_log_handler.h"
#include "model/game/restart_manager.h"
#include "model/text/lm.h"
#include "model/text/localization_manager.h"
#include "support/test_support.h"
#include "view/content/localization_loader.h"
#include "view/visuals/render_info.h"

namespace tidecrown {
namespace {

using base::LogType;
using engine::Node;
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
    test::RunFrames(2);
    EXPECT_EQ(std::tuple(ordinary, persistent, stops), std::tuple(1, 3, 1));
}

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
    std::make_unique<Cache>(false).reset();
    RestartManager::Instance().Add(&staying);
    RestartManager::Instance().Reset();
    RestartManager::Instance().Reset();
    EXPECT_EQ(leaving.clears, 1);
    EXPECT_EQ(staying.clears, 2);
}

class Lighthouse final : public engine::Singleton<Lighthouse> {};

TEST(Singletons, ASecondCopyDestroysItsNode) {
    engine::Loop loop;
    EXPECT_FALSE(Lighthouse::Instance());
    const auto first = Node::Create()->Add<Lighthouse>();
    EXPECT_TRUE(Node::Create()->Add<Lighthouse>()->GetNode().IsDestroyed());
    EXPECT_TRUE(Lighthouse::Instance() == first);
    first->GetNode().Destroy();
    EXPECT_FALSE(Lighthouse::Instance());

    const auto texts = Node::Create()->Add<LocalizationLoader>();
    EXPECT_TRUE(Node::Create()->Add<LocalizationLoader>()->GetNode().IsDestroyed());
    EXPECT_EQ(&LocalizationManager::Instance(), &texts->Texts());
    texts->GetNode().Destroy();
    EXPECT_FALSE(LocalizationManager::HasInstance());
}

TEST(CustomLogHandler, PassesOnEachMessageOfTheMainThreadOnce) {
    test::ExpectLoggedError("thrown");
    test::ExpectLoggedError("elsewhere");
    std::vector<LogType> heard;
    CustomLogHandler::Hook();
    CustomLogHandler::Instance().LogMessageReceived.Add([&](auto&, auto&, LogType type) { heard.push_back(type); });

    base::Log::Warning("careful");
    base::Log::Exception(std::runtime_error("thrown"));
    std::jthread([] {
        base::Log::Error("elsewhere");
        base::Log::Exception(std::runtime_error("elsewhere"));
    }).join();
    EXPECT_THAT(heard, ElementsAre(LogType::Warning, LogType::Exception));
}

TEST(Localization, ReadsRecordsAndFillsPlaceholdersInOrder) {
    engine::Loop loop;
    EXPECT_EQ(LM::_("Hi {n}", {{"{n}", 3}}), "Hi 3");

    const auto texts = base::Make<LocalizationManager>();
    texts->Use();
    texts->AddRecords(
        "A|old[E]\n A |{x} and {x}, {y}, {z}|dropped[E]NO_TEXT[E]|no key[E]B. c|two\nlines [E]LAST|unfinished");
    EXPECT_EQ(LM::_("A", {{"{x}", "{y}"}, {"{y}", 1.5}}), "1.5 and 1.5, 1.5, {z}");
    EXPECT_EQ(LM::_("Bc"), "two\nlines ");
    for (const char* unknown : {"B. c", "NO_TEXT", "LAST", ""}) {
        EXPECT_EQ(LM::_(unknown), unknown);
    }
}

TEST(DeviceSetup, ChoosesQualityByMemoryAndSpeed) {
    const struct {
        int memory, frequency, refreshRate;
        RenderQuality quality;
        engine::IVec2 screen;
    } rows[] = {
        {1199, 3000, 60, {0, 100, 0}, {600, 1334}},   {4000, 1499, 60, {0, 100, 0}, {600, 1334}},
        {1200, 1500, 60, {3, 400, 0}, {864, 1920}},   {1999, 3000, 60, {3, 400, 0}, {864, 1920}},
        {2000, 2000, 120, {5, 600, 4}, {1080, 2400}}, {2000, 2000, 90, {5, 600, 0}, {1080, 2400}},
    };
    for (const auto& row : rows) {
        engine::Loop loop({.size = engine::IVec2(1080, 2400)});
        DeviceSetup::ChooseQuality(row.memory, row.frequency, row.refreshRate);
        EXPECT_EQ(RenderInfo::Quality(), row.quality) << row.memory << " MB, " << row.frequency << " MHz";
        EXPECT_EQ(engine::Screen::Size(), row.screen);
        EXPECT_EQ(engine::Loop::TargetFrameRate(), 30);
    }
}

TEST(FlowState, TheBarIsTruncatedInSinglePrecision) {
    FlowState state;
    state.GlobalProgressMin = 0.5F;
    state.GlobalProgressMax = 0.53F;
    EXPECT_EQ(state.GlobalProgress(), 52);
}

}  // namespace
}  // namespace tidecrown
