#pragma once

#include "base/log.h"
#include "base/globals.h"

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
