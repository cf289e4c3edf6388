#pragma once

#include <any>
#include <cstdint>
#include <string>

#include "base/json.h"
#include "base/task.h"
#include "model/game/coroutine_manager.h"
#include "view/content/bundles/web_request.h"

namespace tidecrown::AssetBundles {

/// Where to ask for this product's content version.
struct EnvironmentResponse {
    /// Throws unless the address is https.
    void OnJsonRead() const;

    std::string dlc_check;
};
JSON_FIELDS(EnvironmentResponse, dlc_check);

/// Where the content for this client lives.
struct DlcVersionResponse {
    /// Throws without a manifest, or unless the address is https.
    void OnJsonRead() const;

    std::string manifest;  // relative to the base
    std::string base_url;
    std::string package_version;
};
JSON_FIELDS(DlcVersionResponse, manifest, base_url, package_version);

/// One question to the content service. Its callbacks run in this order: started, ok or error, finished.
/// The error code is the HTTP status, or 0 when no answer came.
///
///     base::Make<BrackwellCmd<EnvironmentResponse>>(CoroutineManager::Instance(), url)->IfOk(...).Execute();
template <class T>
class BrackwellCmd final : public base::Object {
public:
    using Callback = base::Action<BrackwellCmd&>;
    using ErrorCallback = base::Action<BrackwellCmd&, std::int64_t, const std::string&>;

    BrackwellCmd(CoroutineManager& coroutines, std::string uri) : _uri(std::move(uri)), _coroutines(&coroutines) {}

    BrackwellCmd& IfStarted(Callback callback) { return Set(_onStarted, std::move(callback)); }
    BrackwellCmd& IfOk(Callback callback) { return Set(_onOk, std::move(callback)); }
    BrackwellCmd& IfError(ErrorCallback callback) { return Set(_onError, std::move(callback)); }
    BrackwellCmd& IfFinished(Callback callback) { return Set(_onFinished, std::move(callback)); }

    /// The command keeps itself until it has finished.
    void Execute() { _coroutines->StartCoroutine(Run()); }

    [[nodiscard]] const std::string& Uri() const { return _uri; }

    T Response;
    std::any Userdata;

private:
    template <class Action>
    BrackwellCmd& Set(Action& slot, Action callback) {
        slot = std::move(callback);
        return *this;
    }

    base::Task Run() {
        const auto request = base::Make<WebRequest>(_uri);
        request->Send();
        base::CallIfSet(_onStarted, *this);
        while (!request->Poll()) {
            co_await base::Shortly();
        }
        if (!request->HasError()) {
            Accept(*request);
        }
        if (request->HasError()) {
            base::CallIfSet(_onError, *this, request->ResponseCode(), request->Error());
        }
        base::CallIfSet(_onFinished, *this);
    }

    void Accept(WebRequest& request) {
        try {
            // An answer of "null" would otherwise pass for an empty record.
            Response = base::json::Decode<std::optional<T>>(request.Text()).value();
            base::CallIfSet(_onOk, *this);
        } catch (const std::exception& error) {
            request.Reject(error.what());
        }
    }

    std::string _uri;
    base::Weak<CoroutineManager> _coroutines;
    Callback _onStarted;
    Callback _onFinished;
    Callback _onOk;
    ErrorCallback _onError;
};

}  // namespace tidecrown::AssetBundles
