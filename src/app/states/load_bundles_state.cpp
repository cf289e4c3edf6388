/*
 * Finds out from the content service where the bundles are, has them loaded and then moves on to
 * DOWNLOAD_DESING_DATA. Two commands run in a chain, the first giving the address for the second
 * and the second giving the base url and manifest for LoadBundles, whose end WaitBundles awaits.
 * Failures of commands and of loading share one counter and meet in RetryOrRestart.
 */
#include "app/states/load_bundles_state.h"

#include "app/flow/game_flow.h"
#include "model/game/coroutine_manager.h"
#include "view/content/bundles/brackwell_cmd.h"
#include "view/content/bundles/bundle_cache.h"
#include "view/content/bundles/bundles.h"
#include "view/content/bundles/settings.h"
#include "view/ui/popups/message_popups.h"
#include "view/ui/screens/pax_ui_manager.h"

namespace tidecrown {
namespace {

using namespace AssetBundles;

void Log(std::string_view message) {
    base::Log::Info("<color=green>LOAD_BUNDLES</color> {0}", message);
}

// Both ends count, so 100 and 599 are HTTP codes, while 0 or a negative number is not.
bool IsHttpErrorCode(std::int64_t code) {
    return code >= LoadBundlesState::MIN_HTTP_RESPONSE_CODE && code <= LoadBundlesState::MAX_HTTP_RESPONSE_CODE;
}

bool IsClientError(std::int64_t code) {
    return code >= LoadBundlesState::MIN_CLIENT_HTTP_RESPONSE_CODE &&
           code < LoadBundlesState::MIN_SERVER_HTTP_RESPONSE_CODE;
}

bool IsServerError(std::int64_t code) {
    return code >= LoadBundlesState::MIN_SERVER_HTTP_RESPONSE_CODE && code < LoadBundlesState::MAX_HTTP_RESPONSE_CODE;
}

}  // namespace

/// One command to the content service, and the state's progress before and after it.
struct LoadBundlesState::Step {
    const char* details;
    float from;
    float to;
};

void LoadBundlesState::Enter() {
    Log("Enter state:  LoadBundlesState");
    // The bundles may be complete already when a restarted game comes through here again.
    if (!Settings::Instance().Enabled() || Bundles::Instance().IsCompleted()) {
        SkipState();
    } else {
        ConnectAndLoadBundles();
    }
}

void LoadBundlesState::SkipState() {
    _progress = 1;
    GameFlow::Instance().ChangeState(GameFlowState::DOWNLOAD_DESING_DATA);
}

template <class Response>
void LoadBundlesState::RunCommand(const std::string& url, const Step& step, base::Action<const Response&> onOk) {
    using Command = BrackwellCmd<Response>;
    // The callbacks copy the step because the caller's is a temporary, gone once RunCommand has
    // returned. Its details point to a literal, so copying the pointer is enough.
    base::Make<Command>(CoroutineManager::Instance(), url)
        ->IfStarted(Guarded([this, step](const Command& command) {
            _stateDetails = step.details;
            _progress = step.from;
            Log("Command started " + command.Uri());
        }))
        .IfOk(Guarded([onOk = std::move(onOk)](const Command& command) { onOk(command.Response); }))
        .IfFinished(Guarded([this, step](const Command&) { _progress = step.to; }))
        .IfError(Guarded([this](const Command&, std::int64_t code, const std::string&) { OnBrackwellCmdError(code); }))
        .Execute();
}

void LoadBundlesState::ConnectAndLoadBundles() {
    AssetBundles::BundleCache::CheckAhead();  // while the content service is asked what to load
    const std::string url = Settings::Instance().Brackwell().BuildEnvironmentUrl(Bundles::SettingsItem());
    // The bar is shared by the two commands: this one covers 0 to 0.4 and the version request 0.4
    // to 1.
    RunCommand<EnvironmentResponse>(url, {"Getting brackwell environment", 0, 0.4F}, [this](const auto& environment) {
        Log("Success DlcCheck = " + environment.dlc_check);
        RequestDlcVersion(environment.dlc_check);
    });
}

void LoadBundlesState::RequestDlcVersion(const std::string& dlcCheckUrl) {
    const std::string url = BrackwellSettings::BuildDlcVersionUrl(dlcCheckUrl, Bundles::SettingsItem());
    RunCommand<DlcVersionResponse>(url, {"Getting DLC base url", 0.4F, 1}, [this](const auto& version) {
        Log("Success DlcVersionResponse = " + version.package_version);
        // Kept in members so that RetryLoadingBundles can load again without repeating the two
        // commands.
        _bundlesBaseUrl = version.base_url;
        _brackwellManifestLocalPath = version.manifest;
        LoadBundles();
    });
}

void LoadBundlesState::LoadBundles() {
    _stateDetails = "Bundles loading";
    Bundles::Instance().StartLoading(_bundlesBaseUrl, _brackwellManifestLocalPath);
    CoroutineManager::Instance().StartCoroutine(WaitBundles());
}

// Waits for the end of the loading in one or two stages. The first wait ends when loading stops or
// the download turns slow; only in the slow case is the player told and a second wait begun.
// Stopping the downloads from the notice also ends that wait, and the loading then counts as
// failed.
base::Task LoadBundlesState::WaitBundles() {
    // The player hears once a download that the loading screen would otherwise wait for without a word.
    co_await base::AsSoonAs([] { return !Bundles::Instance().InProcess() || Bundles::Instance().IsDownloadSlow(); });
    if (Bundles::Instance().InProcess()) {
        TellOfSlowNetwork();
        co_await base::AsSoonAs([] { return !Bundles::Instance().InProcess(); });
    }
    // Comes before the outcome is looked at, so that the notice is gone on success and on failure
    // alike.
    ForgetSlowNetwork();
    if (Bundles::Instance().IsCompleted()) {
        // Successful commands leave the count as it is; only complete bundles or a restart clear
        // it.
        _errorsCount = 0;
        GameFlow::Instance().ChangeState(GameFlowState::DOWNLOAD_DESING_DATA);
    } else {
        Report("Error while loading bundles");
        ++_errorsCount;
        RetryOrRestart(RetryLoadingBundles());
    }
}

std::string LoadBundlesState::StateDetails() const {
    return _slowNetwork ? "NETWORK_SLOW_STATUS" : FlowState::StateDetails();
}

void LoadBundlesState::TellOfSlowNetwork() {
    Report("The network is slow");
    _slowNetwork = true;
    // Set before the popup is shown, so that a callback from its closing cannot be overwritten by
    // this line.
    _slowNoticeOpen = true;
    // Retrying gives the downloads up, which ends the loading as a failure does: it starts again after the pause.
    PaxUIManager::ShowLocalizedChoise(
        "NETWORK_SLOW_TITLE", "NETWORK_SLOW_CONTENT", "BUTTON_WAIT", {}, "BUTTON_RETRY",
        [] { Bundles::Instance().StopDownloads(); }, Guarded([this] { _slowNoticeOpen = false; }));
}

void LoadBundlesState::ForgetSlowNetwork() {
    _slowNetwork = false;
    // HidePopUp goes by type, so the flag must tell that this notice is the one still open;
    // without it, another choice popup could be closed. The exchange also clears the flag first,
    // which makes a second call harmless.
    if (std::exchange(_slowNoticeOpen, false)) {
        UI().HidePopUp<ChoicePopUpController>();
    }
}

void LoadBundlesState::OnBrackwellCmdError(std::int64_t errorCode) {
    Report("Error");
    ++_errorsCount;
    // A code outside the HTTP range, such as 0, is treated like a client error such as 404: after
    // the pause the chain starts again from the environment, even if the version request was the
    // one that failed.
    if (!IsHttpErrorCode(errorCode) || IsClientError(errorCode)) {
        RetryOrRestart(RetryConnectAndLoadBundles());
    } else if (IsServerError(errorCode)) {
        base::Log::Error("Server http error. Response code: {}", errorCode);
    } else {
        base::Log::Error("Unknow http error. Response code: {}", errorCode);
    }
}

// Callers raise the count first. With a maximum of 5, the first four failures are retried and the
// fifth restarts the game; two failed commands and three failed loads add up to the same. On a
// restart the task is dropped without being handed to the coroutine manager.
void LoadBundlesState::RetryOrRestart(base::Task retry) {
    if (ShouldRetry()) {
        CoroutineManager::Instance().StartCoroutine(std::move(retry));
    } else {
        _errorsCount = 0;
        GameFlow::Instance().RestartGame(true);
    }
}

base::Task LoadBundlesState::RetryLoadingBundles() {
    co_await PauseBeforeRetry("Preparing to retry bundles loading");
    LoadBundles();
}

base::Task LoadBundlesState::RetryConnectAndLoadBundles() {
    co_await PauseBeforeRetry("Preparing to retry");
    ConnectAndLoadBundles();
}

base::Task LoadBundlesState::PauseBeforeRetry(std::string details) {
    Report(std::move(details));
    co_await base::RealSeconds(RETRY_TIMEOUT);
    Report("Retrying");
}

void LoadBundlesState::Report(std::string details) {
    _stateDetails = std::move(details);
    Log(_stateDetails);
}

}  // namespace tidecrown
