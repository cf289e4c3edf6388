#pragma once

#include <string>
#include <vector>

#include "model/network/login/skip_request_data.h"
#include "model/network/pipeline/server_request.h"
#include "model/network/preferences/player_prefs_manager.h"

namespace tidecrown {

/// One request of the login batch. It stays after the login, so that its part can be fetched again.
class ILoginDataRequest : public base::Object {
public:
    /// `callBack` runs after the answer has been stored, and never after a refusal.
    virtual void Request(const base::Action<>& callBack);
    [[nodiscard]] const std::string& URL() const { return _request.url; }
    [[nodiscard]] bool IsRequesting() const { return _isRequesting; }
    void UpdatePostParameters(std::string json) { _request.body = std::move(json); }

protected:
    /// `request` holds the callback that stores the answer.
    ILoginDataRequest(ServerRequest request, platform::HttpMethod method);

private:
    void OnError(int code);

    ServerRequest _request;
    bool _isRequesting = false;
};

/// A login-data request whose answer is a `T`.
template <class T>
class LoginDataRequest : public ILoginDataRequest {
public:
    LoginDataRequest(std::string url, const OnSuccess<T>& onSuccess,
                     platform::HttpMethod method = platform::HttpMethod::Get)
        : ILoginDataRequest(Get(std::move(url), onSuccess, {}), method) {}
};

/// Fetches only the entries of a list that the preference store does not hold yet, and adds them there.
template <class Entry, std::derived_from<ISkipRequestData> Body>
class LoginCachedData final : public LoginDataRequest<std::vector<Entry>> {
public:
    using List = std::vector<Entry>;

    LoginCachedData(std::string url, const OnSuccess<List>& onSuccess, Body body, std::string key)
        : LoginDataRequest<List>(
              std::move(url),
              [onSuccess, key](const List& answer) {
                  base::CallIfSet(onSuccess, answer);
                  Store(key, answer);
              },
              platform::HttpMethod::Post),
          _body(std::move(body)),
          playerPrefsKey(std::move(key)) {}

    void Request(const base::Action<>& callBack) override {
        if (const auto stored = PlayerPrefsManager::GetArray<Entry>(playerPrefsKey);
            stored && !IsSavedKey(playerPrefsKey)) {
            _body.SetSkip(static_cast<int>(stored->size()));
        }
        this->UpdatePostParameters(base::json::Encode(_body));
        LoginDataRequest<List>::Request(callBack);
    }

private:
    /// The saved mails are always fetched whole.
    static bool IsSavedKey(const std::string& key) { return key == "PLAYER_PREFS_SAVED_MAIL_KEY"; }

    static void Store(const std::string& key, const List& answer) {
        const std::optional<List> stored = PlayerPrefsManager::GetArray<Entry>(key);
        if (stored || !answer.empty()) {
            List merged = stored && !IsSavedKey(key) ? *stored : List{};
            merged.insert(merged.end(), answer.begin(), answer.end());
            PlayerPrefsManager::SetArray(key, merged);
        }
    }

    Body _body;
    std::string playerPrefsKey;
};

}  // namespace tidecrown
