#include "platform/preferences.h"

#include <map>
#include <utility>

#include "base/clock.h"
#include "base/files.h"
#include "base/json.h"
#include "base/log.h"
#include "base/numbers.h"
#include "platform/disk.h"
#include "platform/folders.h"

namespace platform {
namespace {

using base::json::Value;
using Values = std::map<std::string, Value, std::less<>>;

std::optional<Values> loaded;
bool changed = false;
double changedAt = 0;  // real seconds: when the oldest unsaved change was made

std::filesystem::path File() {
    return Folders::Data() / "preferences.json";
}

Values Load() {
    try {
        return base::json::Decode<Values>(base::TryReadFile(File()).value_or("{}"));
    } catch (const base::json::Error& error) {
        base::Log::Warning("[Preferences] {} is damaged and was set aside: {}", File().string(), error.what());
        std::error_code ignored;
        std::filesystem::rename(File(), File().replace_extension(".damaged"), ignored);
        return {};
    }
}

Values& All() {
    return loaded ? *loaded : loaded.emplace(Load());
}

const Value* Find(std::string_view key) {
    const auto found = All().find(key);
    return found == All().end() ? nullptr : &found->second;
}

void MarkChanged() {
    if (!std::exchange(changed, true)) {
        changedAt = base::Clock::RealTime();
    }
}

void Set(std::string_view key, Value value) {
    All()[std::string(key)] = std::move(value);
    MarkChanged();
}

}  // namespace

bool Preferences::HasKey(std::string_view key) {
    return Find(key) != nullptr;
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) {
    const Value* value = Find(key);
    return value && value->IsString() ? value->AsString() : std::string(fallback);
}

int Preferences::GetInt(std::string_view key, int fallback) {
    const Value* value = Find(key);
    return value && value->GetKind() == base::json::Kind::Integer ? base::ToInt(value->AsDouble()) : fallback;
}

float Preferences::GetFloat(std::string_view key, float fallback) {
    const Value* value = Find(key);
    return value && value->IsNumber() ? static_cast<float>(value->AsDouble()) : fallback;
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}

void Preferences::SetInt(std::string_view key, int value) {
    Set(key, value);
}

void Preferences::SetFloat(std::string_view key, float value) {
    Set(key, double{value});
}

void Preferences::DeleteKey(std::string_view key) {
    if (All().erase(std::string(key)) > 0) {
        MarkChanged();
    }
}

void Preferences::DeleteAll() {
    loaded.emplace();
    MarkChanged();
}

bool Preferences::Save() {
    try {
        if (changed) {
            base::WriteFile(File(), base::json::Encode(All()));
        }
        changed = false;
    } catch (const base::FileError& error) {
        ReportFailedWrite(error);
    }
    return !changed;
}

void Preferences::SaveWhenDue() {
    if (changed && base::Clock::RealTime() - changedAt >= WRITE_DELAY && !Save()) {
        changedAt = base::Clock::RealTime();  // tried again a delay later, not in every frame
    }
}

void Preferences::Unload() {
    loaded.reset();
    changed = false;
}

}  // namespace platform
