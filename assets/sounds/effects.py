"""The sound effects, by the file names of the sound registry."""

from synth import bell, drum, horn, knock, lyre, mix, run, rush

EFFECTS = {
    "001": run(knock, "A5", 0),  # a button
    "002": run(knock, "D4 A4", 0.05, seconds=0.12),  # a building
    "005": run(bell, "A5 D6", 0.09),  # any banner
    "006": run(bell, "D5 F#5 A5 D6", 0.07),  # a reward
    "010": [(0, rush(0.35, 0.5, 0.15), 0.4), (0.2, bell("A5", 0.4), 0.6)],  # mail sent
    "011": run(knock, "E5 B5", 0.07, seconds=0.14),  # a chat line
    "012": run(lyre, "G4 B4 E5", 0.09, seconds=0.7),  # mail received
    "014": [
        (0, drum(), 1),
        (0.18, drum(), 1),
        (0.1, horn("D4", 0.2), 0.7),
        (0.3, horn("A4", 0.6), 0.7),
    ],  # a fleet sails
    "015": run(bell, "B5 E6 B5 E6", 0.05, seconds=0.25),  # coins
    "016": [(0, rush(0.9, 0.15, 0.35), 0.6), *run(lyre, "A4 D4", 0.12, seconds=0.7)],  # to the map
    "017": [(0, rush(0.6, 0.15, 0.1), 0.5), *run(lyre, "D4 A4", 0.12, seconds=0.7)],  # to the city
    "018": [*run(horn, "D4 D4 F4", 0.2, seconds=0.24), (0, drum(60), 1), (0.4, drum(60), 1)],  # attacked
    "019": run(lyre, "E5 F5 E5 Bb4", 0.1, seconds=0.5),  # scouted
    "021": [*run(lyre, "D4 A4 D5", 0.08, seconds=0.8), (0.24, bell("F#5"), 0.8)],  # a task is done
    "023": [(0, rush(0.7, 0.3, 0.2), 0.4), *run(lyre, "E5 A5", 0.1, seconds=0.5)],  # a scout sails
    "024": run(knock, "G3 G3 C4", 0.16, seconds=0.12),  # hammering
    "025": run(bell, "E6 E6", 0.2, seconds=0.45),  # an anvil
    "026": run(lyre, "F4 Db4", 0.14, seconds=0.5),  # a failure
    "027": run(horn, "A3 D4 A3 D4", 0.24, seconds=0.3),  # the watchtower sees an attack
    "028": run(bell, "F5 F5 F5", 0.18, seconds=0.5),  # the watchtower sees a scout
    "torchbearerSoundFX": [(0, rush(0.25, 0.6, 0.005), 0.5), (0.02, rush(2.2, 0.02, 0.08), 1), (0, drum(45, 0.9), 0.8)],
    "spawnSound": [(0, rush(0.8, 0.2, 0.5), 0.4), *run(bell, "D5 F5 Ab5 B5 D6", 0.08, start=0.15, seconds=0.5)],
}


def sounds():
    for name, parts in EFFECTS.items():
        yield f"Sound_FX/{name}", mix(parts)
