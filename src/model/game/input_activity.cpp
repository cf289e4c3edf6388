/*
 * Keeps the event in a type of its own, held as a global.
 */
#include "model/game/input_activity.h"

#include "base/globals.h"

namespace tidecrown {
namespace {

struct PointerActivity {
    base::Event<> event;
};

}  // namespace

base::Event<>& InputActivity() {
    return base::Global<PointerActivity>().event;
}

}  // namespace tidecrown
