#pragma once

namespace tidecrown::SeaMapPopups {

/// Lets a tap on the sea map open the screens' popups of tiles, raiders, camps, gathering spots and fleets.
void Serve();

}  // namespace tidecrown::SeaMapPopups
