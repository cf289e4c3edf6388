#pragma once

#include "base/log.h"
#include "core/base_manager.h"

namespace tidecrown {

struct GetAllGiftsResponseData;

class GiftManager final : public BaseManager {
public:
    void OnGetAllGiftsSuccess(const GetAllGiftsResponseData& /*data*/) {
        NotBuiltYet("GiftManager::OnGetAllGiftsSuccess");
    }
    void UpdateGifts(bool /*immediate*/) { NotBuiltYet("GiftManager::UpdateGifts"); }
};

}  // namespace tidecrown
