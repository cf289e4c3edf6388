#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/json.h"

namespace tidecrown {

/// The asset paths (keys) that are answered with one other asset (the value).
class LoadingRoute {
public:
    [[nodiscard]] const std::string& Value() const { return _value; }
    /// Throws for an empty value or one of the keys.
    void SetValue(std::string value);

    [[nodiscard]] size_t KeysCount() const { return _keys.size(); }
    [[nodiscard]] const std::string& GetKeyByIndex(size_t index) const { return _keys.at(index); }
    /// False for the value itself or a key that it has; throws for an empty key.
    bool TryAddKey(std::string key);

private:
    JSON_PRIVATE_FIELDS(LoadingRoute);

    std::string _value;
    std::vector<std::string> _keys;
};
JSON_FIELDS(LoadingRoute, _value, _keys);

/// The routing table: one route for each target.
class LoadingRoutes {
public:
    [[nodiscard]] size_t Count() const { return _routes.size(); }
    [[nodiscard]] const LoadingRoute& operator[](size_t index) const { return _routes.at(index); }

    bool TryAdd(LoadingRoute route);
    bool TryAdd(std::string key, const std::string& value);
    void Add(const std::vector<std::string>& keys, const std::string& value);

private:
    JSON_PRIVATE_FIELDS(LoadingRoutes);

    std::vector<LoadingRoute> _routes;
};
JSON_FIELDS(LoadingRoutes, _routes);

/// Redirects whole asset paths, matched exactly.
class LoadingRouter {
public:
    /// False for an empty text. Throws for a malformed one, or a path with two routes.
    bool TryInit(std::string_view routesJson);
    [[nodiscard]] std::optional<std::string> TryGetRoute(const std::string& path) const;

private:
    std::unordered_map<std::string, std::string> _data;
};

}  // namespace tidecrown
