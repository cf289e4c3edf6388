#pragma once

#include "base/globals.h"
#include "base/log.h"

namespace tidecrown {

/// The session with the online services.
class VantoServicesManager final : public base::Object {
public:
    void StartFlushUnsendEvents() { NotBuiltYet("VantoServicesManager::StartFlushUnsendEvents"); }
    void WaitForUnsendEventsFlush() { NotBuiltYet("VantoServicesManager::WaitForUnsendEventsFlush"); }
    void Destroy() { NotBuiltYet("VantoServicesManager::Destroy"); }

    static VantoServicesManager& Instance() { return base::Global<VantoServicesManager>(); }
};

}  // namespace tidecrown
