#pragma once

namespace tidecrown {

/// Whether the settings switch the developer tools on.
[[nodiscard]] bool DeveloperToolsOn();
/// The object of the start scene that holds the developer panel and the device log; it outlives scene loads.
void CreateDeveloperTools();

}  // namespace tidecrown
