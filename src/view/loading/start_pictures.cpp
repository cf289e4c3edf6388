/*
 * Keeps the list of pictures drawn before play from one start to the next. Expected reads it from
 * the cache into a run-wide record, which Remember later compares with what was drawn.
 */
#include "view/loading/start_pictures.h"

#include "base/files.h"
#include "base/globals.h"
#include "base/log.h"
#include "base/text.h"
#include "engine/render/picture_decoder.h"
#include "platform/folders.h"

namespace tidecrown {
namespace {

using engine::PictureDecoder;

/// What this run read, and whether it has written the list since.
struct Remembered {
    std::vector<std::string> files;
    bool done = false;
};

std::filesystem::path ListFile() {
    return platform::Folders::Cache() / "start-pictures.txt";
}

}  // namespace

std::vector<std::string> StartPictures::Expected() {
    std::vector<std::string> files;
    if (const std::optional<std::string> text = base::TryReadFile(ListFile())) {
        files = base::Split(*text, "\n");
        // The file ends with a newline, so the split can leave an empty name.
        std::erase(files, "");
    }
    base::Global<Remembered>().files = files;
    return files;
}

void StartPictures::Remember() {
    Remembered& remembered = base::Global<Remembered>();
    if (std::exchange(remembered.done, true)) {
        return;
    }
    base::Log::Info("[StartPictures] {} of {} pictures were decoded ahead", PictureDecoder::TakenAhead(),
                    PictureDecoder::Taken().size());
    // Those that this start read and did not draw are not kept waiting.
    PictureDecoder::Expect({});
    const std::vector<std::string> taken = PictureDecoder::Taken();
    // An empty result leaves the earlier list in place, and an unchanged one costs no write.
    if (taken.empty() || taken == remembered.files) {
        return;
    }
    try {
        base::WriteFile(ListFile(), base::Join(taken, "\n") + "\n");
    } catch (const base::FileError& error) {
        // A failed write is only logged; the game goes on without a new list.
        base::Log::Warning("[StartPictures] {}", error.what());
    }
}

}  // namespace tidecrown
