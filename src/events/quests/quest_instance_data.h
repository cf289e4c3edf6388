#pragma once

#include "base/ref.h"

namespace tidecrown {

class QuestData;

/// One quest of the design table, as it stands for this player.
class QuestInstanceData final : public base::Object {
public:
    base::Ref<tidecrown::QuestData> QuestData;
};

}  // namespace tidecrown
