/*
 * Shows a support site in one web view over the game and steers it by the addresses it loads and
 * the messages it sends. ShowWebview clones the template, hooks up the callbacks, sets margins and
 * schemes, then loads a local loading page; once OnLoaded sees that page, it moves on to the
 * address asked for. Links to go back or to exit arrive in OnJS, while OnError may swap in an
 * error page. Closing goes through DiscardWebview, which also clears the manager's reference.
 */
#include "view/store/support/web_view_manager.h"

#include <fmt/core.h>

#include "base/encoding.h"
#include "base/globals.h"
#include "base/log.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/controls/control.h"
#include "engine/canvas/rect_transform.h"
#include "engine/resources/resources.h"
#include "model/game/game_flow.h"
#include "model/game/game_settings.h"
#include "model/game/prompts.h"
#include "model/store/support/kelto_manager.h"
#include "view/ui/screens/pax_ui_manager.h"

namespace tidecrown {
namespace {

constexpr const char* EXIT_SCHEME = "exit://";
constexpr const char* BACK_SCHEME = "back://";
constexpr const char* TICKET_SCRIPT =
    "function kelto_onTicketCreationResult(wasTicketCreated, message) {window.location.href = "
    "'ticket://'+(wasTicketCreated?1:0)+'/'+message; };";
// "ticket://" and a 1 or a 0, then "/" and the message.
constexpr size_t TICKET_FLAG_AT = 9;
constexpr size_t TICKET_MESSAGE_AT = 11;

const SupportSettings& Support() {
    return GameSettings::Current().support;
}

}  // namespace

// The web view's object

void WebViewObject::Init(Callback onJSCallback, Callback onErrorCallback, Callback onLoadedCallback, bool transparent,
                         const std::string& userAgent) {
    // The callbacks are stored before the plugin is created, so whatever it reports first already
    // finds them in place.
    onJS = std::move(onJSCallback);
    onError = std::move(onErrorCallback);
    onLoaded = std::move(onLoadedCallback);
    _plugin = platform::WebViewPlugin::Create(GetNode().Name());
    _plugin->Init({.fromJS = Guarded([this](const std::string& text) { CallFromJS(text); }),
                   .onError = Guarded([this](const std::string& text) { CallOnError(text); }),
                   .onLoaded = Guarded([this](const std::string& text) { CallOnLoaded(text); }),
                   .keyboardVisible = Guarded([this](const std::string& text) { SetKeyboardVisible(text); })},
                  transparent, userAgent);
    Flow().applicationRestartEvent.Add(this, &WebViewObject::OnRestart);
}

void WebViewObject::WhenDestroyed() {
    // With the plugin gone, the forwarding methods below turn into no-ops and CanGoBack answers
    // false.
    _plugin = nullptr;
    Flow().applicationRestartEvent.Remove(this, &WebViewObject::OnRestart);
}

void WebViewObject::OnRestart() {
    // Goes through the manager instead of destroying its own node, so that the manager's reference
    // is cleared as well.
    WebViewManager::Instance().DiscardWebview();
}

void WebViewObject::SetMargins(int left, int top, int right, int bottom) {
    if (_plugin) {
        _plugin->SetMargins(left, top, right, bottom);
    }
}

void WebViewObject::SetVisibility(bool visible) {
    // Remembered even without a plugin, so visibility() reports the last value asked for.
    _visibility = visible;
    if (_plugin) {
        _plugin->SetVisibility(visible);
    }
}

void WebViewObject::RegisterURLScheme(const std::string& scheme) {
    if (_plugin && !scheme.empty()) {
        _plugin->RegisterURLScheme(scheme);
    }
}

void WebViewObject::LoadURL(const std::string& url) {
    if (_plugin && !url.empty()) {
        _plugin->LoadURL(url);
    }
}

void WebViewObject::LoadHTML(const std::string& html, const std::string& baseUrl) {
    if (_plugin && !html.empty()) {
        _plugin->LoadHTML(html, baseUrl);
    }
}

void WebViewObject::EvaluateJS(const std::string& js) {
    if (_plugin) {
        // The script travels as a javascript: address, so it runs inside the page that is showing
        // and does not replace it with a new one.
        _plugin->LoadURL("javascript:" + js);
    }
}

bool WebViewObject::CanGoBack() const {
    return _plugin && _plugin->CanGoBack();
}

void WebViewObject::GoBack() {
    if (_plugin) {
        _plugin->GoBack();
    }
}

void WebViewObject::CallFromJS(const std::string& message) {
    if (onJS) {
        onJS(message);
    }
}

void WebViewObject::CallOnError(const std::string& error) {
    if (onError) {
        onError(error);
    }
}

void WebViewObject::CallOnLoaded(const std::string& url) {
    if (onLoaded) {
        onLoaded(url);
    }
}

void WebViewObject::SetKeyboardVisible(const std::string& visible) {
    // The state comes as text; anything but exactly "true" counts as hidden.
    _keyboardVisible = visible == "true";
}

// The bar

void NavBarScript::WhenStarted() {
    // With the default height of 45 this gives the offsets (0, -46) and (0, 0).
    SetMargins(0, 0, 0, height);
}

void NavBarScript::SetMargins(int left, int top, int right, int bottom) {
    // The lower edge lies one unit beyond the bottom margin.
    engine::RectTransform::Of(GetNode()).SetOffsets({static_cast<float>(left), static_cast<float>(-(bottom + 1))},
                                                    {static_cast<float>(-right), static_cast<float>(top)});
}

bool NavBarScript::SetListener(const char* name, std::function<void()> callback) {
    const base::Ref<engine::Node> child = GetNode().Find(name);
    // A missing child and a child without a button end the same way: false, with nothing hooked up
    // or shown.
    const base::Ref<engine::Button> button = child ? child->Get<engine::Button>() : nullptr;
    if (!button) {
        return false;
    }
    button->OnClick.Add(this, [callback = std::move(callback)] { callback(); });
    // The button is switched on only after it has a handler, so a visible one does something when
    // tapped.
    child->SetActive(true);
    return true;
}

void NavBarScript::SetBackListener(std::function<void()> callback) {
    if (!SetListener("Back", std::move(callback))) {
        base::Log::Warning("Trying to set a Back listener, but no back button present");
    }
}

void NavBarScript::SetExitListener(std::function<void()> callback) {
    if (!SetListener("Exit", std::move(callback))) {
        base::Log::Warning("Trying to set a Exit listener, but no exit button present");
    }
}

// The web view

WebViewManager& WebViewManager::Instance() {
    return base::Global<WebViewManager>();
}

void WebViewManager::ShowWebview(const std::string& url, const std::vector<std::string>& urlSchemes) {
    // Any earlier view goes first, which keeps to one view at a time.
    DiscardWebview();
    const base::Ref<engine::Canvas> canvas = UI().Canvas();
    const base::Ref<engine::Node> view = engine::Resources::Require<engine::Node>(TEMPLATE)->Clone(&canvas->GetNode());
    _webview = view->GetOrAdd<WebViewObject>();
    _url = url;
    // Must be false before the loading page is loaded; otherwise OnLoaded would take its first
    // arrival for a return and close the view.
    alreadyLoaded = false;
    _webview->Init(Guarded([this](const std::string& text) { OnJS(text); }),
                   Guarded([this](const std::string& text) { OnError(text); }),
                   Guarded([this](const std::string& text) { OnLoaded(text); }));

    // The template's offsets are in canvas units and the web view takes scaled ones. The right and
    // top offsets are negative when the area is inset, hence the sign change: at scale 2, an upper
    // offset of -30 becomes a top margin of 60.
    const float scale = canvas->ScaleFactor();
    const engine::RectTransform& area = engine::RectTransform::Of(*view);
    const int left = static_cast<int>(scale * area.OffsetMin().x);
    const int bottom = static_cast<int>(scale * area.OffsetMin().y);
    const int right = static_cast<int>(-(scale * area.OffsetMax().x));
    int top = static_cast<int>(-(scale * area.OffsetMax().y));
    if (useNavBar && view->ChildCount() > 0) {
        const base::Ref<NavBarScript> bar = view->Child(0)->GetOrAdd<NavBarScript>();
        bar->SetBackListener(Guarded([this] { Back(); }));
        bar->SetExitListener(Guarded([this] { DiscardWebview(); }));
        // Moves the page down to leave room for the bar: 45 units at scale 2 add 90 to the top
        // margin.
        top += static_cast<int>(scale * static_cast<float>(bar->height));
    }
    _webview->SetMargins(left, top, right, bottom);
    _webview->SetVisibility(true);
    // OnJS needs these two for leaving and going back; the caller's own schemes are added after
    // them.
    for (const char* scheme : {EXIT_SCHEME, BACK_SCHEME}) {
        _webview->RegisterURLScheme(scheme);
    }
    for (const std::string& scheme : urlSchemes) {
        _webview->RegisterURLScheme(scheme);
    }
    // The address serves only as the base of a local page: it carries the query and gives OnLoaded
    // the name "loadingpage.html" to recognise.
    LoadInfoPage("http://loadingpage.html?action=loading&language=" + language + "&navbar=" + NavBarQuery());
}

void WebViewManager::LoadInfoPage(const std::string& baseUrl) {
    // The text comes from an asset, so the page can appear without a connection. _webview must be
    // set here; both callers see to that.
    const auto page = engine::Resources::Require<engine::TextAsset>(INFO_PAGE);
    _webview->LoadHTML(page->Text(), baseUrl);
}

void WebViewManager::DiscardWebview() {
    // The reference is emptied before the node is destroyed, so a nested or repeated call finds
    // nothing left to do. The second test covers a view that was already destroyed some other way.
    if (const base::Ref<WebViewObject> view = std::exchange(_webview, nullptr); view && !view->IsDestroyed()) {
        view->GetNode().Destroy();
    }
}

void WebViewManager::OnJS(const std::string& message) {
    // The prefixes stop at the colon, so they match whatever follows it. A message that fits no
    // branch is ignored.
    if (message.starts_with("exit:")) {
        DiscardWebview();
    } else if (message.starts_with("back:")) {
        Back();
    } else if (message.starts_with("ticket:")) {
        if (message.size() > TICKET_MESSAGE_AT) {
            base::Log::Info("[WebView] ticket created: {}, {}", message[TICKET_FLAG_AT] == '1',
                            message.substr(TICKET_MESSAGE_AT));
        }
    } else if (KeltoManager::IsLegalDocument(message)) {
        Prompts::OpenInBrowser(message);
    }
}

void WebViewManager::OnLoaded(const std::string& url) {
    // A load can be reported after the view was discarded.
    if (!_webview) {
        return;
    }
    if (url.find("loadingpage.html") != std::string::npos) {
        // Seeing the loading page a second time means the player has gone back past the first real
        // page, so the view closes instead of loading the site again.
        if (alreadyLoaded) {
            DiscardWebview();
            return;
        }
        // The suffix starts with "&", so _url is expected to carry a query already. It is added
        // only when the native bar supplies the exit button.
        _webview->LoadURL(useNavBar ? _url + "&exitbtn=false" : _url);
        alreadyLoaded = true;
        return;
    }
    if (!useNavBar && url.find("facebook") != std::string::npos) {
        addJSNavBar();
    }
    // Evaluated for each page after the loading page, since a function defined in one document is
    // gone in the next.
    _webview->EvaluateJS(TICKET_SCRIPT);
    // The first such page sets the first flag and the second page the other; further ones change
    // nothing until Back clears them.
    if (url.find("&faq=ok") != std::string::npos) {
        if (!firstConnectPassed) {
            firstConnectPassed = true;
        } else if (!secondConnectPassed) {
            secondConnectPassed = true;
        }
    }
}

void WebViewManager::OnError(const std::string& error) {
    // The plugin's text is a code, a tab and a description: "-2\tNo host" splits into "-2" and "No
    // host". Without a tab it is ignored.
    const size_t tab = error.find('\t');
    if (!_webview || tab == std::string::npos) {
        return;
    }
    const std::string code = error.substr(0, tab);
    const std::string description = error.substr(tab + 1);
    // Just these two codes bring up the error page; for others the current page stays.
    if (code != "-1009" && code != "-2") {
        return;
    }
    // The description is percent-encoded because it may hold spaces or "&", which would break the
    // query. For the example above the message is "No host (-2)".
    LoadInfoPage("http://errorpage.html?action=error&language=" + language + "&navbar=" + NavBarQuery() +
                 "&message=" + base::PercentEncode(description + " (" + code + ")") + "&errorcode=" + code);
}

void WebViewManager::Back() {
    if (!_webview) {
        return;
    }
    // After two of the "&faq=ok" pages a single step is not enough, so the script jumps to near
    // the start of the history. From the last of 5 entries it goes by -5 + 2 = -3 and lands on the
    // second. Both flags are cleared, and counting starts anew.
    if (_webview->CanGoBack() && secondConnectPassed) {
        secondConnectPassed = false;
        firstConnectPassed = false;
        _webview->EvaluateJS("window.history.go(- window.history.length + 2);");
    } else if (!_webview->CanGoBack()) {
        // Nothing lies behind this page, so going back means leaving.
        DiscardWebview();
    } else {
        // An ordinary step back restarts the count, so the two pages must come without a step back
        // between them.
        firstConnectPassed = false;
        _webview->GoBack();
    }
}

void WebViewManager::addJSNavBar() {
    const std::string images = "https://" + Support().static_host + "/webview/";
    // Doubled braces come out of fmt as single ones, and {0} puts the image address into both
    // links. The spacer has the bar's 35px so that the fixed bar does not cover the top of the
    // page. The links use the back and exit schemes, so taps on them end up in OnJS.
    _webview->EvaluateJS(fmt::format(
        "(function() {{ var bar = document.createElement('div');"
        "bar.style.cssText = "
        "'position:fixed;top:0;left:0;width:100%;min-height:35px;background:#fff;z-index:2147483647;';"
        "bar.innerHTML = '<a href=\"back://\"><img src=\"{0}back.png\" "
        "style=\"height:31px;position:absolute;left:0;\"></a>"
        "<a href=\"exit://\"><img src=\"{0}close.png\" style=\"height:31px;position:absolute;right:30px;\"></a>';"
        "var spacer = document.createElement('div'); spacer.style.height = '35px';"
        "document.body.insertBefore(spacer, document.body.firstChild); document.body.appendChild(bar); }})();",
        images));
}

}  // namespace tidecrown
