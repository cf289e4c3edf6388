#pragma once

#include <string>
#include <string_view>

#include "model/network/messages/march_types.h"

namespace tidecrown {

class ReportResponseData;
class SpriteConfig;

/// What the mail and report screens share.
namespace MailTexts {

/// A report row's custom parameter: the screen that a tap opens, or `MESSAGE`.
constexpr const char* REPORT_SCREEN = "reportScreen";
/// Instead of a screen: the message that anchorage reports have none yet.
constexpr const char* MESSAGE = "message";
/// The reports that a report screen pages through, newest first.
constexpr const char* LIST_REPORTS_DATA = "listReportsData";

/// "MM/dd/yy - H:mm:ss" in the device's time zone.
[[nodiscard]] std::string DateAndTime(double unixSeconds);
[[nodiscard]] std::string Date(double unixSeconds);
[[nodiscard]] std::string Time(double unixSeconds);

/// The march part of a report's type. A march's part that names no kind counts as an attack, as the report
/// itself counts it; a fight in the city has none.
[[nodiscard]] MarchType MarchKind(const ReportResponseData& report);

/// The hero's portrait, or the chat's avatar for a hero that the design data lacks.
[[nodiscard]] const SpriteConfig* HeroPortrait(std::string_view heroId);
/// Its localised name, or the code itself when the design data lacks the unit.
[[nodiscard]] std::string UnitName(std::string_view unitCode);
/// The localised name of a resource spot, empty when the design data lacks it.
[[nodiscard]] std::string ResourceTileName(std::string_view code, int level);

}  // namespace MailTexts
}  // namespace tidecrown
