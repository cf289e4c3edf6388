#include "base/globals.h"

#include <vector>

namespace base {
namespace {

std::vector<std::function<void()>>& Resets() {
    static auto& resets = *new std::vector<std::function<void()>>();
    return resets;
}

}  // namespace

void AtReset(std::function<void()> reset) {
    Resets().push_back(std::move(reset));
}

void ResetGlobals() {
    // A destructor may use a global that has already gone, which makes it anew.
    while (!Resets().empty()) {
        const std::function<void()> reset = std::move(Resets().back());
        Resets().pop_back();
        reset();
    }
}

}  // namespace base
