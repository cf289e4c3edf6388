/*
 * Maps asset paths to the paths that replace them. A route gathers several keys under one value,
 * and the router flattens the decoded routes into a hash map from key to value, so that a lookup
 * is a single find. It takes one step only: a value that is also a key of another route is not
 * followed further.
 */
#include "view/content/loading_router.h"

#include <algorithm>

namespace tidecrown {
namespace {

void RequireText(const std::string& name, const std::string& text) {
    if (text.empty()) {
        throw std::invalid_argument(name + " can not be empty");
    }
}

}  // namespace

void LoadingRoute::SetValue(std::string value) {
    RequireText("value", value);
    if (std::ranges::find(_keys, value) != _keys.end()) {
        throw std::invalid_argument("value can not equals any key");
    }
    _value = std::move(value);
}

bool LoadingRoute::TryAddKey(std::string key) {
    RequireText("key", key);
    if (key == _value || std::ranges::find(_keys, key) != _keys.end()) {
        return false;
    }
    _keys.push_back(std::move(key));
    return true;
}

bool LoadingRoutes::TryAdd(LoadingRoute route) {
    if (std::ranges::find(_routes, route.Value(), &LoadingRoute::Value) != _routes.end()) {
        return false;
    }
    _routes.push_back(std::move(route));
    return true;
}

bool LoadingRoutes::TryAdd(std::string key, const std::string& value) {
    const auto existing = std::ranges::find(_routes, value, &LoadingRoute::Value);
    if (existing != _routes.end()) {
        // A key that the route already has, or that equals its value, changes nothing here and
        // still yields true.
        existing->TryAddKey(std::move(key));
        return true;
    }
    // The route is filled before it joins the table, so a refused key leaves the table as it was:
    // for the key "a" and the value "a", TryAddKey returns false and TryAdd is not reached.
    LoadingRoute route;
    route.SetValue(value);
    return route.TryAddKey(std::move(key)) && TryAdd(std::move(route));
}

void LoadingRoutes::Add(const std::vector<std::string>& keys, const std::string& value) {
    for (const std::string& key : keys) {
        TryAdd(key, value);
    }
}

bool LoadingRouter::TryInit(std::string_view routesJson) {
    if (routesJson.empty()) {
        return false;
    }
    const auto routes = base::json::Decode<LoadingRoutes>(routesJson);
    for (size_t i = 0; i < routes.Count(); ++i) {
        const LoadingRoute& route = routes[i];
        for (size_t k = 0; k < route.KeysCount(); ++k) {
            // emplace keeps an existing entry and reports false, so a repeated key is an error
            // instead of being settled by the order of the routes.
            if (!_data.emplace(route.GetKeyByIndex(k), route.Value()).second) {
                throw std::invalid_argument("Two routes have the key " + route.GetKeyByIndex(k));
            }
        }
    }
    return true;
}

std::optional<std::string> LoadingRouter::TryGetRoute(const std::string& path) const {
    const auto found = _data.find(path);
    return found == _data.end() ? std::nullopt : std::optional(found->second);
}

}  // namespace tidecrown
