#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <openssl/evp.h>
#include <pthread.h>
#include <sched.h>
#include <simdjson.h>

#include "measure.h"
#include "model/game/game_manager.h"
#include "model/game/user_manager.h"
#include "model/network/encryptor.h"
#include "model/network/messages/world_messages.h"
#include "model/network/pipeline/deserializing_worker.h"
#include "model/network/pipeline/server_response.h"
#include "support/player.h"

namespace tidecrown {
namespace {

constexpr size_t ANSWER_SIZE = 5'000'000;
constexpr int RUNS = 15;
/// How often the main thread looks for the worker's result; a frame of the game looks once.
constexpr std::chrono::microseconds POLL{50};

/// What the sandbox answers for every sector of the sea, its tiles repeated until the text is that long.
std::string MapAnswer(test::Sandbox& sandbox, size_t size) {
    std::string sectors;
    for (int sector = 0; sector < 16; ++sector) {
        sectors += fmt::format("{}{}", sector == 0 ? "" : ",", sector);
    }
    base::json::Value envelope = sandbox.Act(
        {}, "/world/dispatch",
        fmt::format(R"({{"zoom_level":0,"kingdom_id":{},"sectors":[{}]}})", Game().user->KingdomId(), sectors));
    base::json::Value::Array& items = envelope["data"]["world_items"].AsArray();
    const base::json::Value::Array sea = items;
    const size_t copies = size / base::json::Encode(envelope).size() + 1;
    for (size_t copy = 1; copy < copies; ++copy) {
        items.insert(items.end(), sea.begin(), sea.end());
    }
    return base::json::Encode(envelope);
}

std::string PlainBase64(std::string_view bytes) {
    std::string text(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int length =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()),
                        reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    text.resize(static_cast<size_t>(length));
    return text;
}

/// Real seconds from handing the answer to the pipeline's own worker, which has read the game's answers before it,
/// until its records are there for the main thread. The worker unscrambles an answer before it reads it, which
/// `unscramble` measures, so this hands it the text as unscrambling makes it, and times the reading alone.
double ReadOnTheWorker(const std::string& scrambled, size_t& tiles) {
    std::string text = *Security::Encryptor::Decrypt(scrambled);
    const bench::Stopwatch stopwatch;
    const auto item = std::make_shared<ResponseTextAndType>(std::move(text), &MakeResponse<WorldItemsResponseData>);
    RequestsDeserializingThreadManager::EnqueueServerResponse(item);
    RequestsDeserializingThreadManager::TryStartDeserialization();
    std::unique_ptr<ServerEnvelope> response;
    while (!(response = RequestsDeserializingThreadManager::GetResult(*item))) {
        if (const std::exception_ptr failure = RequestsDeserializingThreadManager::TryGetException(*item)) {
            std::rethrow_exception(failure);
        }
        std::this_thread::sleep_for(POLL);
    }
    const double seconds = stopwatch.Seconds();
    tiles = dynamic_cast<ServerResponse<WorldItemsResponseData>&>(*response).data.world_items.size();
    return seconds;
}

/// simdjson's bare parse of the text on a thread of its own that sleeps between texts and is woken for each, as the
/// pipeline's worker is, and timed as `ReadOnTheWorker` times it: how much of the line is the thread rather than the
/// reading.
class WokenParse {
public:
    explicit WokenParse(const simdjson::padded_string& text) : _text(text) {}

    /// Real seconds from waking the thread until the main thread sees the text parsed.
    double operator()() {
        const bench::Stopwatch stopwatch;
        int asked = 0;
        {
            const std::scoped_lock lock(_mutex);
            asked = ++_asked;
        }
        _wake.notify_one();
        while (_done.load(std::memory_order_acquire) < asked) {
            std::this_thread::sleep_for(POLL);
        }
        const double seconds = stopwatch.Seconds();
        EXPECT_FALSE(_failed.load());
        return seconds;
    }

private:
    void Serve(const std::stop_token& stop) {
        simdjson::dom::parser parser;
        for (int done = 0;;) {
            {
                std::unique_lock lock(_mutex);
                if (!_wake.wait(lock, stop, [&] { return _asked > done; })) {
                    return;
                }
            }
            simdjson::dom::element root;
            if (parser.parse(_text).get(root) != simdjson::SUCCESS) {
                _failed = true;
            }
            _done.store(++done, std::memory_order_release);
        }
    }

    const simdjson::padded_string& _text;
    std::mutex _mutex;
    std::condition_variable_any _wake;
    int _asked = 0;
    std::atomic<int> _done = 0;
    std::atomic<bool> _failed = false;
    std::jthread _thread{[this](const std::stop_token& stop) { Serve(stop); }};  // last, so that it is joined first
};

/// The two woken halves of `json.limit` share one processor (`bench::StayOn`): the pipeline's worker, started again
/// from there, and the thread of the bare parse. The main thread, which hands them their texts and reads a text
/// itself, stays on the one it is on.
void SeatThreads(const std::function<void()>& startWoken) {
    cpu_set_t allowed;
    pthread_getaffinity_np(pthread_self(), sizeof allowed, &allowed);
    const int main = sched_getcpu();
    int shared = -1;
    for (int processor = 0; processor < CPU_SETSIZE && shared < 0; ++processor) {
        if (processor != main && CPU_ISSET(processor, &allowed)) {
            shared = processor;
        }
    }
    if (main < 0 || shared < 0) {
        startWoken();  // one processor: nothing to tell apart
        return;
    }
    RequestsDeserializingThreadManager::TryStopDeserialization();
    bench::StayOn(shared);
    RequestsDeserializingThreadManager::TryStartDeserialization();
    startWoken();
    bench::StayOn(main);
}

/// Reads the answer as the game does, into its records on its worker, against the bare parse of a general library
/// and against simdjson's own DOM parse of the text padded as it wants it, taking turns. That parse runs on a thread
/// woken for each text, as the worker is, on the worker's processor; beside it, the same parse on the main thread,
/// which is busy throughout.
TEST(Bench, Answers) {
    test::Sandbox sandbox;
    test::Player player(sandbox);  // for the settings, the records and the worker of a real run
    const std::string answer = MapAnswer(sandbox, ANSWER_SIZE);
    ASSERT_GE(answer.size(), ANSWER_SIZE);

    size_t tiles = 0;
    const std::string scrambled = Security::Encryptor::Encrypt(answer);
    ASSERT_EQ(Security::Encryptor::Decrypt(scrambled), answer);
    const simdjson::padded_string padded(answer);
    simdjson::dom::parser bare;
    std::optional<WokenParse> woken;
    SeatThreads([&] { woken.emplace(padded); });
    const std::vector<double> medians = bench::InterleavedMedians(
        RUNS, {[&] { return ReadOnTheWorker(scrambled, tiles); },
               [&] {
                   return bench::TimeOf([&] {
                       const nlohmann::ordered_json parsed = nlohmann::ordered_json::parse(answer);
                       ASSERT_TRUE(parsed.is_object());
                   });
               },
               [&] {
                   return bench::TimeOf([&] {
                       simdjson::dom::element root;
                       ASSERT_EQ(bare.parse(padded).get(root), simdjson::SUCCESS);
                   });
               },
               [&] { return (*woken)(); }});
    ASSERT_GT(tiles, 1000U);
    const double ours = medians[0];
    bench::Report("json.decode", medians[1] / ours, 3, "x", bench::Goal::AtLeast,
                  fmt::format("{:.1f} ms on the worker", 1000 * ours));
    // The two halves on alike threads: a thread woken for each text does the same work more slowly than the busy
    // main thread, by as much as the line's margin, on whichever processor it wakes.
    bench::Report("json.limit", ours / medians[3], 2, "x", bench::Goal::AtMost,
                  fmt::format("simdjson alone {:.1f} ms on a woken thread, {:.1f} ms on the main thread",
                              1000 * medians[3], 1000 * medians[2]));

    const double unscrambling = bench::MedianTimeOf(RUNS, [&] {
        const std::optional<std::string> text = Security::Encryptor::Decrypt(scrambled);
        ASSERT_EQ(text->size(), answer.size());
    });
    const std::string plain = PlainBase64(answer);
    const double decoding = bench::MedianTimeOf(RUNS, [&] {
        // Into a new buffer, as an answer needs one of its own.
        const auto bytes = std::make_unique_for_overwrite<unsigned char[]>(plain.size() / 4 * 3);
        ASSERT_GT(EVP_DecodeBlock(bytes.get(), reinterpret_cast<const unsigned char*>(plain.data()),
                                  static_cast<int>(plain.size())),
                  0);
    });
    bench::Report("unscramble", unscrambling / decoding, 2, "x");
}

}  // namespace
}  // namespace tidecrown
