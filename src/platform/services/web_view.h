#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace platform {

/// The phone's web view, drawn over the game. It calls back on the main thread.
class WebViewPlugin {
public:
    struct Callbacks {
        std::function<void(const std::string&)> fromJS;   // a script's message, or a URL of a registered scheme
        std::function<void(const std::string&)> onError;  // a code, a tab and a description
        std::function<void(const std::string&)> onLoaded;
        std::function<void(const std::string&)> keyboardVisible;  // "true" or "false"
    };

    /// `objectName` names the scene object that the view calls back.
    static std::unique_ptr<WebViewPlugin> Create(const std::string& objectName);
    virtual ~WebViewPlugin() = default;

    virtual void Init(Callbacks callbacks, bool transparent, const std::string& userAgent) = 0;
    virtual void SetMargins(int left, int top, int right, int bottom) = 0;
    virtual void SetVisibility(bool visible) = 0;
    virtual void RegisterURLScheme(const std::string& scheme) = 0;
    virtual void LoadURL(const std::string& url) = 0;
    virtual void LoadHTML(const std::string& html, const std::string& baseUrl) = 0;
    [[nodiscard]] virtual bool CanGoBack() = 0;
    virtual void GoBack() = 0;
};

/// The stand-in: what the newest view was asked, and its callbacks for tests to raise.
class StandInWebView final : public WebViewPlugin {
public:
    /// The newest view that has not been destroyed; null when there is none.
    static StandInWebView* Latest();

    explicit StandInWebView(std::string objectName);
    ~StandInWebView() override;

    void Init(Callbacks callbacks, bool transparent, const std::string& userAgent) override;
    void SetMargins(int left, int top, int right, int bottom) override;
    void SetVisibility(bool visible) override;
    void RegisterURLScheme(const std::string& scheme) override;
    void LoadURL(const std::string& url) override;
    void LoadHTML(const std::string& html, const std::string& baseUrl) override;
    bool CanGoBack() override { return _history.size() > 1; }
    void GoBack() override;

    void RaiseFromJS(const std::string& message) const;
    void RaiseError(const std::string& error) const;
    void RaiseLoaded(const std::string& url) const;

    /// Each call, as "Name argument ...".
    std::vector<std::string> calls;
    std::string objectName;
    int margins[4] = {};
    bool visible = false;
    std::string html;
    std::string baseUrl;

private:
    Callbacks _callbacks;
    std::set<std::string> _schemes;
    std::vector<std::string> _history;
};

}  // namespace platform
