#pragma once

namespace engine {

/// Takes the pages of the code and read-only data of the program and of every library that it loaded out of the
/// process's resident memory. They stay in the system's cache of files, so that what runs again comes back at the cost
/// of a fault for every few pages, while what ran once, at the start or while the driver compiled a way of drawing,
/// stays out: the graphics driver's compiler library alone would otherwise keep tens of megabytes resident for as long
/// as the process lives. Writable segments, which hold what the process changed, are never touched.
void LetGoOfResidentCode();

}  // namespace engine
