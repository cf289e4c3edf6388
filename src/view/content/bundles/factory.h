#pragma once

#include <memory>

#include "base/json.h"

namespace tidecrown::AssetBundles {

class ICoroutiner;
class SettingsItem;

/// Chooses the settings item that this client loads.
class ISettingsItemSelector {
public:
    virtual ~ISettingsItemSelector() = default;
    /// Null when none fits.
    [[nodiscard]] virtual const SettingsItem* Select() const = 0;
};

/// The first item of the running platform that is named "Default".
class SelectorOfDefaultSettings final : public ISettingsItemSelector {
public:
    [[nodiscard]] const SettingsItem* Select() const override;
};

/// Turns records into text and back. `FromJson` throws `json::Error`.
class IJsonConverter {
public:
    virtual ~IJsonConverter() = default;

    template <class T>
    [[nodiscard]] std::string ToJson(const T& record) const {
        return base::json::Encode(record);
    }
    template <class T>
    [[nodiscard]] T FromJson(std::string_view text) const {
        return base::json::Decode<T>(text, Strictness());
    }

private:
    [[nodiscard]] virtual base::json::Strictness Strictness() const = 0;
};

/// Reads as the engine reads its own files: an unknown key is a mistake.
class DefaultJsonConverter final : public IJsonConverter {
public:
    static const DefaultJsonConverter& Instance();

private:
    [[nodiscard]] base::json::Strictness Strictness() const override { return base::json::Strictness::NoUnknownKeys; }
};

/// Reads as a server's answers are read: an unknown key is skipped.
class JsonConverter final : public IJsonConverter {
public:
    static const JsonConverter& Instance();

private:
    [[nodiscard]] base::json::Strictness Strictness() const override { return base::json::Strictness::Lenient; }
};

/// Supplies the services that the delivery of bundles stands on.
class AbstractFactory {
public:
    static const AbstractFactory& Instance();
    virtual ~AbstractFactory() = default;

    [[nodiscard]] virtual ICoroutiner& GetCoroutiner() const = 0;
    [[nodiscard]] virtual std::unique_ptr<ISettingsItemSelector> GetSettingsSelector() const = 0;
    [[nodiscard]] virtual const IJsonConverter& GetJsonConverter() const = 0;
};

/// The standard services.
class DefaultFactory : public AbstractFactory {
public:
    [[nodiscard]] ICoroutiner& GetCoroutiner() const override;
    [[nodiscard]] std::unique_ptr<ISettingsItemSelector> GetSettingsSelector() const override;
    [[nodiscard]] const IJsonConverter& GetJsonConverter() const override { return DefaultJsonConverter::Instance(); }
};

/// The game's own, which lets the content service add keys to what it sends.
class Factory final : public DefaultFactory {
public:
    [[nodiscard]] const IJsonConverter& GetJsonConverter() const override { return JsonConverter::Instance(); }
};

}  // namespace tidecrown::AssetBundles
