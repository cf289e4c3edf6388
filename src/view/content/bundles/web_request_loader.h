/*
 * Runs one web request inside a coroutine and turns its outcome into the loader's completion.
 * StartLoading creates the request, DoWhileLoading waits, sends, polls and completes, and
 * GetCompletedArgs takes the request and makes the payload. A load can also end from outside,
 * through TryStopLoading or the coroutiner's stop event. _loadingRequest and _coroutine are shared
 * by all these paths, and a null in either means that part is over.
 */
#pragma once

#include "view/content/bundles/bundle_log.h"
#include "view/content/bundles/coroutiner.h"
#include "view/content/bundles/factory.h"
#include "view/content/bundles/loader.h"
#include "view/content/bundles/web_request.h"

namespace tidecrown::AssetBundles {

/// A loader that makes its payload from the answer to one web request.
template <class T>
class AbstractWebRequestLoaderOnce : public AbstractLoaderOnce<T> {
public:
    explicit AbstractWebRequestLoaderOnce(std::string uri)
        : _uri(std::move(uri)), _coroutiner(&AbstractFactory::Instance().GetCoroutiner()) {}

    [[nodiscard]] virtual std::string Uri() const { return _uri; }
    /// Whether its download is on its way, and slow.
    [[nodiscard]] bool IsSlow() const { return _loadingRequest && _loadingRequest->IsSlow(); }

    /// Seconds.
    [[nodiscard]] float DelayBeforeSendingRequest() const { return _delayBeforeSendingRequest; }
    // Read once, when the coroutine begins, so it must be set before loading starts. Zero or less
    // sends at once.
    void SetDelayBeforeSendingRequest(float seconds) { _delayBeforeSendingRequest = seconds; }

    bool TryStopLoading() override {
        // Holds the loader until this returns, since completing the load may make its owner drop
        // the last reference.
        const base::Ref<base::Object> alive(this);
        if (!AbstractLoaderOnce<T>::TryStopLoading()) {
            return false;
        }
        // The member is cleared before the stop, so OnCoroutineStopped finds no match and does not
        // complete the load a second time.
        _coroutiner->StopCoroutine(std::exchange(_coroutine, nullptr));
        return true;
    }

protected:
    [[nodiscard]] virtual base::Ref<WebRequest> CreateRequest() const = 0;
    /// Throws, with the reason, when the answer is of no use.
    [[nodiscard]] virtual T CreatePayload(WebRequest& request) const = 0;
    virtual void DoOnRequestSent(const WebRequest& /*request*/) {}
    virtual void DoOnRequestDone(const WebRequest& /*request*/) {}

    void StartLoading() override {
        AbstractLoaderOnce<T>::StartLoading();
        LogAboutLoadingStart();
        // Only created here; the coroutine sends it, after the delay.
        _loadingRequest = CreateRequest();
        _coroutine = base::Make<Routine>(DoWhileLoading());
        // Passes a reference of its own, because the routine clears _coroutine when it ends.
        _coroutiner->StartCoroutine(base::Ref(_coroutine));
    }

    OperationCompletedEventArgs<T> GetCompletedArgs(bool success, LoadingCompletedReason reason,
                                                    std::string details) override {
        // Taken out of the member on every outcome, so a failed or stopped load drops its request
        // on return and the polling loop finds null.
        const base::Ref<WebRequest> request = std::exchange(_loadingRequest, nullptr);
        if (!success) {
            return {false, reason, std::move(details)};
        }
        try {
            return {true, reason, std::move(details), CreatePayload(*request)};
        } catch (const std::exception& error) {
            // A good transfer can still fail here, with the reason left as it was. Reject records
            // the message that the details below print, and a BundleRequest also drops its bundle
            // and removes the cached version.
            request->Reject(error.what());
            return {false, reason, GetLoadingDetails(*request)};
        }
    }

private:
    void LogAboutLoadingStart() const {
        StringExtensions::Log(fmt::format("{}.StartLoading()\n_uri:{}", this->ClassName(), Uri()));
    }

    [[nodiscard]] std::string GetLoadingDetails(const WebRequest& request) const {
        return fmt::format("{}.DoWhileLoading()\nError:{}\nResponse code: {}", this->ClassName(), request.Error(),
                           request.ResponseCode());
    }

    // Poll does more than look: it is what finishes the request once the exchange is done. A null
    // request counts as not in progress, which ends the loop after a stop.
    [[nodiscard]] bool IsRequestInProgress() const { return _loadingRequest && !_loadingRequest->Poll(); }

    // A stop releases the request at any of the waits, and in any of the hooks.
    base::Task DoWhileLoading() {
        _coroutiner->OnCoroutineStopped.Add(this, &AbstractWebRequestLoaderOnce::OnCoroutineStopped);
        if (_delayBeforeSendingRequest > 0) {
            co_await base::Seconds(_delayBeforeSendingRequest);
        }
        // The local reference keeps the request alive through the hook, even if the hook stops the
        // load and so clears the member.
        if (const base::Ref<WebRequest> request = _loadingRequest) {
            request->Send();
            DoOnRequestSent(*request);
        }
        // A request that finished inside Send, such as a cached bundle, skips this loop without a
        // wait.
        while (IsRequestInProgress()) {
            this->SetProgress01(_loadingRequest->Progress());
            co_await base::Shortly();
        }
        // Null when the load was stopped meanwhile; it has then been completed already and must
        // not be again.
        if (const base::Ref<WebRequest> request = _loadingRequest) {
            DoOnRequestDone(*request);
            this->Complete(!request->HasError(), LoadingCompletedReason::AllOperationsDone,
                           request->HasError() ? GetLoadingDetails(*request) : "");
        }
        _coroutine = nullptr;
        _coroutiner->OnCoroutineStopped.RemoveAll(this);
    }

    void OnCoroutineStopped(ICoroutiner& /*sender*/, const CoroutineStoppedEventArgs& args) {
        // The event reports any coroutine of the shared coroutiner, so others are ignored. If this
        // one is stopped from outside, the load ends as failed instead of staying unfinished.
        if (args.Coroutine == _coroutine) {
            _coroutine = nullptr;
            this->Complete(false, LoadingCompletedReason::SuboperationFailed,
                           this->ClassName() + "_coroutiner_OnCoroutineStopped()");
        }
    }

    base::Ref<WebRequest> _loadingRequest;  // dropping it aborts the transfer
    std::string _uri;
    base::Weak<ICoroutiner> _coroutiner;
    base::Ref<Routine> _coroutine;
    float _delayBeforeSendingRequest = 0;
};

}  // namespace tidecrown::AssetBundles
