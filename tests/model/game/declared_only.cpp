/*
 * Fills the bag while Lighthouse is an incomplete type, so neither AddParameter call can see its
 * bases.
 */
#include "model/game/declared_only.h"

namespace tidecrown::declared_only {

ParametersRef BagWithLighthouse(const base::Ref<Lighthouse>& lighthouse) {
    return ControllerParameters::Empty()
        ->AddParameter("Lighthouse", lighthouse)
        ->AddParameter("Watched", base::Weak<Lighthouse>(lighthouse));
}

}  // namespace tidecrown::declared_only
