#pragma once

#include <any>
#include <string>
#include <string_view>
#include <vector>

#include "base/json.h"
#include "base/numbers.h"
#include "base/ordered_map.h"
#include "base/ref.h"

namespace tidecrown {

/// Rows by their code, in the order of their file.
template <class Row>
using RowMap = base::OrderedMap<std::string, base::Ref<Row>>;

/// A table's number as an `int`, which rounds halves to even, a `float` or a `double`.
template <class T>
[[nodiscard]] T ConvertNumber(double value) {
    if constexpr (std::is_same_v<T, int>) {
        return base::RoundToInt(value);
    } else {
        static_assert(std::is_floating_point_v<T>);
        return static_cast<T>(value);
    }
}

/// One balance table. Main thread only.
class DesignDataBase : public base::Object {
public:
    /// Turns a file's text into what `Init` takes, or throws. It touches no table, so any thread may call it.
    using SourceType = std::any (*)(std::string_view text);

    /// Replaces the rows; two loads never merge. Throws when the source does not fit the table.
    void Init(std::any rawData);
    virtual void Reset() = 0;
    [[nodiscard]] virtual SourceType GetSourceType() const = 0;

protected:
    virtual void TakeSource(std::any source) = 0;
    virtual void OnDataParsed() {}

    /// Throws unless the text is a JSON object.
    static base::json::Document ParseObject(std::string_view text);
};

/// A table whose file is read into a `T`.
template <class T>
class DesignData : public DesignDataBase {
public:
    using Source = T;

    [[nodiscard]] SourceType GetSourceType() const final {
        return [](std::string_view text) -> std::any {
            T source{};
            base::json::Read(ParseObject(text).Root(), source);
            return source;
        };
    }

protected:
    virtual void ParseData(T source) = 0;

private:
    void TakeSource(std::any source) final { ParseData(std::any_cast<T>(std::move(source))); }
};

/// A table with rows that can be withdrawn. `DesignDataResolver` removes those that nobody uses.
template <class TData, class TId>
class IDesignDataCollection {
public:
    virtual ~IDesignDataCollection() = default;
    [[nodiscard]] virtual std::vector<TId> GetNotAvailabledDesignDataIdList() const = 0;
    /// An unknown id is ignored.
    virtual void RemoveDesignData(const TId& id) = 0;
};

}  // namespace tidecrown
