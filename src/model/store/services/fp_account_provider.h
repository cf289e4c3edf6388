#pragma once

#include <string>

#include "base/ref.h"

namespace tidecrown {

/// A source of the player's account with a platform's games service.
class IFpAccountProvider : public base::Object {
public:
    /// The id is empty when the sign-in failed or was declined.
    virtual void GetFPAccountID(base::Action<const std::string&> callback) = 0;
};

}  // namespace tidecrown
