#include "engine/render/drawing_thread.h"

#include <future>
#include <latch>

#include <gmock/gmock.h>

#include "support/test_support.h"

namespace engine {
namespace {

using Step = DrawingThread::ContextStep;

/// Which thread each step of the context came on.
struct ContextSteps {
    std::mutex mutex;
    std::vector<std::pair<Step, std::thread::id>> steps;

    DrawingThread::Context Follow() {
        return [this](Step step) {
            const std::scoped_lock lock(mutex);
            steps.emplace_back(step, std::this_thread::get_id());
        };
    }
};

TEST(DrawingThread, RunsTheCallsInOrderOnItsOwnThreadWhichHoldsTheContextMeanwhile) {
    ContextSteps context;
    std::vector<int> ran;
    std::thread::id drawing;
    {
        DrawingThread thread(context.Follow());
        for (int call = 0; call < 3; ++call) {
            thread.Record([&, call] {
                ran.push_back(call);
                drawing = std::this_thread::get_id();
            });
        }
        thread.Record([&](DriverNames& names) { ran.push_back(static_cast<int>(names[7])); });
        thread.Finish();
        EXPECT_THAT(ran, testing::ElementsAre(0, 1, 2, 0));
    }
    EXPECT_NE(drawing, std::this_thread::get_id());
    const std::vector<std::pair<Step, std::thread::id>> expected = {
        {Step::Leave, std::this_thread::get_id()}, {Step::Take, drawing}, {Step::End, drawing}};
    EXPECT_EQ(context.steps, expected);
}

TEST(DrawingThread, KeepsOneRecordInFlightAndWhatItReadsUntilItHasRun) {
    DrawingThread thread([](Step) {});
    std::latch go(1);
    std::vector<int> copied;
    std::atomic<bool> released = false;
    std::vector<int> numbers = {1, 2, 3};
    thread.Record([&go, &copied, &released, kept = thread.Copy(numbers)] {
        go.wait();
        EXPECT_FALSE(released);
        copied.assign(kept.begin(), kept.end());
    });
    thread.WhenDrawn([&] { released = true; });
    numbers = {9, 9, 9};
    thread.Submit();  // in flight until `go`
    EXPECT_FALSE(released);

    std::atomic<bool> handedOver = false;
    thread.Record([] {});
    std::thread next([&] {
        thread.Submit();  // waits for the first
        handedOver = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(handedOver);
    go.count_down();
    next.join();
    EXPECT_TRUE(handedOver);
    thread.Finish();
    EXPECT_TRUE(released);
    EXPECT_THAT(copied, testing::ElementsAre(1, 2, 3));
}

TEST(DrawingThread, AFrameIsDoneOnceDrawnWhileWhatItsCallsHeldIsLetGoOfAndRecordingGoesOnInTheOtherRecord) {
    DrawingThread thread([](Step) {});
    // Held by a call, as a decoded picture is; it goes only once the test has seen the frame done, or after a while.
    struct Held {
        std::shared_future<void> seenDone;
        std::atomic<bool>* goneBeforeDone;
        ~Held() { *goneBeforeDone = seenDone.wait_for(std::chrono::seconds(5)) != std::future_status::ready; }
    };
    std::promise<void> seenDone;
    std::atomic<bool> goneBeforeDone = false;
    {
        const auto held = std::make_shared<Held>(seenDone.get_future().share(), &goneBeforeDone);
        thread.Record([held] {});
    }
    std::atomic<bool> released = false;
    thread.WhenDrawn([&] { released = true; });
    thread.Finish();  // drawn and shown, though what the call held is still going
    EXPECT_FALSE(released) << "released before what the calls held had gone";

    // The next frame goes into the other record, and is handed over only once that one is let go of.
    std::atomic<bool> ran = false;
    thread.Record([&] { ran = true; });
    std::atomic<bool> handedOver = false;
    std::thread next([&] {
        thread.Submit();
        handedOver = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(handedOver);
    seenDone.set_value();
    next.join();
    thread.Finish();
    EXPECT_FALSE(goneBeforeDone);
    EXPECT_TRUE(ran);
    EXPECT_TRUE(released);
    EXPECT_EQ(thread.TakeCpuTimes().size(), 2U);
}

TEST(DrawingThread, WhatWorkRunAheadHeldIsLetGoOfOnlyOnceTheFrameHandedOverMeanwhileIsDrawn) {
    DrawingThread thread([](Step) {});
    std::atomic<bool> frameDrawn = false;
    // Held by a call run ahead, as a picture copied into its room is.
    struct Held {
        std::atomic<bool>* frameDrawn;
        std::atomic<bool>* goneBeforeTheFrame;
        ~Held() { *goneBeforeTheFrame = !*frameDrawn; }
    };
    std::atomic<bool> goneBeforeTheFrame = false;
    std::latch go(1);
    {
        const auto held = std::make_shared<Held>(&frameDrawn, &goneBeforeTheFrame);
        thread.RecordAhead([&go, held] { go.wait(); });
    }
    thread.Record([&] { frameDrawn = true; });
    thread.Submit();  // handed over while the work ahead still runs
    go.count_down();
    thread.Finish();
    EXPECT_TRUE(frameDrawn);
    EXPECT_FALSE(goneBeforeTheFrame);

    // Nor does it wait for a frame when there is none: the thread lets go of it once it has nothing else to run.
    std::promise<void> gone;
    {
        struct Told {
            std::promise<void>* gone;
            ~Told() { gone->set_value(); }
        };
        thread.RecordAhead([told = std::make_shared<Told>(&gone)] {});
    }
    EXPECT_EQ(gone.get_future().wait_for(std::chrono::seconds(5)), std::future_status::ready);
}

TEST(DrawingThread, AFreedNameIsGivenAgainAndACallThatThrowsIsLoggedWithoutStoppingTheRest) {
    DrawingThread thread([](Step) {});
    const std::uint32_t first = thread.NewName();
    const std::uint32_t second = thread.NewName();
    EXPECT_NE(first, 0U);
    EXPECT_NE(first, second);
    thread.FreeName(first);
    EXPECT_EQ(thread.NewName(), first);

    test::ExpectLoggedError("the driver said no");
    bool after = false;
    thread.Record([] { throw std::runtime_error("the driver said no"); });
    thread.Record([&] { after = true; });
    thread.Finish();
    EXPECT_TRUE(after);
    EXPECT_EQ(thread.TakeCpuTimes().size(), 1U);
}

TEST(CallRecord, KeepsABlockWhileTheRecordsFillItAndLetsOneGoThatTheyFillLittleOf) {
    CallRecord record;
    const std::vector<std::byte> large(size_t(1536) << 10);
    const std::vector<std::byte> small(size_t(100) << 10);
    const std::byte* first = record.Copy(large).data();
    for (int clear = 0; clear < 40; ++clear) {
        record.Clear();
        EXPECT_EQ(record.Copy(large).data(), first) << "a block that the records fill was made again";
    }
    record.Clear();
    EXPECT_EQ(record.BlockBytes(), size_t(2) << 20);

    // The pixels of one large picture, then frames of smaller corners: the large block goes about a second later.
    for (int clear = 0; clear < 40; ++clear) {
        static_cast<void>(record.Copy(small));
        record.Clear();
    }
    EXPECT_EQ(record.BlockBytes(), size_t(128) << 10);
}

}  // namespace
}  // namespace engine
