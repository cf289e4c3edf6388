#pragma once

#include <cstdint>
#include <string>

#include "base/task.h"
#include "model/game/flow_state.h"

namespace tidecrown {

/// Asks the content service where this build's bundles are, and waits until they are loaded. A failed
/// stage is tried again after a pause; too many failures in a row restart the game.
class LoadBundlesState final : public FlowState {
public:
    static constexpr int MIN_HTTP_RESPONSE_CODE = 100;
    static constexpr int MAX_HTTP_RESPONSE_CODE = 599;
    static constexpr int MIN_CLIENT_HTTP_RESPONSE_CODE = 400;
    static constexpr int MIN_SERVER_HTTP_RESPONSE_CODE = 500;
    static constexpr int MAX_ERRORS_COUNT = 5;
    static constexpr float RETRY_TIMEOUT = 6;  // real seconds

    void Enter() override;
    [[nodiscard]] float Progress() const override { return _progress; }
    [[nodiscard]] std::string ToString() const { return "LoadBundlesState:" + _stateDetails; }
    /// The loading screen's line: a word that the network is slow, while it is.
    [[nodiscard]] std::string StateDetails() const override;

private:
    struct Step;

    void SkipState();
    void ConnectAndLoadBundles();
    void RequestDlcVersion(const std::string& dlcCheckUrl);
    template <class Response>
    void RunCommand(const std::string& url, const Step& step, base::Action<const Response&> onOk);
    void LoadBundles();
    base::Task WaitBundles();
    void TellOfSlowNetwork();
    void ForgetSlowNetwork();

    void OnBrackwellCmdError(std::int64_t errorCode);
    [[nodiscard]] bool ShouldRetry() const { return _errorsCount < MAX_ERRORS_COUNT; }
    void RetryOrRestart(base::Task retry);
    base::Task RetryLoadingBundles();
    base::Task RetryConnectAndLoadBundles();
    base::Task PauseBeforeRetry(std::string details);
    void Report(std::string details);

    std::string _stateDetails;
    float _progress = 0;
    bool _slowNetwork = false;  // told, for the download under way
    bool _slowNoticeOpen = false;
    int _errorsCount = 0;  // in a row, of commands and of loading together; it outlasts restarts
    std::string _bundlesBaseUrl;
    std::string _brackwellManifestLocalPath;
};

}  // namespace tidecrown
