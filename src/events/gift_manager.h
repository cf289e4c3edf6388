/*
 * Keeps a list of gifts that outside code can read but not change, with an event beside it for
 * listeners. The two methods that take in gifts only report their names through NotBuiltYet.
 */
#pragma once

#include <vector>

#include "base/event.h"
#include "base/log.h"
#include "core/base_manager.h"

namespace tidecrown {

class GiftItemData;
struct GetAllGiftsResponseData;

class GiftManager final : public BaseManager {
public:
    void OnGetAllGiftsSuccess(const GetAllGiftsResponseData& /*data*/) {
        NotBuiltYet("GiftManager::OnGetAllGiftsSuccess");
    }
    void UpdateGifts(bool /*immediate*/) { NotBuiltYet("GiftManager::UpdateGifts"); }

    /// Those that wait to be claimed.
    [[nodiscard]] const std::vector<base::Ref<GiftItemData>>& GiftItemList() const { return _giftItemList; }

    base::Event<> OnGiftItemListChanged;

private:
    // Starts empty. GiftItemList returns a reference to this very vector, so it is valid only as
    // long as the manager lives.
    std::vector<base::Ref<GiftItemData>> _giftItemList;
};

}  // namespace tidecrown
