#include "app/application.h"

#include <cstdlib>
#include <future>

#include <malloc.h>

#include "app/behaviour_table.h"
#include "app/devtools/developer_tools.h"
#include "app/flow/game_flow.h"
#include "app/flow/scene_names.h"
#include "app/manager_recipe.h"
#include "base/globals.h"
#include "engine/scene/scenes.h"
#include "model/game/custom_log_handler.h"
#include "model/game/game_manager.h"
#include "model/game/game_settings.h"
#include "model/game/zoom_source.h"
#include "model/store/support/kelto_manager.h"
#include "platform/disk.h"
#include "platform/folders.h"
#include "platform/http.h"
#include "platform/preferences.h"
#include "view/city/camera/village_camera.h"
#include "view/kingdom/camera/kingdom_camera.h"
#include "view/loading/start_pictures.h"
#include "view/screens/kingdom/popups/sea_map_popups.h"
#include "view/store/support/web_view_manager.h"
#include "view/ui/screens/pax_ui_manager.h"
#include "view/ui/screens/ui_root.h"

namespace tidecrown {
namespace {

using platform::Folders;

std::filesystem::path SettingsFile(const ApplicationOptions& options) {
    if (!options.settingsFile.empty()) {
        return options.settingsFile;
    }
    const std::filesystem::path usersOwn = Folders::Config() / "settings.json";
    return std::filesystem::exists(usersOwn) ? usersOwn : GameSettings::DefaultFile();
}

/// Blocks of a quarter megabyte or more (decoded pictures, the driver's textures and targets, the texts of design data
/// and answers) get mappings of their own, which go back to the system when they are freed. Left to itself, the C
/// library raises that bound to the largest block freed so far, tens of megabytes after the first pictures, and a
/// restart's megabytes then land in the heap among small objects that outlive them: the heap grows with every restart.
/// The heap's top goes back by itself only past 32 MB, and otherwise when the device returns freed memory after
/// drawing: the buffers that a frame makes and frees would else be handed back and faulted in again in every frame.
void KeepLargeBlocksOutOfTheHeap() {
#ifdef __GLIBC__
    constexpr int OWN_MAPPING_FROM = 256 * 1024;
    constexpr int TRIMMED_FROM = 32 * 1024 * 1024;
    mallopt(M_MMAP_THRESHOLD, OWN_MAPPING_FROM);
    mallopt(M_TRIM_THRESHOLD, TRIMMED_FROM);
#endif
}

/// The scenes' cameras, where the model reads their zoom.
ZoomSource* SceneCamera(ZoomSource::Scene scene) {
    if (scene == ZoomSource::Scene::City) {
        return VillageCamera::Instance().Get();
    }
    return KingdomCamera::Instance().Get();
}

}  // namespace

Application::Application(const ApplicationOptions& options) {
    try {
        Start(options);
    } catch (...) {
        Shutdown();
        throw;
    }
}

Application::~Application() {
    GameFlow::Instance().QuitGame();
    Shutdown();
}

void Application::Start(const ApplicationOptions& options) {
    KeepLargeBlocksOutOfTheHeap();
    GameManager::UseRecipe(GameManagerRecipe());
    Folders::UseDataDir(options.dataDir);
    // Before the log, which is one of the files: without them the game would end at its first write, unheard. They
    // wait for the disk while the window begins to open.
    const std::filesystem::path folders[] = {Folders::Data(), Folders::Cache(), Folders::Logs()};
    std::future<void> writable = std::async(std::launch::async, [&folders] { platform::RequireWritable(folders); });
    GameSettings::Use(GameSettings::Load(SettingsFile(options)));
    platform::Http::SetTrustedCertificate(GameSettings::Current().trusted_certificate);
    _loop.emplace(engine::LoopOptions{.mode = options.mode,
                                      .size = options.size,
                                      .title = "Tidecrown",
                                      .resources = {Folders::Installation() / "assets" / "resources"},
                                      .pictures = StartPictures::Expected(),
                                      .programs = Folders::Cache() / "programs"});
    writable.get();

    // Subscribed before the flow is, so that an error is written down before it ends the game.
    _log = base::Make<GameLog>(Folders::Logs(), options.echo);
    base::Log::SetVerbose(options.echo == LogEcho::Everything);
    CustomLogHandler::Instance().LogMessageReceived.Add(_log.Get(), &GameLog::Write);
    base::Log::Info("Tidecrown {}", TIDECROWN_VERSION);

    PaxUIManager::ServeTheModel();
    ZoomSource::SetFinder(SceneCamera);
    KeltoManager::SetInGameView([](const std::string& url, const std::vector<std::string>& urlSchemes) {
        WebViewManager::Instance().ShowWebview(url, urlSchemes);
    });
    SeaMapPopups::Serve();
    SetFlow([]() -> IGameFlow& { return GameFlow::Instance(); });
    AddGameBehaviours();
    engine::Scenes::Load(START_SCENE);
    CreateUIRoot();
    CreateDeveloperTools();
    // A phone may end a paused application without notice, and a desktop may end one at any time.
    engine::Loop::Events().OnPause.Add([] { platform::Preferences::Save(); });
    engine::Loop::Events().OnEndOfFrame.Add([] { platform::Preferences::SaveWhenDue(); });
}

void Application::Shutdown() {
    _loop.reset();
    base::ResetGlobals();
    base::ReleaseDeferredObjects();
    platform::Http::Shutdown();
    platform::Preferences::Save();
    platform::Preferences::Unload();
}

int RunApplication(const ApplicationOptions& options) {
    try {
        return Application(options).GetLoop().Run();
    } catch (const std::exception& error) {
        fmt::print(stderr, "tidecrown: {}\n", error.what());
        if (options.mode == engine::LoopMode::Window) {
            engine::ShowStartError("Tidecrown cannot start", error.what());
        }
        return EXIT_FAILURE;
    }
}

}  // namespace tidecrown
