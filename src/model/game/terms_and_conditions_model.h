#pragma once

#include "base/ref.h"

namespace tidecrown {

/// Which documents the player opened from the legal popup. The popup fills it and it outlives the popup, for
/// the first start's tracking.
struct TermsAndConditionsModel final : base::Object {
    bool EULARead = false;
    bool PrivacyPolicyRead = false;
    bool TOURead = false;
};

}  // namespace tidecrown
