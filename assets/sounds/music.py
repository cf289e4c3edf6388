"""Two loops in the Dorian mode on D."""

from synth import drum, flute, horn, lyre, mix, run, rush

CHORDS = {
    "Dm": "D3 A3 D4 F4 D4 A3",
    "C": "C3 G3 C4 E4 C4 G3",
    "G": "G2 D3 G3 B3 G3 D3",
    "F": "F3 C4 F4 A4 F4 C4",
    "Am": "A2 E3 A3 C4 A3 E3",
}


def melody(instrument, notes, beat, start, level):
    """Each note is "pitch:beats"; "-" is a rest."""
    parts = []
    for word in notes.split():
        note, beats = word.split(":")
        if note != "-":
            parts.append((start, instrument(note, int(beats) * beat), level))
        start += int(beats) * beat
    return parts


def harbour():
    """A lyre over the surf, in six-eight; the flute joins after four bars."""
    beat = 0.36
    bar = 6 * beat
    chords = "Dm C G Dm  Dm C G Dm  F C Dm Am  F G Am Dm".split()
    tune = """
        A4:3 D5:2 E5:1  E5:2 D5:1 C5:3  B4:2 D5:1 G4:3  A4:5 -:1
        C5:2 F5:1 A5:3  G5:2 E5:1 C5:3  D5:2 F5:1 E5:2 D5:1  E5:5 -:1
        F5:2 E5:1 C5:3  D5:2 B4:1 G4:3  A4:2 C5:1 E5:3  D5:6"""
    parts = melody(flute, tune, beat, 4 * bar, 0.4)
    for number, chord in enumerate(chords):
        parts += run(lyre, CHORDS[chord], beat, number * bar, 0.5)
    parts += [(wave * 4 * bar, rush(6, 0.06, 2.5), 0.07) for wave in range(4)]
    return mix(parts, loop=len(chords) * bar)


def combat():
    beat = 0.2
    bar = 6 * beat
    chords = "Dm Dm C Dm  F C Am Dm".split()
    parts = melody(
        horn, "D4:4 A4:2 G4:2 F4:2 E4:2 C4:4 E4:2 D4:6 F4:4 A4:2 G4:4 E4:2 E4:2 C4:2 E4:2 D4:6", beat, 0, 0.5
    )
    for number, chord in enumerate(chords):
        parts += run(lyre, CHORDS[chord], beat, number * bar, 0.35, seconds=0.4)
        parts += [(number * bar + hit * beat, drum(pitch), 0.7) for hit, pitch in ((0, 60), (3, 85), (5, 85))]
    return mix(parts, loop=len(chords) * bar)


def sounds():
    yield "Music/music_mission", harbour()
    yield "Music/Combat", combat()
