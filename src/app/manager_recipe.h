#pragma once

namespace tidecrown {

struct LoginDataResponse;
struct ManagerRecipe;

/// The game's managers and the order in which they are made.
[[nodiscard]] const ManagerRecipe& GameManagerRecipe();

/// Hands each manager its part of the login data, then tells whoever waits for it.
void InitManagers(const LoginDataResponse& userData);

}  // namespace tidecrown
