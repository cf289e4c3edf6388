#pragma once

#include <string>
#include <vector>

#include "base/ordered_map.h"
#include "base/ref.h"

namespace tidecrown {

/// A place that design-data files come from. A file is loaded once at a time, however many ask for it,
/// and each of them hears the outcome once. Main thread only.
class BaseDesignDataProvider : public base::Object {
public:
    /// Takes the file name, and its text or the reason why there is none.
    using Callback = base::Action<const std::string&, const std::string&>;

    void GetDesignData(const std::string& fileName, Callback onComplete, Callback onError);

protected:
    [[nodiscard]] virtual bool IsInitialized() const { return true; }
    /// Ends, at once or later, with `OnInitializationComplete`.
    virtual void Initialize() {}
    /// Ends, at once or later, with `OnFileWasLoaded` or `OnFileLoadError`.
    virtual void LoadFile(const std::string& fileName) = 0;

    void OnInitializationComplete() { AdvanceLoading(); }
    void OnFileWasLoaded(const std::string& fileName, const std::string& text);
    void OnFileLoadError(const std::string& fileName, const std::string& error);

private:
    struct DesignDataRequest {
        std::vector<Callback> OnComplete;
        std::vector<Callback> OnError;
        bool LoadingStarted = false;
    };

    void AdvanceLoading();
    /// Without callbacks when nobody waits for the file.
    DesignDataRequest TakeRequest(const std::string& fileName);

    base::OrderedMap<std::string, DesignDataRequest> _requests;
    bool _initializationStarted = false;
};

}  // namespace tidecrown
