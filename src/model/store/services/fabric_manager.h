#pragma once

#include <optional>
#include <string>

#include "base/log.h"
#include "base/ref.h"

namespace tidecrown {

/// The game's side of the crash reports: the log's errors, the server's crashes, and keys that say which build,
/// server and player a report comes from.
class FabricManager final : public base::Object {
public:
    /// The text resource that holds the build's configuration keys, a JSON object of texts.
    static constexpr const char* JENKINS_CONFIG_FILE_NAME = "JenkinsConfiguration";

    FabricManager();

    /// `buildConfiguration` is the text of the resource named above, when the build has one.
    void ServerSelected(const std::optional<std::string>& buildConfiguration);
    void AddJenkinsKeys(const std::optional<std::string>& buildConfiguration);
    void Uninit();
    void SetUser(const std::string& userId);
    /// Nothing when either is empty.
    static void AddCustomKey(const std::string& key, const std::string& data);
    /// Strips numbers with a point, such as versions and times, so that like crashes group together.
    [[nodiscard]] static std::string ServerCrashReason(const std::string& responseText, const std::string& url);

private:
    void AddLog(const std::string& message, const std::string& stackTrace, base::LogType type);
    void OnServerCrashEvent(int errorCode, const std::string& responseText, const std::string& url);
};

}  // namespace tidecrown
