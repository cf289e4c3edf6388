/*
 * Checks loading by path from a mounted folder and from zip bundles, and what happens when a file
 * is damaged, replaced or removed. The tests put small files into the temporary directory, load
 * them through Resources or Bundle, and compare the result or the text of the error. Zip packs an
 * archive and hands back its bytes, and SilentWav makes clips of a known length. The makers in
 * BUNDLE_MAKERS let one test body cover bundles from bytes and from a file alike.
 */
#include <atomic>
#include <thread>

#include <zip.h>

#include "engine/audio/audio.h"
#include "engine/engine_fixture.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/resources/bundle.h"

namespace engine {
namespace {

using test::AssetFault;
using testing::HasSubstr;

// Galley fills the upper left quarter of an 80 by 40 page and Raft the lower right. Raft reaches x
// = 80, so a narrower page breaks Raft's rect while Galley's still fits.
constexpr const char* ATLAS = R"({"texture": "page.png", "scale": 2, "pixelsPerUnit": 10, "sprites": {
    "Ships/Galley": {"rect": [0, 0, 40, 20], "pivot": [0.5, 0]}, "Ships/Raft": {"rect": [40, 20, 40, 20]}}})";

/// Stored uncompressed, so that a test can damage a file inside.
std::string Zip(const std::map<std::string, std::string>& files) {
    const std::filesystem::path path = test::TempDir() / "bundle.zip";
    zip_t* zip = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, nullptr);
    for (const auto& [name, content] : files) {
        const zip_int64_t index =
            zip_file_add(zip, name.c_str(), zip_source_buffer(zip, content.data(), content.size(), 0), 0);
        zip_set_file_compression(zip, index, ZIP_CM_STORE, 0);
    }
    // The sources only point at the strings in `files`, and the archive is written here, so those
    // strings must stay alive and unchanged up to this call.
    zip_close(zip);
    return base::ReadFile(path);
}

/// Seconds of 8-bit silence at 8,000 samples a second.
std::string SilentWav(std::uint32_t seconds = 1) {
    const std::uint32_t samples = seconds * 8000;
    const auto word = [](std::uint32_t value) { return std::string(reinterpret_cast<const char*>(&value), 4); };
    using namespace std::string_literals;
    // The RIFF size counts what follows it: 36 bytes from WAVE through the data size, plus one
    // byte a sample, so 8036 for one second. The s suffix keeps the zero bytes inside the literal,
    // where a plain C string would end at the first.
    return "RIFF"s + word(samples + 36) + "WAVEfmt \x10\0\0\0\1\0\1\0\x40\x1F\0\0\x40\x1F\0\0\1\0\x08\0data"s +
           word(samples) + std::string(samples, '\x80');
}

TEST(Resources, APathFindsItsFileAndNeverLeavesTheRoot) {
    // This lies beside the mounted folder, which is `resources` in the same directory, so
    // "../secret" would reach it if paths could climb out.
    base::WriteFile(test::TempDir() / "secret.txt", "outside");
    test::MountFiles({{"Texts/Intro.txt", "ahoy"}});
    // Letter case and the kind of slash do not matter, and the extension may be left out.
    for (const char* path : {"Texts/Intro", "texts\\INTRO.txt"}) {
        EXPECT_EQ(Resources::Load<TextAsset>(path)->Text(), "ahoy");
    }
    // Nothing, a folder, two ways up out of the root and an absolute path: each gives an empty
    // reference and no error.
    for (const std::string& path :
         std::vector<std::string>{"", "Texts", "../secret", "Texts/../../secret.txt", test::TempDir() / "secret.txt"}) {
        EXPECT_FALSE(Resources::Load<TextAsset>(path)) << path;
    }
    // The file is there but holds no sprite, which also gives an empty reference.
    EXPECT_FALSE(Resources::Load<Sprite>("Texts/Intro"));
}

TEST(Resources, ASpriteComesFromWhicheverAtlasListsIt) {
    test::MountFiles({{"Atlases/sea.atlas.json", ATLAS}, {"Atlases/page.png", test::PlainPng({80, 40})}});
    const auto galley = Resources::Load<Sprite>("Ships/Galley.png");
    EXPECT_EQ(galley, Resources::Load<Atlas>("Atlases/sea")->Find("Galley"));
    EXPECT_EQ(galley->Name(), "Galley");
    // The rect of 40 by 20 is divided by the scale of 2.
    EXPECT_EQ(galley->Size(), Vec2(20, 10));
    // The sprite's lower right corner is at pixel (40, 20) of the 80 by 40 page, its very middle.
    EXPECT_EQ(galley->Uv({1, 0}), Vec2(0.5F, 0.5F));
    // At 10 pixels a unit the sprite is 2 by 1 units. Its pivot is halfway across and at the
    // bottom, so it runs from -1 to 1 across and from 0 to 1 upwards.
    EXPECT_THAT(galley->LocalBounds().Max(), test::IsNear(Vec3(1, 1, 0)));
    EXPECT_EQ(Resources::Source().LoadSprites("Ships").size(), 2);
}

TEST(Resources, AMalformedFileIsNamedWithItsField) {
    test::MountFiles({{"sea.atlas.json", ATLAS},
                      {"page.png", test::PlainPng({50, 40})},
                      {"torn.png", "not a picture"},
                      {"hiss.wav", "RIFF"},
                      {"hull.mesh.json", R"({"positions": [[0, 0, 0]], "triangles": [0, 0, 1]})"},
                      {"wet.material.json", R"({"values": {"_Foam": "Gone"}})"}});
    // The page is 50 wide and Raft's rect ends at 80.
    EXPECT_THAT(AssetFault([] { return Resources::Load<Atlas>("sea"); }),
                HasSubstr("sea.atlas.json: sprites.Ships/Raft.rect"));
    EXPECT_THAT(AssetFault([] { return Resources::Load<Texture>("torn"); }), HasSubstr("torn.png"));
    EXPECT_THAT(AssetFault([] { return Resources::Load<AudioClip>("hiss"); }), HasSubstr("hiss.wav"));
    // With a single position, 0 is the only index a triangle may use, and this one also uses 1.
    EXPECT_THAT(AssetFault([] { return Resources::Load<Mesh>("hull"); }), HasSubstr("hull.mesh.json: triangles"));
    EXPECT_THAT(AssetFault([] { return Resources::Load<Material>("wet"); }),
                AllOf(HasSubstr("wet.material.json"), HasSubstr("values._Foam")));
}

TEST(Bundle, ItsAssetsMayReferToBuiltInOnesButItDoesNotOfferThem) {
    test::MountFiles({{"Flag.png", test::PlainPng({4, 4})}});
    const auto bundle =
        Bundle::FromBytes(Zip({{"manifest.json", R"({"name": "fleet", "assets": ["Ships/Boat"]})"},
                               {"Ships/Boat.template.json", R"({"SpriteRenderer": {"sprite": "Flag"}})"}}),
                          "fleet.zip");
    EXPECT_EQ(bundle->Name(), "fleet");
    EXPECT_TRUE(bundle->Contains("ships/boat"));
    // The boat's template names Flag, which the bundle lacks, so the name is looked up among the
    // mounted files. The two checks below show that the bundle still does not answer for Flag
    // itself.
    EXPECT_EQ(bundle->Load<SpriteRenderer>("Ships/Boat")->GetSprite(), Resources::Load<Sprite>("Flag"));
    EXPECT_FALSE(bundle->Contains("Flag"));
    EXPECT_FALSE(bundle->Load<Sprite>("Flag"));
}

/// The same bundle from its bytes or from a file that holds them, the file named in errors as the bytes' name is.
using BundleMaker = base::Ref<Bundle> (*)(const std::string& bytes);
// Both makers give the archive the name b.zip, so a test can expect the same error text from
// either.
const BundleMaker BUNDLE_MAKERS[] = {
    [](const std::string& bytes) { return Bundle::FromBytes(bytes, "b.zip"); },
    [](const std::string& bytes) {
        const std::filesystem::path file = test::TempDir() / "b.zip";
        base::WriteFile(file, bytes);
        return Bundle::FromFile(file);
    },
};

TEST(Resources, AFileIsMappedFromDiskWhereItLiesThereOnItsOwnAndReadWholeFromABundle) {
    test::MountFiles({{"Fonts/Sans.ttf", "outlines"}});
    const std::optional<AssetSource::MappedFile> onDisk = Resources::Source().OpenMapped("fonts/sans", {".ttf"});
    ASSERT_TRUE(onDisk);
    EXPECT_EQ(onDisk->name, "Fonts/Sans.ttf");
    EXPECT_TRUE(onDisk->bytes.IsMapped());
    EXPECT_EQ(onDisk->bytes.View(), "outlines");

    for (const BundleMaker make : BUNDLE_MAKERS) {
        const auto bundle = make(Zip({{"manifest.json", "{}"}, {"Fonts/Sans.ttf", "packed outlines"}}));
        const std::optional<AssetSource::MappedFile> packed = bundle->OpenMapped("Fonts/Sans", {".ttf"});
        ASSERT_TRUE(packed);
        // The archive stores its files uncompressed, and still the bytes from a bundle are a copy
        // read whole and not a mapping.
        EXPECT_FALSE(packed->bytes.IsMapped());
        EXPECT_EQ(packed->bytes.View(), "packed outlines");
        EXPECT_FALSE(bundle->OpenMapped("Fonts/Serif", {".ttf"}));
    }
}

TEST(Bundle, DamageIsAnError) {
    for (const BundleMaker make : BUNDLE_MAKERS) {
        std::string sound = Zip({{"manifest.json", "{}"}, {"log.txt", "calm seas"}});
        // An empty file, an archive cut in half and so without the directory at its end, one
        // without a manifest, and one whose manifest is not whole JSON. These fail as the bundle
        // is made.
        for (const std::string& bytes : {std::string(), sound.substr(0, sound.size() / 2),
                                         Zip({{"log.txt", "no manifest"}}), Zip({{"manifest.json", "["}})}) {
            EXPECT_THAT(AssetFault([&] { return make(bytes); }), HasSubstr("b.zip"));
        }
        // The text becomes "palm seas" while the archive's directory stays whole. The stored
        // checksum no longer fits, and the error names the file inside the archive.
        sound[sound.find("calm")] = 'p';
        EXPECT_THAT(AssetFault([&] { return make(sound)->Load<TextAsset>("log"); }), HasSubstr("b.zip/log.txt"));
    }
    EXPECT_THAT(AssetFault([] { return Bundle::FromFile(test::TempDir() / "gone.zip"); }), HasSubstr("gone.zip"));
}

TEST(Bundle, OneFromAFileReadsItsAssetsFromTheFileItOpenedThoughItIsReplacedOrRemoved) {
    const std::filesystem::path file = test::TempDir() / "log.zip";
    base::WriteFile(file, Zip({{"manifest.json", "{}"}, {"log.txt", "calm seas"}, {"old.txt", "fair wind"}}));
    const auto bundle = Bundle::FromFile(file);
    // The new archive has another log.txt and no old.txt, so a bundle that opened the path again
    // would read "a storm" or miss old.txt.
    base::WriteFile(file, Zip({{"manifest.json", "{}"}, {"log.txt", "a storm"}}));
    EXPECT_EQ(bundle->Load<TextAsset>("log")->Text(), "calm seas");
    std::filesystem::remove(file);
    EXPECT_EQ(bundle->Load<TextAsset>("old")->Text(), "fair wind");
}

TEST(Bundle, ItsReadersReadWholeOnAnotherThreadWhileTheMainThreadReadsTheArchiveToo) {
    const std::filesystem::path file = test::TempDir() / "charts.zip";
    // The two texts differ in letter and length, so bytes mixed up between the threads' reads
    // would show in the comparison.
    const std::string east(200'000, 'e');
    const std::string west(150'000, 'w');
    base::WriteFile(file, Zip({{"manifest.json", "{}"}, {"east.txt", east}, {"west.txt", west}}));
    const auto bundle = Bundle::FromFile(file);
    const std::function<std::string()> readEast = bundle->ReaderOf("east.txt");
    std::atomic<int> wrong = 0;
    const auto readMany = [&wrong](const std::function<std::string()>& read, const std::string& whole) {
        for (int time = 0; time < 200; ++time) {
            // An exception that left the other thread's function would end the whole program, so a
            // failed read is counted instead.
            try {
                wrong += read() != whole ? 1 : 0;
            } catch (const AssetError&) {
                ++wrong;
            }
        }
    };
    std::thread other(readMany, readEast, east);
    readMany([&] { return bundle->Open("west", {".txt"}).value().content; }, west);
    // The thread holds a reference to `wrong`, so it must end before the count is read and before
    // the test returns.
    other.join();
    EXPECT_EQ(wrong, 0);
}

TEST(Audio, AClipReadsItsFileEachTimeItIsPlayedFromItsFolderOrFromItsBundleOnceTheBundleIsGone) {
    const std::string second = SilentWav();
    const std::string twoSeconds = SilentWav(2);

    test::MountFiles({{"Horn.wav", second}});
    const auto horn = Resources::Load<AudioClip>("Horn");
    EXPECT_NEAR(horn->Length(), 1, 1e-6);
    // The clip was loaded from the file of one second. Getting the two seconds back shows that it
    // kept no copy of the first bytes.
    base::WriteFile(test::TempDir() / "resources" / "Horn.wav", twoSeconds);
    EXPECT_TRUE(horn->ReadWav() == twoSeconds);
    std::filesystem::remove(test::TempDir() / "resources" / "Horn.wav");
    EXPECT_THAT(AssetFault([&] { return horn->ReadWav(); }), HasSubstr("Horn.wav"));

    const std::filesystem::path file = test::TempDir() / "sounds.zip";
    base::WriteFile(file, Zip({{"manifest.json", "{}"}, {"Bell.wav", twoSeconds}}));
    // The test's reference to the bundle goes at the end of this statement, and the file's name
    // goes next, yet the clip must still be able to read its bytes.
    base::Ref<AudioClip> bell = Bundle::FromFile(file)->Load<AudioClip>("Bell");
    std::filesystem::remove(file);
    EXPECT_NEAR(bell->Length(), 2, 1e-6);
    EXPECT_TRUE(bell->ReadWav() == twoSeconds);
}

TEST(Audio, ASourceKeepsTimeWithoutADeviceAndFollowsItsMixer) {
    Loop loop;
    test::MountFiles(
        {{"Horn.wav", SilentWav()},
         {"Music.mixer.json", R"({"normal": 1, "muted": 0})"},
         {"Band.template.json", R"({"AudioSource": {"clip": "Horn.mp3", "mixer": "Music", "volume": 0.5}})"}});
    const auto source = Clone(Resources::Load<AudioSource>("Band"));
    source->Play();
    source->mixer->FadeTo("muted", 1);
    loop.StepFor(0.5);
    EXPECT_TRUE(source->IsPlaying());
    // Half of the one second fade takes the mixer from 1 to 0.5, and the source's own volume of
    // 0.5 makes 0.25.
    EXPECT_NEAR(source->AudibleVolume(), 0.25, 1e-4);

    source->mixer->FadeTo("normal", 1.2F);
    loop.StepFor(0.6);
    // The clip lasts one second and 1.1 have passed. The new fade set out from 0.5, so 0.6 of its
    // 1.2 seconds bring the mixer to 0.75, which times 0.5 is 0.375.
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_NEAR(source->AudibleVolume(), 0.375, 1e-4);

    source->loop = true;
    source->Play();
    loop.StepFor(2);
    EXPECT_TRUE(source->IsPlaying());
    source->GetNode().SetActive(false);
    EXPECT_FALSE(source->IsPlaying());
}

}  // namespace
}  // namespace engine
