/*
 * Plays two starts of the program in a row. The first takes pictures, has their names remembered
 * and is torn down with the globals reset. The second reads the names back from the text file in
 * the cache folder and expects them, so a picture off that list is not kept even when it is
 * offered.
 */
#include "view/loading/start_pictures.h"

#include <chrono>
#include <thread>

#include "base/files.h"
#include "base/globals.h"
#include "engine/render/picture_decoder.h"
#include "platform/folders.h"
#include "support/test_support.h"

namespace tidecrown {
namespace {

using engine::PictureDecoder;

std::optional<std::string> List() {
    return base::TryReadFile(platform::Folders::Cache() / "start-pictures.txt");
}

TEST(StartPictures, AStartExpectsWhatTheLastOneDrewBeforePlay) {
    {
        PictureDecoder decoder;
        PictureDecoder::Expect(StartPictures::Expected());
        // Nothing was offered, so each take fails, but the name is noted all the same; Start0,
        // asked for twice, is listed once, at its first place.
        for (const char* file : {"Textures/Start0.png", "Textures/City0.png", "Textures/Start0.png"}) {
            EXPECT_FALSE(PictureDecoder::Take(file));
        }
        StartPictures::Remember();
        static_cast<void>(PictureDecoder::Take("Textures/Hud0.png"));
        StartPictures::Remember();  // drawn during play, which the next start need not wait for
        base::ResetGlobals();
    }
    EXPECT_EQ(List(), "Textures/Start0.png\nTextures/City0.png\n");

    PictureDecoder decoder;
    PictureDecoder::Expect(StartPictures::Expected());
    const std::string png = engine::Bitmap{{2, 2}, std::vector<engine::Color32>(4)}.ToPng();
    PictureDecoder::Offer("Textures/City0.png", png);
    PictureDecoder::Offer("Textures/Hud0.png", png);
    while (PictureDecoder::IsBusy()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(PictureDecoder::Take("Textures/City0.png"));
    EXPECT_FALSE(PictureDecoder::Take("Textures/Hud0.png"));
}

}  // namespace
}  // namespace tidecrown
