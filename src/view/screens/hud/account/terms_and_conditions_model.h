#pragma once

#include "view/ui/screens/base_model.h"

namespace tidecrown {

/// Which documents the player opened from the legal popup. It outlives the popup, for tracking.
struct TermsAndConditionsModel final : BaseModel {
    bool EULARead = false;
    bool PrivacyPolicyRead = false;
    bool TOURead = false;
};

}  // namespace tidecrown
