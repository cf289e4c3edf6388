/*
 * Imitates a web view without showing anything: it logs calls, keeps a page history and passes
 * events to the callbacks given to Init. A test finds the view through Latest and plays the page's
 * part with the Raise methods, which do nothing for a callback that was not set.
 */
#include "platform/services/web_view.h"

#include <fmt/core.h>

namespace platform {
namespace {

StandInWebView* latest = nullptr;

void Call(const std::function<void(const std::string&)>& callback, const std::string& text) {
    if (callback) {
        callback(text);
    }
}

}  // namespace

std::unique_ptr<WebViewPlugin> WebViewPlugin::Create(const std::string& objectName) {
    return std::make_unique<StandInWebView>(objectName);
}

StandInWebView* StandInWebView::Latest() {
    return latest;
}

StandInWebView::StandInWebView(std::string objectName) : objectName(std::move(objectName)) {
    latest = this;
}

StandInWebView::~StandInWebView() {
    // An older view that goes away must not clear the pointer to a newer one.
    if (latest == this) {
        latest = nullptr;
    }
}

void StandInWebView::Init(Callbacks callbacks, bool transparent, const std::string& userAgent) {
    _callbacks = std::move(callbacks);
    calls.push_back(fmt::format("Init {} {}", transparent, userAgent));
}

void StandInWebView::SetMargins(int left, int top, int right, int bottom) {
    margins[0] = left;
    margins[1] = top;
    margins[2] = right;
    margins[3] = bottom;
    calls.push_back(fmt::format("SetMargins {} {} {} {}", left, top, right, bottom));
}

void StandInWebView::SetVisibility(bool shown) {
    visible = shown;
    calls.push_back(fmt::format("SetVisibility {}", shown));
}

void StandInWebView::RegisterURLScheme(const std::string& scheme) {
    _schemes.insert(scheme);
    calls.push_back("registerURLScheme " + scheme);
}

void StandInWebView::LoadURL(const std::string& url) {
    calls.push_back("LoadURL " + url);
    for (const std::string& scheme : _schemes) {
        // A plain prefix test on the registered text. A match goes to the script callback and
        // leaves the history alone, as no page is loaded.
        if (url.starts_with(scheme)) {
            return Call(_callbacks.fromJS, url);
        }
    }
    // A script runs in the current page, so it adds no step to go back to.
    if (!url.starts_with("javascript:")) {
        _history.push_back(url);
    }
}

void StandInWebView::LoadHTML(const std::string& page, const std::string& base) {
    html = page;
    baseUrl = base;
    _history.push_back(base);
    calls.push_back("LoadHTML " + base);
}

void StandInWebView::GoBack() {
    calls.emplace_back("GoBack");
    // The first page stays: a history of two entries shrinks to one, and a further call is only
    // logged.
    if (CanGoBack()) {
        _history.pop_back();
    }
}

void StandInWebView::RaiseFromJS(const std::string& message) const {
    Call(_callbacks.fromJS, message);
}

void StandInWebView::RaiseError(const std::string& error) const {
    Call(_callbacks.onError, error);
}

void StandInWebView::RaiseLoaded(const std::string& url) const {
    Call(_callbacks.onLoaded, url);
}

}  // namespace platform
