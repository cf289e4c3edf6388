#pragma once

#include "core/base_manager.h"

namespace tidecrown {

class MailingManager final : public BaseManager {};

}  // namespace tidecrown
