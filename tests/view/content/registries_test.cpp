/*
 * Checks that the tables of sprites, fonts and sounds and the rows of the design data lead to
 * assets that load, and that looking one up by id, path or title gives the expected shared object.
 * The fixture runs an engine loop over all resources and can lay a replacement file over a built
 * one. The template test at the end stands outside the fixture, because it mounts the built-in
 * resources alone.
 */
#include "app/behaviour_table.h"
#include "base/files.h"
#include "base/globals.h"
#include "base/json.h"
#include "engine/loop/loop.h"
#include "engine/resources/resources.h"
#include "engine/scene/node.h"
#include "model/registry/fonts.h"
#include "model/registry/sounds.h"
#include "model/registry/sprites.h"
#include "support/content_folders.h"
#include "support/sandbox_fixture.h"
#include "support/test_support.h"
#include "view/audio/audio_manager.h"
#include "view/content/font_assets.h"
#include "view/content/game_configuration.h"
#include "view/content/sound_assets.h"
#include "view/content/sprite_assets.h"

namespace tidecrown {
namespace {

using testing::Contains;
using testing::HasSubstr;

class Registries : public testing::Test {
protected:
    // A destructor's body runs before the members are destroyed, so the globals are reset while
    // the loop still exists.
    ~Registries() override { base::ResetGlobals(); }

    /// Puts a file in place of a built one.
    static void Override(const std::string& path, std::string_view content) {
        base::WriteFile(test::TempDir() / "overrides" / path, content);
        // Mounting takes the complete list of folders, so the usual ones are listed again. The
        // overrides go last, and the tests count on them winning over a built file of the same
        // path.
        std::vector<std::filesystem::path> folders = test::AllResources();
        folders.push_back(test::TempDir() / "overrides");
        engine::Resources::Mount(folders);
    }

    engine::Loop loop{{.resources = test::AllResources()}};
};

/// Every folder and name that stand side by side in a row of a design table.
void CollectPictures(base::json::Node node, std::set<std::string>& paths) {
    // Each pair belongs together: a folder under one key is joined only to the name under its
    // partner. A row with icon_folder "Buildings" and icon_name "farm" gives "Buildings/farm".
    constexpr std::pair<const char*, const char*> KEYS[] = {{"FolderName", "IconName"},
                                                            {"icon_folder", "icon_name"},
                                                            {"folder_name", "icon_name"},
                                                            {"image_folder", "image_name"},
                                                            {"portrait_icon_folder", "icon_name"}};
    if (node.GetKind() == base::json::Kind::Array) {
        node.ForEachElement([&](base::json::Node element) { CollectPictures(element, paths); });
    } else if (node.GetKind() == base::json::Kind::Object) {
        for (const auto& [folder, name] : KEYS) {
            // A row may lack either key or leave the name empty; it then names no picture and is
            // passed over.
            if (node.Find(folder) && node.Find(name) && !node.Find(name)->AsString().empty()) {
                paths.insert(fmt::format("{}/{}", node.Find(folder)->AsString(), node.Find(name)->AsString()));
            }
        }
        // The walk goes on into the members even after a match, so pictures in nested objects and
        // arrays are found too. The set folds repeated paths into one.
        node.ForEachMember([&](std::string_view, base::json::Node member) { CollectPictures(member, paths); });
    }
}

TEST_F(Registries, EveryEntryAndEveryRowOfTheDesignDataHasItsAsset) {
    std::set<std::string> paths;
    for (const auto& table : std::filesystem::directory_iterator(test::Sandbox::BuiltFile("design"))) {
        CollectPictures(base::json::Document(base::ReadFile(table)).Root(), paths);
    }
    // Proves that the walk found something. Without it, changed key names would leave the set
    // without design data and the checks below would still pass.
    EXPECT_THAT(paths, Contains("Buildings/farm"));
    for (const SpriteConfig* config : Sprites::SpriteConfigList()) {
        paths.insert(config->Path());
    }
    for (const std::string& path : paths) {
        EXPECT_TRUE(SpriteAssets::GetSprite(path)) << path;
    }
    for (const FontConfiguration* style : Fonts::FontConfigList()) {
        EXPECT_TRUE(FontAssets::Font(*style)) << style->Title();
    }
// The included table expands to one check for each of its SOUND rows. The path is what gets
// loaded, and the id only labels a failure.
#define SOUND(constant, id, path) EXPECT_TRUE(SoundAssets::GetAudio(path)) << (id);
#include "model/registry/sound_table.inc"
#undef SOUND
    for (const auto& collection :
         engine::Resources::Require<GameConfiguration>("GameConfiguration")->safeShaderVariants) {
        collection.WarmUp();
    }
}

TEST_F(Registries, ReferencesAreFoundByIdAndPathAndMadeOnce) {
    EXPECT_EQ(Sprites::GetSpriteConfigById("Tasks_6"), Sprites::TASKS_RALLY);
    EXPECT_EQ(Sprites::GetSpriteConfigById("Mail_13")->Path(), Sprites::PaxMock->Path());
    EXPECT_EQ(Sprites::GetSpriteConfigById(""), nullptr);
    EXPECT_EQ(Sprites::GetSpriteConfigByPath("PaxResearch/Mock"), Sprites::PaxMock);
    EXPECT_EQ(Sprites::GetCrateForRarity(7), nullptr);
    // The name decides here: a folder that does not match still leads to the config already
    // registered under that name.
    EXPECT_EQ(Sprites::GetSpriteConfig("Elsewhere", "PaxW"), Sprites::PaxW);

    // This call has to come first, since the two lookups below must find the same object it
    // returned: by the bare name as id, and by folder and name joined as path.
    const SpriteConfig* made = Sprites::GetSpriteConfig("Units", "rider_t1");
    EXPECT_EQ(Sprites::GetSpriteConfigById("rider_t1"), made);
    EXPECT_EQ(Sprites::GetSpriteConfigByPath("Units/rider_t1"), made);
    EXPECT_EQ(Sprites::GetMaterialOrGearByIcon("pearl"), Sprites::GetMaterialOrGearByIcon("pearl"));
    EXPECT_NE(Sprites::CreateSpriteConfig("", "Boosts/oars"), Sprites::CreateSpriteConfig("", "Boosts/sail"));
}

TEST_F(Registries, ColoursAndStylesGoByTitleNotByConstant) {
    // The title has a slash where the constant has an underscore, so the constant's spelling finds
    // nothing.
    EXPECT_EQ(Colors::GetColorConfigurationByTitle("HEADER/SELECTED_ROW"), Colors::HEADER_SELECTED_ROW);
    EXPECT_EQ(Colors::GetColorConfigurationByTitle("HEADER_SELECTED_ROW"), nullptr);
    EXPECT_EQ(Colors::COLOR_1->Color(), engine::Color::Rgb(0xE5D1A3));
    // Alpha is kept as well as the colour: 0x40 is 64 of 255, about a quarter opaque.
    EXPECT_EQ(Colors::BOOKMARK_OUTLINE->Color().ToBytes().a, 0x40);
    EXPECT_EQ(Fonts::GetFontConfigByTitle("PaxInactive_4_Tabs"), Fonts::PaxInctive_4_Tabs);

    const FontConfiguration* style = Fonts::GetFontConfigByTitle("OPEN_SANS_SEMIBOLD_24_COLOR_9");
    // Stops the test here on a null style, which the lines below would dereference.
    ASSERT_NE(style, nullptr);
    EXPECT_EQ(style->FontSize(), 24);
    EXPECT_EQ(FontAssets::Style(*style), engine::FontStyle::Bold);
    EXPECT_EQ(style->ColorConfiguration(), Colors::COLOR_9);
}

TEST_F(Registries, ASpriteThatItsAtlasLacksComesFromItsFileButNotWithoutTheAtlas) {
    // The first row points to an atlas that loads but lacks the picture, so the picture's own file
    // is used. The second points to an atlas that cannot be loaded, which gives no sprite and a
    // logged error.
    Override("AtlasResolver.asset", R"({"_data": [
        {"SpritePath": "UI/Sprites/Illustrations/draw", "AtlasPath": "Atlases/built_in_UI_Sprites_Common"},
        {"SpritePath": "UI/Sprites/Illustrations/defeat", "AtlasPath": "Atlases/Lost"}]})");
    EXPECT_TRUE(SpriteAssets::GetSprite("Illustrations/draw"));
    EXPECT_FALSE(SpriteAssets::GetSprite("Illustrations/defeat"));
    EXPECT_THAT(test::Logged(), Contains(HasSubstr("Could not load atlas Assets/Resources/Atlases/Lost_ref.asset")));
}

TEST_F(Registries, ANameCannotLeaveTheSpriteFolder) {
    const std::string escape = "../../Resources/UI/Sprites/Illustrations/draw";
    EXPECT_FALSE(SpriteAssets::GetSprite(escape));
    // The asynchronous form has to refuse by returning false, without running the first callback,
    // which would fail the test.
    EXPECT_FALSE(SpriteAssets::TryGetSpriteAsync(escape, [](auto&, auto&) { FAIL(); }, [](auto&) { return true; }));
}

TEST_F(Registries, AnEffectWithoutAClipIsNone) {
    EXPECT_EQ(AudioManager::GetSound(SfxType::notif_player_attacked), SoundAssets::GetAudio("Sound_FX/018.wav"));
    for (const SfxType silent : {SfxType::NONE, SfxType::click_disabled_button, static_cast<SfxType>(21)}) {
        EXPECT_FALSE(AudioManager::GetSound(silent));
    }
}

// A template is read from the built-in resources alone, whatever bundles are loaded, so what it names must be there.
TEST(BuiltInTemplates, EveryTemplateReadsWithoutTheBundles) {
    const engine::Loop loop({.resources = {test::BuiltInResources()}});
    AddGameBehaviours();
    int read = 0;
    for (const std::string& file : engine::Resources::Source().FileNames()) {
        if (file.ends_with(".template.json")) {
            // Both a throw and a null result count as failures. Neither ends the loop, so one run
            // names every template that cannot be read.
            EXPECT_NO_THROW(EXPECT_TRUE(engine::Resources::Load<engine::Node>(file))) << file;
            ++read;
        }
    }
    // If no file name matched the suffix, the loop would check nothing and pass.
    EXPECT_GT(read, 0);
    // No fixture cleans up here, so the test resets the globals itself, while its loop is still
    // alive.
    base::ResetGlobals();
}

}  // namespace
}  // namespace tidecrown
