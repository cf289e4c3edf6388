#pragma once

namespace test {

/// Drops what one run of the game leaves behind in the process: tasks, globals, frame work, deferred
/// objects, connections and loaded preferences.
void DropRunState();

}  // namespace test
