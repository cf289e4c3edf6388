#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/json.h"
#include "model/network/request_error.h"

namespace tidecrown {

class ILoginDataRequest;
struct LoginDataResponse;

/// Logs the player in, then loads the player's state in one burst of parallel requests.
class LoginManager final : public base::Object {
public:
    LoginManager();
    ~LoginManager() override;

    /// That of the current registry. It is empty until the login has answered.
    [[nodiscard]] static LoginDataResponse& LoginData();
    [[nodiscard]] static bool HasLoginData();

    /// The session identity is set before `onSucces` runs.
    void Login(const OnSuccess<LoginDataResponse>& onSucces, const OnFail& onFail);

    /// Sends the whole batch. A refusal of any part of it ends the game.
    void RequestLoginData();
    [[nodiscard]] bool RequestsArehandled() const { return requestsAreHandled; }
    /// From 0 to 1.
    [[nodiscard]] float Progress() const { return _progress; }

    /// Sends one request of the batch again. `callBack` runs once the login data holds the answer.
    void UpdateLoginData(const std::string& url, const base::Action<>& callBack = {});
    /// The same with a new body, which later refreshes keep.
    template <class Body>
    void UpdateLoginData(const std::string& url, const Body& updatePostParameters, const base::Action<>& callBack) {
        Resend(url, base::json::Encode(updatePostParameters), callBack);
    }
    [[nodiscard]] bool IsUpdatingLoginData(const std::string& url) const;

private:
    void OnLoginAnswered(const LoginDataResponse& data, const OnSuccess<LoginDataResponse>& onSucces,
                         const OnFail& onFail);
    void RequestAll();
    void OnRequestComplete();
    void Resend(const std::string& url, std::optional<std::string> body, const base::Action<>& callBack);
    [[nodiscard]] ILoginDataRequest* FindRequest(const std::string& url) const;

    std::shared_ptr<LoginDataResponse> loginData;  // shared with the requests that fill it
    std::vector<base::Ref<ILoginDataRequest>> requests;
    bool requestsAreHandled = false;
    int progressIndex = 0;
    float _progress = 0;
    bool _loggedIn = false;
};

}  // namespace tidecrown
