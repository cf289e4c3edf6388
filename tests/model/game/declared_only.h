#pragma once

#include "base/ref.h"
#include "model/game/controller_parameters.h"

namespace tidecrown::declared_only {

/// Defined in controller_parameters_test.cpp alone, so that declared_only.cpp stores handles to it without
/// seeing what it derives from.
struct Lighthouse;

/// A bag filled where the lighthouse's class is only declared: "Lighthouse" holds it by a counted handle,
/// "Watched" by a weak one.
ParametersRef BagWithLighthouse(const base::Ref<Lighthouse>& lighthouse);

}  // namespace tidecrown::declared_only
