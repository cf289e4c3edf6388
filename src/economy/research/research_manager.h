/*
 * A final manager that brings no data or methods itself.
 */
#pragma once

#include "core/base_manager.h"

namespace tidecrown {

class ResearchManager final : public BaseManager {};

}  // namespace tidecrown
