#pragma once

#include <functional>
#include <memory>

#include "base/ref.h"

/// State that lasts for one run of the application. A process can hold several runs, as the tests do.
/// Main thread only.
namespace base {

/// `reset` is called once, by the next `ResetGlobals`.
void AtReset(std::function<void()> reset);
/// Ends the run: drops every global, the youngest first.
void ResetGlobals();

/// The one `T` of this run, made on first use. Its constructor must not ask for it.
template <class T>
T& Global() {
    using Holder = std::conditional_t<std::derived_from<T, Object>, Ref<T>, std::unique_ptr<T>>;
    static Holder& holder = *new Holder();  // never destroyed: statics end in no useful order
    if (!holder) {
        if constexpr (std::derived_from<T, Object>) {
            holder = Make<T>();
        } else {
            holder = std::make_unique<T>();
        }
        AtReset([] { const Holder dropped = std::exchange(holder, nullptr); });
    }
    return *holder;
}

}  // namespace base
