/*
 * Expands the sound table twice, into the objects and into the constants that hold their addresses
 * before the objects are constructed.
 */
#include "model/registry/sounds.h"

namespace tidecrown {
namespace {

namespace entries {
#define SOUND(constant, id, path) const SoundConfig constant(id, path);
#include "model/registry/sound_table.inc"
#undef SOUND
}  // namespace entries

}  // namespace

#define SOUND(constant, id, path) constinit const SoundConfig* const Sounds::constant = &entries::constant;
#include "model/registry/sound_table.inc"
#undef SOUND

}  // namespace tidecrown
