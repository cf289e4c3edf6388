/*
 * Collects requests for design files by name, so that callers asking for the same file share one
 * load. The first request starts the initialization if it is still needed, loading begins once
 * that completes, and the outcome goes to the callbacks gathered for the file.
 */
#include "model/network/design_loading/base_design_data_provider.h"

#include "base/log.h"

namespace tidecrown {

void BaseDesignDataProvider::GetDesignData(const std::string& fileName, Callback onComplete, Callback onError) {
    // Must be read before the next line, which creates the entry.
    const bool pending = _requests.contains(fileName);
    DesignDataRequest& request = _requests[fileName];
    request.OnComplete.push_back(std::move(onComplete));
    request.OnError.push_back(std::move(onError));
    if (pending) {
        base::Log::Info("Attempting to load {} more then 1 time.", fileName);
    } else if (IsInitialized()) {
        AdvanceLoading();
    } else if (!std::exchange(_initializationStarted, true)) {
        // Runs once; files requested in the meantime wait until OnInitializationComplete starts
        // them.
        Initialize();
    }
}

void BaseDesignDataProvider::AdvanceLoading() {
    for (const std::string& fileName : _requests.Keys()) {
        // LoadFile may finish at once and remove its request, and a callback may start others, so
        // each name is looked up again.
        DesignDataRequest* request = _requests.Find(fileName);
        if (request && !std::exchange(request->LoadingStarted, true)) {
            LoadFile(fileName);
        }
    }
}

BaseDesignDataProvider::DesignDataRequest BaseDesignDataProvider::TakeRequest(const std::string& fileName) {
    DesignDataRequest request = _requests.ValueOr(fileName);
    // Removed before the callbacks run, so one that asks for the same file again starts a new
    // load.
    _requests.erase(fileName);
    return request;
}

void BaseDesignDataProvider::OnFileWasLoaded(const std::string& fileName, const std::string& text) {
    const DesignDataRequest request = TakeRequest(fileName);
    for (const Callback& callback : request.OnComplete) {
        base::CallIfSet(callback, fileName, text);
    }
}

void BaseDesignDataProvider::OnFileLoadError(const std::string& fileName, const std::string& error) {
    const DesignDataRequest request = TakeRequest(fileName);
    for (const Callback& callback : request.OnError) {
        base::CallIfSet(callback, fileName, error);
    }
}

}  // namespace tidecrown
