#pragma once

namespace tidecrown {
struct ManagerRecipe;
}  // namespace tidecrown

namespace test {

/// The model's managers alone, in the order in which the game makes them: no scene, no input, no sound, a tutorial
/// that locks nothing and guidance that guides nowhere.
[[nodiscard]] const tidecrown::ManagerRecipe& ModelManagerRecipe();

}  // namespace test
