"""A few instruments, and a mixer that writes 16-bit mono WAV. A sound is a sequence of samples."""

import array
import functools
import io
import math
import operator
import random
import sys
import wave

RATE = 22050
SEMITONES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def hertz(note):
    """The note "A4" is 440; "F#4" and "Bb3" are understood."""
    semitone = SEMITONES[note[0]] + note.count("#") - note.count("b") + 12 * int(note[-1])
    return 440 * 2 ** ((semitone - 57) / 12)


def _sampled(seconds, attack, release, value_at):
    """Fades in and out, so that nothing clicks."""
    times = (n / RATE for n in range(int(seconds * RATE)))
    return [value_at(t) * min(1, t / attack, (seconds - t) / release) for t in times]


def _struck(note, seconds, partials):
    """`partials` are (multiple of the pitch, level, how fast it dies)."""
    turn = math.tau * hertz(note)
    return _sampled(
        seconds,
        0.003,
        0.03,
        lambda t: sum(
            level * math.sin(turn * ratio * t) * math.exp(-decay * t / seconds) for ratio, level, decay in partials
        ),
    )


def _blown(note, seconds, levels, attack):
    turn = math.tau * hertz(note)

    def value_at(t):
        phase = turn * t + min(t, 0.5) * math.sin(math.tau * 5 * t)  # the vibrato grows as the note is held
        return sum(level * math.sin(phase * n) for n, level in enumerate(levels, 1))

    return _sampled(seconds, attack, min(0.25, seconds / 2), value_at)


@functools.cache
def lyre(note, seconds=1.2):
    return _struck(note, seconds, ((1, 0.6, 4), (2, 0.3, 6), (3, 0.16, 9), (4, 0.08, 14)))


@functools.cache
def bell(note, seconds=0.8):
    return _struck(note, seconds, ((1, 0.6, 5), (2.76, 0.22, 9), (5.4, 0.08, 16)))


@functools.cache
def knock(note, seconds=0.08):
    return _struck(note, seconds, ((1, 0.7, 6), (2.4, 0.3, 12)))


@functools.cache
def flute(note, seconds):
    return _blown(note, seconds, (0.6, 0.14, 0.06), 0.07)


@functools.cache
def horn(note, seconds):
    return _blown(note, seconds, (0.4, 0.32, 0.22, 0.13, 0.07), 0.04)


@functools.cache
def drum(pitch=70, seconds=0.35):
    return _sampled(
        seconds,
        0.002,
        0.03,
        lambda t: math.sin(math.tau * pitch * (t + (1 - math.exp(-30 * t)) / 30)) * math.exp(-5 * t / seconds),
    )


@functools.cache
def rush(seconds, brightness, attack):
    """Noise that swells for `attack` seconds and dies away: wind, surf or, when dull, thunder."""
    chance, level = random.Random(1), 0

    def value_at(_):
        nonlocal level
        level += brightness * (chance.uniform(-1, 1) - level)
        return level / math.sqrt(brightness)

    return _sampled(seconds, attack, seconds - attack, value_at)


def run(instrument, notes, step, start=0, level=1, **options):
    """Notes one after the other, as parts for `mix`. "-" is a rest."""
    return [
        (start + n * step, instrument(note, **options), level) for n, note in enumerate(notes.split()) if note != "-"
    ]


def mix(parts, loop=None):
    """`parts` are (start, sound, level). With a `loop` length, what rings past the end wraps to the beginning."""
    track = [0.0] * max(int((loop or 0) * RATE), *(int(start * RATE) + len(sound) for start, sound, _ in parts))
    for start, sound, level in parts:
        span = slice(int(start * RATE), int(start * RATE) + len(sound))
        track[span] = [held + level * added for held, added in zip(track[span], sound)]
    if loop:
        track, tail = track[: int(loop * RATE)], track[int(loop * RATE) :]
        track[: len(tail)] = map(operator.add, track, tail)
    return track


def to_wav(sound, peak):
    gain = 32767 * peak / max(map(abs, sound))
    samples = array.array("h", (round(sample * gain) for sample in sound))
    if sys.byteorder == "big":
        samples.byteswap()
    buffer = io.BytesIO()
    with wave.open(buffer, "wb") as file:
        file.setparams((1, 2, RATE, 0, "NONE", ""))
        file.writeframes(samples.tobytes())
    return buffer.getvalue()
