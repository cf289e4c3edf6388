#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "base/event.h"
#include "base/log.h"

namespace tidecrown::AssetBundles {

/// Work that takes several frames and can be watched.
class IProcessor : public base::Object {
public:
    [[nodiscard]] virtual float Progress01() const = 0;
    [[nodiscard]] virtual bool InProcess() const = 0;
    [[nodiscard]] virtual bool IsCompleted() const = 0;
};

/// Keeps a processor's two flags.
class AbstractProcessor : public IProcessor {
public:
    [[nodiscard]] bool InProcess() const override { return _inProcess; }
    [[nodiscard]] bool IsCompleted() const override { return _isCompleted; }

protected:
    virtual void SetProgress01(float progress) = 0;
    void SetInProcess(bool inProcess) { _inProcess = inProcess; }
    void SetIsCompleted(bool isCompleted) { _isCompleted = isCompleted; }

private:
    bool _inProcess = false;
    bool _isCompleted = false;
};

/// A transfer that failed by itself has done all its operations.
enum class LoadingCompletedReason : std::int8_t {
    Undefined = -1,
    AllOperationsDone,
    SuboperationFailed,
    ManuallyStopped
};

/// How a loader ended. The payload is empty without success.
template <class T>
struct OperationCompletedEventArgs {
    bool IsSuccess = false;
    LoadingCompletedReason Reason = LoadingCompletedReason::Undefined;
    std::string Details;
    T Payload{};
};

/// Fetches one `T` and reports once. `InProcess` stays true afterwards, so it never runs again:
/// every attempt takes a new loader.
template <class T>
class AbstractLoader : public AbstractProcessor {
public:
    using CompletedArgs = OperationCompletedEventArgs<T>;
    using OperationCompleted = base::Action<AbstractLoader&, const CompletedArgs&>;

    [[nodiscard]] float Progress01() const override { return _progress; }
    [[nodiscard]] bool LoadingWasStopped() const { return _loadingWasStopped; }
    [[nodiscard]] const CompletedArgs& OnCompletedArgs() const { return _onCompletedArgs; }
    [[nodiscard]] std::optional<T> TryGetLastLoadedPayload() const {
        return _onCompletedArgs.Payload ? std::optional(_onCompletedArgs.Payload) : std::nullopt;
    }

    bool TryStartLoading() {
        if (InProcess()) {
            return false;
        }
        _loadingWasStopped = false;
        SetIsCompleted(false);
        StartLoading();
        return true;
    }

    /// False for a loader that has not started or has ended.
    virtual bool TryStopLoading() {
        if (!InProcess() || _hasEnded) {
            return false;
        }
        _loadingWasStopped = true;
        Complete(false, LoadingCompletedReason::ManuallyStopped, ClassName() + "TryStopLoading()");
        return true;
    }

    base::Event<AbstractLoader&, const CompletedArgs&> OnCompleted;

protected:
    void SetProgress01(float progress) override { _progress = std::clamp(progress, 0.0F, 1.0F); }
    [[nodiscard]] std::string ClassName() const { return base::ClassName(typeid(*this)); }

    virtual void StartLoading() { SetInProcess(true); }
    virtual CompletedArgs GetCompletedArgs(bool success, LoadingCompletedReason reason, std::string details) = 0;

    virtual void InvokeOnCompleted(const CompletedArgs& args) {
        _onCompletedArgs = args;
        OnCompleted.Raise(*this, args);
        SetIsCompleted(true);
    }

    /// Only the first call counts.
    void Complete(bool success, LoadingCompletedReason reason, std::string details) {
        if (!std::exchange(_hasEnded, true)) {
            const base::Ref<base::Object> alive(this);  // the callback may drop the last other handle
            InvokeOnCompleted(GetCompletedArgs(success, reason, std::move(details)));
        }
    }

private:
    float _progress = 0;
    bool _loadingWasStopped = false;
    bool _hasEnded = false;  // unlike IsCompleted, true while the callbacks run
    CompletedArgs _onCompletedArgs;
};

/// A loader with one callback, which runs before the event's listeners.
template <class T>
class AbstractLoaderOnce : public AbstractLoader<T> {
public:
    using AbstractLoader<T>::TryStartLoading;

    /// A loader that has started refuses, and keeps its own callback.
    bool TryStartLoading(AbstractLoader<T>::OperationCompleted callback) {
        if (this->IsCompleted() || this->InProcess()) {
            return false;
        }
        _callback = std::move(callback);  // first: a cached bundle completes inside the start
        return TryStartLoading();
    }

protected:
    void InvokeOnCompleted(const OperationCompletedEventArgs<T>& args) override {
        base::CallIfSet(std::exchange(_callback, nullptr), *this, args);
        AbstractLoader<T>::InvokeOnCompleted(args);
    }

private:
    AbstractLoader<T>::OperationCompleted _callback;
};

}  // namespace tidecrown::AssetBundles
