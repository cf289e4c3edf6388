#pragma once

#include "base/ref.h"

namespace tidecrown {

/// A view model: what a screen remembers between its openings. See `PaxUIManager::GetModel`.
class BaseModel : public base::Object {
public:
    /// Forgets cached screen data.
    virtual void Clear() {}
};

}  // namespace tidecrown
