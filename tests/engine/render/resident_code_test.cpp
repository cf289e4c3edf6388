/*
 * Checks, by the figures Linux gives in /proc/self/smaps, that the engine gives back the memory
 * its machine code takes up. OwnCode finds the program's executable mappings, ResidentOwnCode adds
 * up how much of them is in memory, and ReadAllOwnCode brings them in. The tests read the code in,
 * measure, let the engine act and measure again, so both figures come from the same run.
 */
#include "engine/render/resident_code.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>

#include <gtest/gtest.h>

#include "engine/loop/loop.h"

namespace engine {
namespace {

/// Changed before the code goes, in a writable segment whose first contents the program's file holds.
int changed[4096] = {1};

struct Mapping {
    const volatile char* start = nullptr;
    const volatile char* end = nullptr;
    long residentKilobytes = 0;
};

/// The mappings of this program's own code, with their resident memory.
std::vector<Mapping> OwnCode() {
    const std::string self = std::filesystem::read_symlink("/proc/self/exe");
    const std::regex header(R"(^([0-9a-f]+)-([0-9a-f]+) (\S+) \S+ \S+ \d+\s*(.*)$)");
    std::ifstream maps("/proc/self/smaps");
    std::vector<Mapping> code;
    bool inCode = false;
    std::string line;
    std::smatch parts;
    while (std::getline(maps, line)) {
        if (std::regex_match(line, parts, header)) {
            // Shared libraries have another path and the program's data other permissions, so
            // neither is counted. The flag holds for the lines under this header until the next
            // header sets it anew.
            inCode = parts[3] == "r-xp" && parts[4] == self;
            if (inCode) {
                code.push_back({reinterpret_cast<const char*>(std::stoull(parts[1], nullptr, 16)),
                                reinterpret_cast<const char*>(std::stoull(parts[2], nullptr, 16))});
            }
        } else if (inCode && line.starts_with("Rss:")) {
            code.back().residentKilobytes = std::stol(line.substr(4));
        }
    }
    return code;
}

long ResidentOwnCode() {
    long kilobytes = 0;
    for (const Mapping& mapping : OwnCode()) {
        kilobytes += mapping.residentKilobytes;
    }
    return kilobytes;
}

/// Reads every page of this program's code, which so becomes resident.
void ReadAllOwnCode() {
    for (const Mapping& mapping : OwnCode()) {
        // One read brings in a whole page of 4096 bytes, and volatile keeps the compiler from
        // dropping reads whose value goes unused.
        for (const volatile char* at = mapping.start; at < mapping.end; at += 4096) {
            static_cast<void>(*at);
        }
    }
}

TEST(ResidentCode, LeavesResidentMemoryWhileWhatTheProgramWroteStays) {
    // The program's file holds a 1 and then zeros here, so a page dropped and read again from it
    // would no longer hold 7.
    std::ranges::fill(changed, 7);
    ReadAllOwnCode();
    const long before = ResidentOwnCode();
    LetGoOfResidentCode();
    EXPECT_LT(ResidentOwnCode(), before / 4) << "of " << before << " KB";
    EXPECT_TRUE(std::ranges::all_of(changed, [](int value) { return value == 7; }));
}

TEST(ResidentCode, LeavesTwoSecondsOfFramesAfterASceneEntryAndNotBefore) {
    Loop loop({.mode = LoopMode::OffScreen, .size = IVec2{16, 16}, .keepPicture = true});
    loop.ReleaseUndrawnPictures();
    for (int frame = 1; frame < 59; ++frame) {
        loop.Step();
    }
    for (const auto& [frame, goes] : {std::pair(59, false), std::pair(60, true)}) {
        ReadAllOwnCode();
        const long before = ResidentOwnCode();
        loop.Step();
        loop.WaitForDrawing();
        const long after = ResidentOwnCode();
        if (goes) {
            EXPECT_LT(after, before / 2) << "of " << before << " KB, in frame " << frame;
        } else {
            // With 1000 KB before, frame 59 must leave more than 750 and frame 60 fewer than 500.
            EXPECT_GT(after, before * 3 / 4) << "of " << before << " KB, in frame " << frame;
        }
    }
}

}  // namespace
}  // namespace engine
