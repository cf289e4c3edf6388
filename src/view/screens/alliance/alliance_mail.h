#pragma once

#include <string>

namespace tidecrown {

/// Opens the mail composer from the current panel, addressed to one player; the way back leads here.
void OpenMailTo(const std::string& userName, const std::string& userId);
/// The same, to every member of the alliance.
void OpenMailToAlliance(const std::string& allianceName, const std::string& allianceId);

}  // namespace tidecrown
