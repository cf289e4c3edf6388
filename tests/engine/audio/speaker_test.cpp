#include "engine/audio/speaker.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>

#include "engine/audio/audio.h"
#include "engine/engine_fixture.h"

namespace engine {
namespace {

using Frame = std::pair<std::int16_t, std::int16_t>;

std::string Word(std::uint32_t value, int bytes) {
    return {reinterpret_cast<const char*>(&value), static_cast<size_t>(bytes)};
}

/// A PCM file of those samples, as they lie in its data.
std::string Wav(std::uint32_t rate, std::uint16_t channels, std::uint16_t bits, const std::string& data) {
    const std::uint32_t frameBytes = channels * bits / 8;
    return "RIFF" + Word(36 + data.size(), 4) + "WAVEfmt " + Word(16, 4) + Word(1, 2) + Word(channels, 2) +
           Word(rate, 4) + Word(rate * frameBytes, 4) + Word(frameBytes, 2) + Word(bits, 2) + "data" +
           Word(data.size(), 4) + data;
}

/// So many frames of one 16-bit stereo frame at the device's rate.
base::Ref<AudioClip> Tone(Frame frame, int frames) {
    std::string data;
    for (int count = 0; count < frames; ++count) {
        data += Word(static_cast<std::uint16_t>(frame.first), 2) + Word(static_cast<std::uint16_t>(frame.second), 2);
    }
    const std::string wav = Wav(44100, 2, 16, data);
    return base::Make<AudioClip>("tone.wav", [wav] { return wav; });
}

/// A speaker whose device writes what it plays to a file, about twenty times as fast as it would be heard.
class SpeakerTest : public testing::Test {
protected:
    SpeakerTest() {
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", _file.c_str(), 1);
        setenv("SDL_DISKAUDIODELAY", "1", 1);  // ms for each buffer of 1,024 frames
        speaker = std::make_unique<Speaker>();
        speaker->Serve();
    }
    ~SpeakerTest() override { unsetenv("SDL_AUDIODRIVER"); }

    [[nodiscard]] size_t FramesWritten() const {
        return std::filesystem::exists(_file) ? std::filesystem::file_size(_file) / 4 : 0;
    }

    /// Until the device has written so many frames more than it had.
    void PlayOn(size_t frames) const {
        const size_t until = FramesWritten() + frames;
        while (FramesWritten() < until) {
            std::this_thread::yield();
        }
    }

    /// What the device played, once it is closed.
    std::vector<Frame> Played() {
        speaker.reset();
        const std::string raw = base::ReadFile(_file);
        std::vector<Frame> frames(raw.size() / 4);
        std::memcpy(frames.data(), raw.data(), frames.size() * 4);
        return frames;
    }

    std::unique_ptr<Speaker> speaker;

private:
    std::filesystem::path _file = test::TempDir() / "played.raw";
};

TEST_F(SpeakerTest, SumsItsChannelsAtTheirVolumesWithinTheSamplesRangeAndLoopsOnlyWhatLoops) {
    ASSERT_EQ(Speaker::Open(), speaker.get());
    constexpr int LENGTH = 2205;
    const int looped = speaker->Play(*Tone({20000, -20000}, LENGTH), 1, true);
    const int once = speaker->Play(*Tone({10000, -30000}, LENGTH), 0.5F, false);
    ASSERT_GE(looped, 0);
    ASSERT_NE(once, looped);
    PlayOn(4 * LENGTH);
    speaker->Stop(looped);
    PlayOn(4096);
    speaker->Stop(once);

    const Frame both{25000, -32768};
    const Frame loopedAlone{20000, -20000};
    const Frame silence{0, 0};
    std::map<Frame, int> counts;
    int longestBoth = 0;
    int run = 0;
    const std::vector<Frame> played = Played();
    for (const Frame& frame : played) {
        ++counts[frame];
        run = frame == both ? run + 1 : 0;
        longestBoth = std::max(longestBoth, run);
    }
    EXPECT_EQ(counts[both], LENGTH) << "both at once, the second at half its volume, the right cut short";
    EXPECT_EQ(longestBoth, LENGTH);
    EXPECT_GT(counts[loopedAlone], LENGTH) << "the loop went round";
    EXPECT_TRUE(std::all_of(played.end() - 4096, played.end(), [&](const Frame& frame) { return frame == silence; }))
        << "silence after the stop";
    EXPECT_EQ(counts.size(), 3);
}

TEST_F(SpeakerTest, PlaysAClipOfAnotherFormInItsOwnAsLongAsItLasts) {
    // A second of 8-bit mono at 22,050 frames a second, a quarter of full scale.
    const std::string wav = Wav(22050, 1, 8, std::string(22050, '\xA0'));
    speaker->Play(*base::Make<AudioClip>("low.wav", [wav] { return wav; }), 1, false);
    PlayOn(2 * 44100);
    int sounding = 0;
    for (const auto& [left, right] : Played()) {
        EXPECT_EQ(left, right);
        sounding += left != 0 ? 1 : 0;
    }
    EXPECT_NEAR(sounding, 44100, 100);
}

TEST(Speaker, AMachineWithoutSoundOpensNone) {
    setenv("SDL_AUDIODRIVER", "no such driver", 1);
    Speaker speaker;
    unsetenv("SDL_AUDIODRIVER");
    speaker.Serve();
    EXPECT_EQ(Speaker::Open(), nullptr);
    EXPECT_THAT(test::Logged(base::LogType::Log), testing::Contains(testing::HasSubstr("Playing without sound")));
}

}  // namespace
}  // namespace engine
