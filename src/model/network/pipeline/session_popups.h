#pragma once

/// What the player sees when the server ends or suspends the session. Each of these takes taps even
/// while the game is loading, when the rest of the UI does not.
namespace tidecrown::SessionPopups {

/// Closing these two restarts the game.
void ShowSessionExpired();
void ShowDesignDataChanged();
/// Closing it quits.
void ShowUpdateRequired();
/// Gives a popup that is already open the new time.
void ShowMaintenance(float secondsLeft);

}  // namespace tidecrown::SessionPopups
