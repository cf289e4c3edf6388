/*
 * Declares three parts that work together to show the support site: an object that owns the
 * platform's web view and passes its events on as callbacks, a bar with buttons, and a manager
 * that creates both and decides what each event means. The manager's public flags carry the
 * navigation state from one page load to the next.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/behaviour.h"
#include "platform/services/web_view.h"

namespace tidecrown {

/// The bridge between a scene object and the platform's web view.
class WebViewObject final : public engine::Behaviour {
public:
    using Callback = std::function<void(const std::string&)>;

    // Has to run first: until it creates the plugin, the calls below reach no web view.
    void Init(Callback onJS, Callback onError, Callback onLoaded, bool transparent = false,
              const std::string& userAgent = {});
    void SetMargins(int left, int top, int right, int bottom);
    void SetVisibility(bool visible);
    void RegisterURLScheme(const std::string& scheme);
    void LoadURL(const std::string& url);
    void LoadHTML(const std::string& html, const std::string& baseUrl);
    void EvaluateJS(const std::string& js);
    [[nodiscard]] bool CanGoBack() const;
    void GoBack();

    // The plugin calls these.
    void CallFromJS(const std::string& message);
    void CallOnError(const std::string& error);
    void CallOnLoaded(const std::string& url);
    void SetKeyboardVisible(const std::string& visible);

    [[nodiscard]] bool visibility() const { return _visibility; }
    [[nodiscard]] bool keyboardVisible() const { return _keyboardVisible; }

protected:
    void WhenDestroyed() override;

private:
    void OnRestart();

    Callback onJS;
    Callback onError;
    Callback onLoaded;
    // Owned here and released in WhenDestroyed; null before Init and after destruction.
    std::unique_ptr<platform::WebViewPlugin> _plugin;
    bool _visibility = false;
    bool _keyboardVisible = false;
};

/// The native bar above the web view, with its back and close buttons.
class NavBarScript final : public engine::Behaviour {
public:
    void SetMargins(int left, int top, int right, int bottom);
    void SetBackListener(std::function<void()> callback);
    void SetExitListener(std::function<void()> callback);

    int height = 45;  // canvas units

protected:
    void WhenStarted() override;

private:
    // Returns false when the bar has no such button, which the two public setters turn into a
    // warning.
    bool SetListener(const char* button, std::function<void()> callback);
};

/// One web view at a time over the game, with the support site's own navigation.
class WebViewManager final : public base::Object {
public:
    static constexpr const char* TEMPLATE = "UI/Webview/WebViewObject";
    static constexpr const char* INFO_PAGE = "infoPage";

    static WebViewManager& Instance();

    void ShowWebview(const std::string& url, const std::vector<std::string>& urlSchemes = {});
    void DiscardWebview();
    void Back();
    void addJSNavBar();

    /// Null when none is shown.
    [[nodiscard]] const base::Ref<WebViewObject>& webview() const { return _webview; }

    // True once the loading page has handed over to the real address; ShowWebview resets it.
    bool alreadyLoaded = false;
    // Together these two count page loads with "&faq=ok", up to two, and Back uses them to choose
    // how far to go.
    bool firstConnectPassed = false;
    bool secondConnectPassed = false;
    // Read while showing and again as pages load, so set it before ShowWebview and leave it until
    // the view is closed.
    bool useNavBar = true;
    std::string language = "en";

private:
    void OnJS(const std::string& message);
    void OnError(const std::string& error);
    void OnLoaded(const std::string& url);
    void LoadInfoPage(const std::string& baseUrl);
    // The reverse of useNavBar: with the native bar on, the info pages are told navbar=false.
    [[nodiscard]] std::string NavBarQuery() const { return useNavBar ? "false" : "true"; }

    base::Ref<WebViewObject> _webview;
    // Kept while the loading page is up; OnLoaded then opens it.
    std::string _url;
};

}  // namespace tidecrown
