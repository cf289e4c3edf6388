/*
 * Checks the formats and small helpers on which bundle delivery rests: asset names, the content
 * index, the manifest, versions, routes and the coroutine runner. The format tests decode short
 * JSON texts or build values directly, and look at duplicates, letter case, overflow and malformed
 * input. The runner tests start coroutines on the shared runner and reset the globals at the end.
 */
#include "base/clock.h"
#include "base/globals.h"
#include "support/test_support.h"
#include "view/content/bundles/brackwell_manifest.h"
#include "view/content/bundles/bundle.h"
#include "view/content/bundles/bundle_content.h"
#include "view/content/bundles/coroutiner.h"
#include "view/content/bundles/version.h"
#include "view/content/loading_router.h"

namespace tidecrown::AssetBundles {
namespace {

using base::json::Decode;
using testing::HasSubstr;
using testing::ThrowsMessage;

TEST(BundleContent, NamesAnAssetByItsFileAndTheHashOfItsPath) {
    // Only the last dot splits off the extension, and name and extension come out in lower case.
    // The hash keeps files of the same name in different folders apart.
    EXPECT_EQ(BundleContentHelper::GetFileName("Assets/UI/A.b.PNG"), "a.b__3cb3a731dc853a81e72d2ad2ed2592fc.png");
}

TEST(BundleContent, TheIndexAnswersWithTheFirstBundleThatListsAValidPath) {
    const ContentItem item("Assets/A.png", std::vector<std::string>{"Slow"});
    // Creation gives an optional, which is empty when the content is refused; the valid input here
    // allows it to be dereferenced at once. Both bundles list the same path, so the order in the
    // index decides.
    const OnDemandContentData index({*BundleContent::TryCreateWithRenaming("first", {item}),
                                     *BundleContent::TryCreateWithRenaming("second", {item})});
    EXPECT_EQ(index.TryGetBundleNameByAssetPath("assets/a.PNG"), "first");
    EXPECT_TRUE(index.TryGetContentItemByAssetPath("Assets/A.png")->HasLabel("Slow"));
    // None of these finds a bundle: an empty path, a folder without a file, a path outside Assets
    // and a file that is not listed.
    for (const char* path : {"", "Assets/", "Packages/A.png", "Assets/B.png"}) {
        EXPECT_FALSE(index.TryGetBundleNameByAssetPath(path)) << path;
    }
    // A bundle that lists an asset twice or has no name is refused as a whole.
    EXPECT_FALSE(BundleContent::TryCreateWithRenaming("twice", {item, item}));
    EXPECT_FALSE(BundleContent::TryCreateWihtoutRenaming("", {item}));
    // An empty list is a valid index, but a missing one is an error.
    EXPECT_TRUE(Decode<OnDemandContentData>(R"({"_data": []})"));
    EXPECT_FALSE(Decode<OnDemandContentData>("{}"));
}

TEST(BrackwellManifest, AddsUpFolders) {
    const auto manifest = Decode<base::Ref<BrackwellManifest>>(BrackwellManifest::PrepareJsonTextForDeserialization(R"([
        {"folder_name": "Default", "content": [
            {"file_name": "Default", "filesize": 2000000000},
            {"folder_name": "more", "content": [{"file_name": "a", "filesize": 2000000000}, {"folder_name": "empty"}]}]},
        {"file_name": "Default", "filesize": -5}])"));
    // The folder is found although a file at the root has the same name. Its two files add up to
    // 4,000,000,000, which no longer fits a signed 32-bit number, and the empty folder adds
    // nothing.
    EXPECT_EQ(manifest->GetRoot("Default")->GetSize(), 4'000'000'000);
    // Sizes are summed as they stand, so the root file of -5 lowers the total. The child lookup
    // below respects letter case.
    EXPECT_EQ(manifest->GetSize(), 3'999'999'995);
    EXPECT_EQ(manifest->GetRoot("Default")->GetChild("default"), nullptr);
}

TEST(BundleManifest, RefusesNamesThatLeaveTheFolder) {
    const auto read = [](std::string_view name) {
        // The first bundle is always "a", so the name "a" fails as a duplicate and not for its
        // form.
        return Decode<BundleManifest>(fmt::format(R"({{"bundles": [{{"name": "a"}}, {{"name": "{}"}}]}})", name));
    };
    EXPECT_NO_THROW(read("ui/icons"));
    // "b/../../c" goes down one folder and up two, so it ends outside. In the last name the
    // doubled backslashes are JSON escapes and arrive as single ones.
    for (const char* name : {"", "a", "/etc/passwd", "../b", "b/../../c", R"(b\\..\\..\\c)"}) {
        EXPECT_ANY_THROW(read(name)) << name;
    }
}

TEST(Version, ParsesComparesAndAdvances) {
    EXPECT_EQ(Version("1.2.3").GetNext(UpdateType::Minor).ToString(), "1.3.0");
    // A default version stays at 0.0.0 when advanced, and yet sorts below an explicit 0.0.0, as
    // the check further down shows.
    EXPECT_EQ(Version().GetNext(UpdateType::Major).ToString(), "0.0.0");
    // Parts are compared as numbers: as text, "10" would sort before "9".
    EXPECT_GT(Version("1.10.0"), Version("1.9.9"));
    EXPECT_GT(Version(0, 0, 0), Version());
    // 4294967296 is one more than an unsigned 32-bit number can hold.
    const std::pair<const char*, const char*> refused[] = {
        {"", "source is empty"}, {"1.2", "souce has wrong format"}, {"4294967296.0.0", "Undefined major version"}};
    for (const auto& [text, message] : refused) {
        EXPECT_THAT([&] { Version{text}; }, ThrowsMessage<std::invalid_argument>(HasSubstr(message)));
    }
    // The minor part is already at the 32-bit maximum, so advancing must throw instead of wrapping
    // round to 0.
    EXPECT_ANY_THROW(std::ignore = Version("1.4294967295.0").GetNext(UpdateType::Minor));
}

// Never ends by itself, so in the test below only StopCoroutine can end it. The counter tells how
// many steps it was given.
base::Task CountFrames(int* frames) {
    while (true) {
        ++*frames;
        co_await base::NextFrame();
    }
}

TEST(DefaultCoroutiner, ReportsOnlyTheStopOfARoutineThatHadJoined) {
    DefaultCoroutiner& runner = DefaultCoroutiner::Instance();
    int stops = 0;
    int firstFrames = 0;
    int secondFrames = 0;
    runner.OnCoroutineStopped.Add([&] { ++stops; });
    const auto first = base::Make<Routine>(CountFrames(&firstFrames));
    const auto second = base::Make<Routine>(CountFrames(&secondFrames));
    runner.StartCoroutine(first);
    EXPECT_EQ(firstFrames, 1);
    // The first routine took its first step inside StartCoroutine. This one, started while the
    // first is running, has not stepped yet, so stopping it at once must neither count as a stop
    // nor let it run later.
    runner.StartCoroutine(second);
    runner.StopCoroutine(second);
    runner.StopCoroutine(first);
    test::RunFrames(5);
    EXPECT_EQ(stops, 1);
    EXPECT_LE(firstFrames, 2);
    EXPECT_EQ(secondFrames, 0);
    // The shared runner holds a handler that refers to locals of this test, so the globals are
    // reset before those go out of scope.
    base::ResetGlobals();
}

base::Task StartWhenEnding(DefaultCoroutiner* runner, base::Ref<Routine> next) {
    // Waiting one frame puts the start of the next routine into a step of the runner, right before
    // this routine ends.
    co_await base::NextFrame();
    runner->StartCoroutine(next);
}

base::Task NoteFrame(std::int64_t* frame) {
    *frame = base::Clock::FrameCount();
    co_return;
}

// As a loader that completes starts the next download: that goes out in the frame that saw the first end.
TEST(DefaultCoroutiner, ARoutineStartedByOneThatEndsTakesItsFirstStepInTheSameFrame) {
    DefaultCoroutiner& runner = DefaultCoroutiner::Instance();
    std::int64_t secondFrame = -1;
    const auto second = base::Make<Routine>(NoteFrame(&secondFrame));
    runner.StartCoroutine(base::Make<Routine>(StartWhenEnding(&runner, second)));
    const std::int64_t first = base::Clock::FrameCount();
    test::RunFrames(3);
    // The starting routine resumes in the frame after its start, and the routine it starts must
    // note that same frame, not the one after it.
    EXPECT_EQ(secondFrame, first + 1);
    base::ResetGlobals();
}

TEST(LoadingRouter, RedirectsWholePathsAndRefusesTwoRoutesForOne) {
    LoadingRoutes routes;
    // The target is listed among its own sources and is left out, since a path need not be
    // redirected to itself.
    routes.Add({"A", "B", "T"}, "T");
    EXPECT_EQ(base::json::Encode(routes), R"({"_routes":[{"_value":"T","_keys":["A","B"]}]})");
    LoadingRouter router;
    // Empty text is answered with false, whereas a path with two different targets, as "A" has at
    // the end, throws.
    EXPECT_FALSE(router.TryInit(""));
    EXPECT_TRUE(router.TryInit(base::json::Encode(routes)));
    EXPECT_EQ(router.TryGetRoute("B"), "T");
    EXPECT_FALSE(router.TryGetRoute("b"));
    routes.TryAdd("A", "U");
    EXPECT_ANY_THROW(LoadingRouter().TryInit(base::json::Encode(routes)));
}

}  // namespace
}  // namespace tidecrown::AssetBundles
