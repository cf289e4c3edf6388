#pragma once

namespace tidecrown::CommonConstants {

/// 1 January 1970, 00:00:00. A server time added to it is an instant of base/dates.h.
inline constexpr double TimeOrigin = 0;

}  // namespace tidecrown::CommonConstants
