/*
 * Checks how long objects, event listeners and tasks live, and in which frame things happen.
 * Probes and small tasks append to a shared trace, and each test compares that trace with an exact
 * sequence, so the order of calls, wake-ups and destruction is what is verified. Frames advance
 * when a test runs or steps them, which makes the frame numbers in the trace predictable.
 */
#include <atomic>
#include <thread>

#include "base/clock.h"
#include "base/event.h"
#include "base/frame_queue.h"
#include "base/task.h"
#include "base/wake.h"
#include "support/test_support.h"

namespace base {
namespace {

using testing::ElementsAre;
using Trace = std::vector<std::string>;

// Records in the trace when it is called and when it is freed. It keeps a plain pointer, so the
// trace is declared before the probes and outlives them.
struct Probe : Object {
    Probe(Trace* trace, std::string name) : trace(trace), name(std::move(name)) {}
    ~Probe() override { trace->push_back("~" + name); }

    // The reaction runs before the trace is written. If it drops the last handle to this probe,
    // the second line still uses the members, so the caller has to keep the probe alive until this
    // returns.
    void Hear(int value) {
        CallIfSet(reaction);
        trace->push_back(name + std::to_string(value));
    }

    // Has no end of its own; it stops when its holder or its object goes.
    Task Tick() {
        while (true) {
            trace->push_back(name);
            co_await NextFrame();
        }
    }

    Trace* trace;
    std::string name;
    Action<> reaction;
};

TEST(Handles, ADestroyedObjectIsGoneAtOnceAndFreedAtTheEndOfTheFrame) {
    Trace trace;
    Ref<Probe> probe = Make<Probe>(&trace, "a");
    const Weak<Probe> weak = probe;

    // After this the handles count as empty although the memory is still there. The trace stays
    // empty until a frame has run, and then shows "~a".
    probe->MarkDestroyed();
    probe = nullptr;
    EXPECT_FALSE(weak);
    EXPECT_THAT([&] { weak->Hear(1); }, testing::ThrowsMessage<std::logic_error>(testing::HasSubstr("Probe")));
    EXPECT_THROW(probe->Hear(1), std::logic_error);
    EXPECT_THAT(trace, ElementsAre());

    test::RunFrames(1);
    EXPECT_THAT(trace, ElementsAre("~a"));
}

TEST(Handles, AHandleToAnObjectOnTheStackThrowsAfterItsScope) {
    Trace trace;
    Ref<Probe> handle;
    {
        Probe local(&trace, "a");
        // The handle does not own a stack object. When the scope ends it must notice this and
        // throw, not reach into dead memory.
        handle = &local;
    }
    EXPECT_THROW(handle->Hear(1), std::logic_error);
}

TEST(Handles, AnAnswerAfterItsOwnerIsGoneIsDroppedUnlessRetained) {
    Trace trace;
    auto guarded = Make<Probe>(&trace, "g");
    auto retained = Make<Probe>(&trace, "r");
    // Bind does not keep its owner alive, so "g" is freed as soon as its handle is cleared and the
    // later call does nothing. Retained does keep it: "r" still answers, and no "~r" appears since
    // `kept` holds it to the end.
    const Action<int> dropped = Bind(guarded.Get(), &Probe::Hear);
    const Action<int> kept = retained->Retained([self = retained.Get()](int value) { self->Hear(value); });

    guarded = retained = nullptr;
    // The join guarantees that the post is in the queue before the frame runs it.
    std::thread([&] { FrameQueue::Post([&] { dropped(1), kept(2); }); }).join();
    test::RunFrames(1);
    EXPECT_THAT(trace, ElementsAre("~g", "r2"));
}

TEST(Event, KeepsOrderAndDuplicatesAndRemovesOneOccurrence) {
    Trace trace;
    const auto a = Make<Probe>(&trace, "a");
    const auto b = Make<Probe>(&trace, "b");
    Event<int> event;
    event.Add(a.Get(), &Probe::Hear);
    event.Add(b.Get(), &Probe::Hear);
    event.Add(a.Get(), &Probe::Hear);
    const ListenerId id = event.Add([&] { trace.emplace_back("free"); });

    event.Raise(1);
    // Removes one of the two registrations of "a", the later one: what remains is a, b, as the
    // second raise shows. Removing the earlier one would give b2 before a2.
    event.Remove(a.Get(), &Probe::Hear);
    event.Remove(id);
    event.Raise(2);
    EXPECT_THAT(trace, ElementsAre("a1", "b1", "a1", "free", "a2", "b2"));
}

TEST(Event, ChangesDuringARaiseCountFromTheNextOne) {
    Trace trace;
    const auto a = Make<Probe>(&trace, "a");
    const auto b = Make<Probe>(&trace, "b");
    const auto c = Make<Probe>(&trace, "c");
    Event<int> event;
    event.Add(a.Get(), &Probe::Hear);
    event.Add(b.Get(), &Probe::Hear);
    // The first raise still reaches "b" although it has just been removed, and does not reach the
    // newly added "c". The second raise finds "c" alone.
    a->reaction = [&] {
        event.RemoveAll(a.Get());
        event.Remove(b.Get(), &Probe::Hear);
        event.Add(c.Get(), &Probe::Hear);
    };

    event.Raise(1);
    event.Raise(2);
    EXPECT_THAT(trace, ElementsAre("a1", "b1", "c2"));
}

TEST(Event, AHandlerMayDestroyItsOwnerTheNextOwnerAndTheEvent) {
    Trace trace;
    auto a = Make<Probe>(&trace, "a");
    auto b = Make<Probe>(&trace, "b");
    auto event = std::make_unique<Event<int>>();
    event->Add(a.Get(), &Probe::Hear);
    event->Add(b.Get(), &Probe::Hear);
    // "b" is not running and is freed at once, while "a" is kept until its call returns, hence
    // "~b", "a1", "~a". The raise must not touch the event afterwards, because it no longer
    // exists.
    a->reaction = [&] {
        a = b = nullptr;
        event.reset();
    };

    event->Raise(1);
    EXPECT_THAT(trace, ElementsAre("~b", "a1", "~a"));
}

// Appends the number of the frame in which the wait ended. The text is taken by value because the
// task outlives the call that starts it.
Task Note(Trace* trace, Wait wait, std::string text) {
    co_await std::move(wait);
    trace->push_back(text + std::to_string(Clock::FrameCount()));
}

Task Fail() {
    // The wait puts the exception into a later frame, when whoever awaits this task is itself
    // suspended.
    co_await NextFrame();
    throw std::runtime_error("sunk");
}

TEST(Task, EachKindOfWaitEndsInItsOwnFrame) {
    Trace trace;
    TaskHolder holder;
    // A frame of 0.25 real seconds is 0.5 seconds of game time here, so Seconds(1) ends in frame 2
    // and RealSeconds(1) in frame 4.
    Clock::SetTimeScale(2);
    holder.Start(Note(&trace, EndOfFrame(), "end"));
    holder.Start(Note(&trace, NextFrame(), "next"));
    holder.Start(Note(&trace, Until([] { return true; }), "met"));
    holder.Start(Note(&trace, Until([] { return Clock::FrameCount() == 3; }), "until"));
    holder.Start(Note(&trace, Seconds(1), "game"));
    const TaskHandle last = holder.Start(Note(&trace, RealSeconds(1), "real"));
    // The lambda is gone once the statement ends, so its data is passed as parameters, which the
    // coroutine copies; captures would dangle. The awaited task ends in frame 4, and the nested
    // wait one frame later.
    holder.Start([](Trace* trace, TaskHandle other) -> Task {
        co_await other;
        co_await Note(trace, NextFrame(), "nested");
        trace->emplace_back("outer");
    }(&trace, last));

    test::RunFrames(6, 0.25);
    EXPECT_THAT(trace, ElementsAre("met0", "next1", "end1", "game2", "until3", "real4", "nested5", "outer"));
}

TEST(Task, AnAnswerThatComesWhileAFrameIsDrawnIsTakenBeforeItEnds) {
    Trace trace;
    TaskHolder holder;
    bool answered = false;
    holder.Start(Note(&trace, Shortly(), "shortly"));
    holder.Start(Note(&trace, AsSoonAs([&] { return answered; }), "soon"));
    holder.Start(Note(&trace, Until([&] { return answered; }), "until"));
    const auto frameStart = [] {
        Clock::BeginFrame(0.25);
        tasks::StepFrame();
    };
    frameStart();
    answered = true;  // by another thread, while the frame is drawn
    // The end of the frame resumes Shortly and AsSoonAs, both in frame 1. Until is looked at when
    // a frame starts, and so ends in frame 2.
    tasks::StepEndOfFrame();
    frameStart();
    EXPECT_THAT(trace, ElementsAre("shortly1", "soon1", "until2"));
}

TEST(Task, AnAnswerThatComesBetweenFramesWakesOnlyWhatWaitsForItAsSoonAsItIs) {
    Trace trace;
    TaskHolder holder;
    std::atomic<bool> answered = false;
    holder.Start(Note(&trace, AsSoonAs([&] { return answered.load(); }), "soon"));
    holder.Start(Note(&trace, Until([&] { return answered.load(); }), "until"));
    holder.Start(Note(&trace, NextFrame(), "next"));
    holder.Start(Note(&trace, EndOfFrame(), "end"));
    const auto soon = std::chrono::steady_clock::now;
    EXPECT_FALSE(tasks::SleepUntil(soon() + std::chrono::milliseconds(5))) << "nobody woke it";

    std::thread answerer([&] {
        // The answer is stored before the wake, so the thread that wakes up finds it.
        answered = true;
        tasks::Wake();
    });
    EXPECT_TRUE(tasks::SleepUntil(soon() + std::chrono::minutes(1)));
    answerer.join();
    // Resumes the one task that waits with AsSoonAs. No frame has begun, hence the 0 in "soon0",
    // and the other three keep waiting although one has its condition met.
    tasks::StepSoon();
    EXPECT_THAT(trace, ElementsAre("soon0"));
    // A wake that came before the sleep is not lost.
    tasks::Wake();
    // The earlier wake ends this sleep at once and is used up by it, so the next sleep runs into
    // its deadline.
    EXPECT_TRUE(tasks::SleepUntil(soon() + std::chrono::minutes(1)));
    EXPECT_FALSE(tasks::SleepUntil(soon()));
}

TEST(Task, OneThatDestroysItsOwnHolderRunsOnToItsNextWait) {
    Trace trace;
    auto holder = std::make_unique<TaskHolder>();
    const TaskHandle task = holder->Start([](Trace* trace, std::unique_ptr<TaskHolder>* holder) -> Task {
        co_await NextFrame();
        // The running task may finish its current stretch and write "on", but is dropped at its
        // next wait. Its sibling goes with the holder, even though it was due in the same frame.
        holder->reset();
        trace->emplace_back("on");
        co_await Note(trace, NextFrame(), "never");
    }(&trace, &holder));
    holder->Start(Note(&trace, NextFrame(), "sibling"));

    test::RunFrames(3);
    EXPECT_THAT(trace, ElementsAre("on"));
    EXPECT_FALSE(task.IsRunning());
}

TEST(Task, AMethodKeepsItsObjectUntilThatIsDestroyed) {
    Trace trace;
    TaskHolder holder;
    auto probe = Make<Probe>(&trace, "a");
    const Weak<Probe> weak = probe;
    // Starting runs the task up to its first wait, which writes the first "a". Frame 1 writes the
    // second with the task as the sole owner. Once the probe is marked destroyed the task does not
    // resume, and "~a" follows.
    holder.Start(probe->Tick());

    probe = nullptr;
    test::RunFrames(1);
    weak->MarkDestroyed();
    test::RunFrames(2);
    EXPECT_THAT(trace, ElementsAre("a", "a", "~a"));
}

TEST(Task, AnExceptionReachesTheAwaitingTaskAndThenTheLog) {
    Trace trace;
    TaskHolder holder;
    holder.Start([](Trace* trace) -> Task {
        try {
            co_await Fail();
        } catch (const std::runtime_error& error) {
            trace->emplace_back(error.what());
        }
        // The first failure is caught inside the task and traced. This one leaves the task with
        // nobody awaiting it, and must reach the log exactly once.
        co_await Fail();
    }(&trace));

    test::ExpectLoggedError("sunk");
    test::RunFrames(3);
    EXPECT_THAT(trace, ElementsAre("sunk"));
    EXPECT_EQ(test::Logged(LogType::Exception).size(), 1);
}

}  // namespace
}  // namespace base
