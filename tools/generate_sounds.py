#!/usr/bin/python3
"""Synthesise the game's sound effects as 16-bit mono 44.1 kHz WAVE files.

Usage: generate_sounds.py [OUTPUT_DIR]
OUTPUT_DIR defaults to the repository's assets/data/.

Everything is built here from oscillators and seeded noise, so every run
writes byte-identical files. Needs numpy (Debian: python3-numpy).
"""

import sys
import wave
from pathlib import Path

import numpy as np

SR = 44100
# Harmonics above this are dropped so bright waves never alias.
HARMONIC_CEILING = 15000.0

NOTE_OFFSETS = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
PENTATONIC = (0, 2, 4, 7, 9)


# --------------------------------------------------------------- basics

def midi(name):
    """'C5', 'F#3', 'Bb4' -> MIDI number (C4 = 60)."""
    value = NOTE_OFFSETS[name[0]]
    rest = name[1:]
    while rest and rest[0] in "#b":
        value += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return value + 12 * (int(rest) + 1)


def hz(note):
    if isinstance(note, str):
        note = midi(note)
    return 440.0 * 2.0 ** ((note - 69) / 12.0)


def pentatonic_hz(step, root="C6"):
    octave, degree = divmod(step, len(PENTATONIC))
    return hz(midi(root) + 12 * octave + PENTATONIC[degree])


def samples(seconds):
    return int(round(seconds * SR))


def times(n):
    return np.arange(n) / SR


def rise(n):
    """Raised-cosine ramp 0 -> 1; smoother than linear, so no clicks."""
    if n <= 0:
        return np.ones(0)
    return 0.5 - 0.5 * np.cos(np.pi * np.arange(n) / n)


class Track:
    """A growable mono mix bus."""

    def __init__(self):
        self.buf = np.zeros(0)

    def add(self, sig, at=0.0, gain=1.0):
        start = samples(at)
        end = start + len(sig)
        if end > len(self.buf):
            self.buf = np.concatenate([self.buf, np.zeros(end - len(self.buf))])
        self.buf[start:end] += gain * sig


# ------------------------------------------------------------ envelopes

def envelope(gate, attack, decay, sustain, release):
    """Attack, exponential fall to sustain, exponential release after gate.

    The release is tapered to exactly zero so a voice never ends on a step.
    """
    tail = release * 6.0
    n = samples(gate + tail)
    t = times(n)
    body = sustain + (1.0 - sustain) * np.exp(-np.maximum(t - attack, 0.0) / decay)
    na = min(samples(attack), n)
    body[:na] *= rise(na)
    g = min(samples(gate), n - 1)
    after = t[g:] - t[g]
    body[g:] = body[g] * np.exp(-after / release) * (0.5 + 0.5 * np.cos(np.pi * after / tail))
    return body


def struck(length, tau, attack=0.0015):
    """Percussive envelope: quick rise, exponential decay, tapered end."""
    n = samples(length)
    t = times(n)
    env = np.exp(-t / tau)
    na = samples(attack)
    env[:na] *= rise(na)
    nt = max(n // 4, 1)
    env[-nt:] *= rise(nt)[::-1]
    return env


# ---------------------------------------------------------- oscillators

def _pulse(duty):
    return lambda k: np.sin(np.pi * k * duty) / k


WAVES = {
    "sine": lambda k: 1.0 if k == 1 else 0.0,
    "square": lambda k: 1.0 / k if k % 2 else 0.0,
    "pulse25": _pulse(0.25),
    "saw": lambda k: 1.0 / k,
    "triangle": lambda k: ((-1.0) ** ((k - 1) // 2)) / (k * k) if k % 2 else 0.0,
}


def oscillator(freq, n, shape="sine", bright=None):
    """Additive band-limited oscillator.

    freq is Hz (scalar or per-sample). bright (per-sample, 0..1) tilts the
    spectrum as bright**(k-1) on harmonic k, which acts like a cheap,
    perfectly smooth low-pass that can open and close over time.
    """
    f = np.full(n, float(freq)) if np.isscalar(freq) else np.asarray(freq, float)[:n]
    phase = 2.0 * np.pi * np.cumsum(f) / SR
    top = f.max()
    amp_of = WAVES[shape]
    out = np.zeros(n)
    tilt = np.ones(n)
    k = 1
    while k * top < HARMONIC_CEILING:
        if k > 1 and bright is not None:
            tilt = tilt * bright
        a = amp_of(k)
        if a:
            out += a * tilt * np.sin(k * phase)
        k += 1
    return out


def voice(note, gate, shape="square", attack=0.01, decay=0.2, sustain=0.7,
          release=0.08, bright=None, vibrato=None, cents=0.0, droop=None):
    """One synth note.

    bright = (start, settle, tau): spectral tilt moving from start to settle.
    vibrato = (rate Hz, depth cents, delay s), faded in so short notes stay clean.
    droop = (cents, start s, length s): a pitch sag, e.g. a sighing last note.
    """
    env = envelope(gate, attack, decay, sustain, release)
    n = len(env)
    t = times(n)
    cents_curve = np.full(n, float(cents))
    if vibrato:
        rate, depth, delay = vibrato
        fade = np.clip((t - delay) / 0.15, 0.0, 1.0)
        cents_curve += depth * fade * np.sin(2.0 * np.pi * rate * t)
    if droop:
        amount, start, length = droop
        cents_curve += amount * np.clip((t - start) / length, 0.0, 1.0) ** 2
    f = hz(note) * 2.0 ** (cents_curve / 1200.0)
    tilt = None
    if bright:
        b0, b1, tau = bright
        tilt = b1 + (b0 - b1) * np.exp(-t / tau)
    return oscillator(f, n, shape, tilt) * env


def fm_bell(freq, length, tau, ratio=2.0, index=(2.2, 0.3), index_tau=0.05,
            shimmer=0.25):
    """Two-operator FM bell; the index falls fast so the strike is bright
    and the ring is pure. A slightly detuned octave adds a gentle beat."""
    n = samples(length)
    t = times(n)
    i0, i1 = index
    mod_index = i1 + (i0 - i1) * np.exp(-t / index_tau)
    y = np.sin(2.0 * np.pi * freq * t + mod_index * np.sin(2.0 * np.pi * freq * ratio * t))
    if shimmer and 2.0 * freq < HARMONIC_CEILING:
        y += shimmer * np.sin(2.0 * np.pi * (2.0 * freq + 1.7) * t) * np.exp(-t / (tau * 0.5))
    return y * struck(length, tau, attack=0.002)


def ping(freq, tau, glass=0.35):
    """A tiny glassy ping: sine plus a quickly dying bar-like overtone."""
    length = tau * 6.0
    n = samples(length)
    t = times(n)
    y = np.sin(2.0 * np.pi * freq * t)
    if 2.76 * freq < HARMONIC_CEILING:
        y += glass * np.sin(2.0 * np.pi * 2.76 * freq * t) * np.exp(-t / (tau * 0.4))
    return y * struck(length, tau, attack=0.0015)


# -------------------------------------------------------------- filters

def svf(x, cutoff, q=0.707, mode="low"):
    """Trapezoidal state-variable filter; cutoff may vary per sample.
    'band' is scaled to unity gain at the centre frequency."""
    n = len(x)
    fc = np.broadcast_to(np.asarray(cutoff, float), (n,))
    g = np.tan(np.pi * np.minimum(fc, SR * 0.45) / SR)
    k = 1.0 / q
    a1 = 1.0 / (1.0 + g * (g + k))
    a2 = g * a1
    a3 = g * a2
    a1, a2, a3 = a1.tolist(), a2.tolist(), a3.tolist()
    xs = x.tolist()
    out = [0.0] * n
    ic1 = ic2 = 0.0
    for i in range(n):
        v0 = xs[i]
        v3 = v0 - ic2
        v1 = a1[i] * ic1 + a2[i] * v3
        v2 = ic2 + a2[i] * ic1 + a3[i] * v3
        ic1 = 2.0 * v1 - ic1
        ic2 = 2.0 * v2 - ic2
        if mode == "low":
            out[i] = v2
        elif mode == "band":
            out[i] = k * v1
        else:
            out[i] = v0 - k * v1 - v2
    return np.array(out)


def noise(n, seed):
    return np.random.default_rng(seed).standard_normal(n)


# --------------------------------------------------------------- reverb

# Freeverb's mutually prime delay lengths keep the echoes from lining up
# into an audible flutter.
COMB_DELAYS = (1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617)
ALLPASS_DELAYS = (556, 441, 341, 225)


def _comb(src, delay, feedback, damp):
    buf = [0.0] * delay
    out = [0.0] * len(src)
    store = 0.0
    idx = 0
    for i, s in enumerate(src):
        y = buf[idx]
        store = y * (1.0 - damp) + store * damp
        buf[idx] = s + store * feedback
        out[i] = y
        idx += 1
        if idx == delay:
            idx = 0
    return out


def _allpass(src, delay, gain=0.5):
    buf = [0.0] * delay
    out = [0.0] * len(src)
    idx = 0
    for i, s in enumerate(src):
        b = buf[idx]
        out[i] = b - s
        buf[idx] = s + b * gain
        idx += 1
        if idx == delay:
            idx = 0
    return out


def reverb(x, wet=0.2, room=0.5, damp=0.4, tail=0.5):
    """Schroeder/Moorer room: eight damped combs into four allpasses."""
    x = np.concatenate([x, np.zeros(samples(tail))])
    feedback = 0.7 + 0.28 * room
    src = (x * 0.015).tolist()
    acc = np.zeros(len(x))
    for d in COMB_DELAYS:
        acc += np.array(_comb(src, d, feedback, damp))
    y = acc.tolist()
    for d in ALLPASS_DELAYS:
        y = _allpass(y, d)
    return x + wet * 3.0 * np.array(y)


# ------------------------------------------------------------ finishing

def finish(x, peak_db=-3.0, fade_in=0.002, fade_out=0.03, max_len=None, floor_db=-60.0):
    """DC-block, drop the inaudible tail, fade both ends, set the peak."""
    x = svf(x, 20.0, 0.707, "high")
    level = np.abs(x)
    loud = np.nonzero(level > level.max() * 10.0 ** (floor_db / 20.0))[0]
    end = min(len(x), loud[-1] + 1 + samples(fade_out) // 2)
    if max_len is not None:
        end = min(end, samples(max_len))
    x = x[:end].copy()
    fi = samples(fade_in)
    x[:fi] *= rise(fi)
    fo = samples(fade_out)
    x[-fo:] *= rise(fo)[::-1]
    return x * (10.0 ** (peak_db / 20.0) / np.abs(x).max())


def write_wav(path, x):
    pcm = np.clip(np.round(x * 32767.0), -32768, 32767).astype("<i2")
    with wave.open(str(path), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(SR)
        w.writeframes(pcm.tobytes())


# ---------------------------------------------------------- instruments

def play(track, notes, unit, legato=0.92, gain=1.0, **kw):
    """notes: (start, length, pitch) in units of `unit` seconds."""
    for start, length, pitch in notes:
        track.add(voice(pitch, length * unit * legato, **kw), start * unit, gain)


BRASS = dict(shape="pulse25", attack=0.012, decay=0.25, sustain=0.75, release=0.07,
             bright=(0.45, 0.8, 0.025), vibrato=(5.6, 16.0, 0.2))
HORN = dict(shape="square", attack=0.015, decay=0.3, sustain=0.7, release=0.08,
            bright=(0.4, 0.68, 0.03), vibrato=(5.2, 10.0, 0.25))
PAD = dict(shape="square", attack=0.05, decay=0.5, sustain=0.6, release=0.15,
           bright=(0.5, 0.58, 0.1))
BASS = dict(shape="triangle", attack=0.006, decay=0.25, sustain=0.55, release=0.05)


def timpani(freq, length=0.7, tau=0.3):
    n = samples(length)
    t = times(n)
    f = freq * (1.0 + 0.12 * np.exp(-t / 0.03))
    phase = 2.0 * np.pi * np.cumsum(f) / SR
    y = np.sin(phase) + 0.35 * np.sin(1.51 * phase) * np.exp(-t / (tau * 0.4))
    thump = svf(noise(n, 71) * np.exp(-t / 0.012), 400.0, 0.8, "low")
    return (y + 0.6 * thump) * struck(length, tau, attack=0.002)


def snare(seed, length=0.18):
    n = samples(length)
    t = times(n)
    rattle = svf(noise(n, seed), 3200.0, 0.7, "band") * np.exp(-t / 0.05)
    body = np.sin(2.0 * np.pi * 190.0 * t) * np.exp(-t / 0.03)
    return (rattle + 0.5 * body) * struck(length, 1.0, attack=0.001)


def cymbal(length, tau, seed):
    n = samples(length)
    hiss = svf(noise(n, seed), 5500.0, 0.7, "high")
    return hiss * struck(length, tau, attack=0.004)


def sparkle(track, seed, start, length, count, from_step, to_step, amp=1.0):
    """Scatter pentatonic pings whose pitch drifts from from_step to to_step.
    Onsets bunch up early, like glitter thrown then settling."""
    rng = np.random.default_rng(seed)
    onsets = start + length * np.sort(rng.random(count)) ** 1.4
    for onset in onsets:
        progress = (onset - start) / length
        step = int(round(from_step + (to_step - from_step) * progress + rng.uniform(-1.5, 1.5)))
        tau = rng.uniform(0.05, 0.11)
        level = amp * rng.uniform(0.5, 1.0) * (1.0 - 0.55 * progress)
        track.add(ping(pentatonic_hz(step), tau), onset, level)


# --------------------------------------------------------------- sounds

def down_tick():
    # Muted wood: bar-like inharmonic modes, short decays, dull top end,
    # so hearing it hundreds of times stays unobtrusive.
    length = 0.11
    n = samples(length)
    t = times(n)
    f = 620.0 * (1.0 + 0.04 * np.exp(-t / 0.006))
    phase = 2.0 * np.pi * np.cumsum(f) / SR
    y = np.zeros(n)
    for ratio, amp, tau in ((1.0, 1.0, 0.028), (2.756, 0.28, 0.011), (5.404, 0.08, 0.005)):
        y += amp * np.exp(-t / tau) * np.sin(ratio * phase)
    y += 0.12 * svf(noise(n, 11) * np.exp(-t / 0.0025), 1800.0, 1.2, "band")
    y = svf(y, 2800.0, 0.707, "low")
    y[: samples(0.0015)] *= rise(samples(0.0015))
    return finish(y, peak_db=-8.0, fade_in=0.0005, fade_out=0.04, max_len=0.11)


def appear_pop():
    # Upward "bloop": pitch flicks up fast, so it reads as something arriving.
    length = 0.13
    n = samples(length)
    t = times(n)
    f = 330.0 + (1150.0 - 330.0) * (1.0 - np.exp(-t / 0.018))
    phase = 2.0 * np.pi * np.cumsum(f) / SR
    y = np.sin(phase) * np.exp(-t / 0.035)
    y += 0.2 * np.sin(2.0 * phase) * np.exp(-t / 0.018)
    y += 0.05 * svf(noise(n, 21) * np.exp(-t / 0.002), 2500.0, 1.0, "band")
    y *= struck(length, 10.0, attack=0.002)
    y = reverb(y, wet=0.12, room=0.25, damp=0.5, tail=0.12)
    return finish(y, peak_db=-7.0, fade_out=0.04, max_len=0.25)


def correct_chime():
    # Rising C-E-G bells; the last one rings with a quiet octave on top.
    mix = Track()
    for at, note, tau, length in ((0.0, "C6", 0.16, 0.5), (0.08, "E6", 0.18, 0.5),
                                  (0.16, "G6", 0.42, 0.8)):
        mix.add(fm_bell(hz(note), length, tau, index=(1.8, 0.3)), at)
    mix.add(fm_bell(hz("C7"), 0.6, 0.3, index=(1.2, 0.1), shimmer=0.0), 0.16, 0.22)
    y = reverb(mix.buf, wet=0.2, room=0.45, damp=0.45, tail=0.3)
    return finish(y, peak_db=-3.0, fade_out=0.06, max_len=1.0)


def wrong_buzz():
    # "Bu-buu": a low minor-second cluster (beating reads as wrong), low-passed
    # so it is unmistakable without being harsh; the second one sags.
    mix = Track()
    for at, gate, droop in ((0.0, 0.12, None), (0.2, 0.27, (-60.0, 0.1, 0.17))):
        for note, amp in (("D3", 1.0), ("D#3", 0.75)):
            mix.add(voice(note, gate, shape="square", attack=0.006, decay=0.2, sustain=0.85,
                          release=0.012, bright=(0.85, 0.85, 1.0), droop=droop), at, amp)
    y = svf(mix.buf, 1100.0, 0.8, "low")
    y = reverb(y, wet=0.08, room=0.3, damp=0.5, tail=0.1)
    return finish(y, peak_db=-8.0, fade_out=0.03, max_len=0.6)


def vanish_sparkle():
    mix = Track()
    sparkle(mix, 31, 0.0, 0.45, 20, 9, 2)
    n = samples(0.35)
    bed = svf(noise(n, 32), 6000.0, 0.7, "high") * struck(0.35, 0.12, attack=0.01)
    mix.add(bed, 0.0, 0.05)
    y = reverb(mix.buf, wet=0.3, room=0.55, damp=0.35, tail=0.35)
    return finish(y, peak_db=-3.0, fade_out=0.06, max_len=0.8)


def chain_sweep():
    mix = Track()
    # Rising whoosh: noise through a band-pass sweeping up, swelling in.
    swell = 0.5
    n = samples(0.8)
    t = times(n)
    cutoff = 350.0 * (6000.0 / 350.0) ** np.clip(t / swell, 0.0, 1.0)
    shape = np.where(t < swell, 0.08 + 0.92 * (t / swell) ** 2, np.exp(-(t - swell) / 0.08))
    shape[: samples(0.02)] *= rise(samples(0.02))
    mix.add(svf(noise(n, 41), cutoff, 1.5, "band") * shape, 0.0, 1.4)
    # Chip-style climbing arpeggio riding the whoosh.
    for i in range(12):
        pitch = midi("C5") + 12 * (i // 5) + PENTATONIC[i % 5]
        mix.add(voice(pitch, 0.03, shape="pulse25", attack=0.003, decay=0.05, sustain=0.6,
                      release=0.02, bright=(0.7, 0.7, 1.0)),
                0.06 + i * 0.036, 0.25)
    # Payoff: a bell chord and a wide cascade of glitter.
    hit = swell
    for note in ("C6", "E6", "G6", "C7"):
        mix.add(fm_bell(hz(note), 0.9, 0.4, index=(1.8, 0.2)), hit, 0.3)
    sparkle(mix, 42, hit, 0.7, 38, 11, 3, amp=0.8)
    bed_n = samples(0.7)
    bed = svf(noise(bed_n, 43), 6000.0, 0.7, "high") * struck(0.7, 0.25, attack=0.01)
    mix.add(bed, hit - 0.02, 0.06)
    y = reverb(mix.buf, wet=0.3, room=0.6, damp=0.35, tail=0.4)
    return finish(y, peak_db=-3.0, fade_out=0.08, max_len=1.5)


def stage_clear():
    u = 0.12
    mix = Track()
    play(mix, [(0, 1, "C5"), (1, 1, "E5"), (2, 1, "G5"), (3, 2.5, "C6"),
               (6, 1, "A5"), (7, 1, "B5"), (8, 9, "C6")], u, **BRASS)
    play(mix, [(0, 1, "G4"), (1, 1, "C5"), (2, 1, "E5"), (3, 2.5, "G5"),
               (6, 1, "F5"), (7, 1, "G5"), (8, 9, "G5"), (8, 9, "E5")], u, gain=0.45, **HORN)
    play(mix, [(8, 9, n) for n in ("C4", "E4", "G4")], u, gain=0.22, **PAD)
    play(mix, [(0, 2.6, "C3"), (3, 2.6, "G2"), (6, 1, "F2"), (7, 1, "G2"),
               (8, 9, "C3"), (8, 9, "C2")], u, gain=0.55, **BASS)
    mix.add(timpani(hz("C2")), 8 * u, 0.35)
    mix.add(cymbal(1.2, 0.35, 51), 8 * u, 0.05)
    y = reverb(mix.buf, wet=0.18, room=0.55, damp=0.4, tail=0.6)
    return finish(y, peak_db=-3.0, fade_out=0.12, max_len=3.0)


def game_clear():
    u = 0.15
    mix = Track()
    play(mix, [(0, 1, "G4"), (1, 1, "C5"), (2, 1, "E5"), (3, 2, "G5"), (5, 1, "E5"),
               (6, 2, "G5"), (8, 2, "A5"), (10, 1, "C6"), (11, 1, "A5"), (12, 1, "G5"),
               (13, 1, "B5"), (14, 2, "D6"), (16, 10, "C6")], u, **BRASS)
    play(mix, [(0, 1, "E4"), (1, 1, "G4"), (2, 1, "C5"), (3, 2, "E5"), (5, 1, "C5"),
               (6, 2, "E5"), (8, 2, "F5"), (10, 1, "A5"), (11, 1, "F5"), (12, 1, "D5"),
               (13, 1, "G5"), (14, 2, "B5"), (16, 10, "E5"), (16, 10, "G5")],
         u, gain=0.45, **HORN)
    chords = [(0, 8, ("C4", "E4", "G4")), (8, 4, ("A3", "C4", "F4")),
              (12, 4, ("G3", "B3", "D4", "F4")), (16, 10, ("C4", "E4", "G4", "C5"))]
    for start, length, notes in chords:
        play(mix, [(start, length, n) for n in notes], u, legato=0.97, gain=0.2, **PAD)
    play(mix, [(0, 1.7, "C3"), (2, 1.7, "G2"), (4, 1.7, "C3"), (6, 1.7, "G2"),
               (8, 1.7, "F2"), (10, 1.7, "C3"), (12, 1.7, "G2"), (14, 1.7, "D3"),
               (16, 10, "C3"), (16, 10, "C2")], u, gain=0.55, **BASS)
    # Percussion marks the chord changes and rolls into the last chord.
    for beat, note, gain in ((0, "C2", 0.25), (8, "F2", 0.22), (12, "G2", 0.22), (16, "C2", 0.4)):
        mix.add(timpani(hz(note)), beat * u, gain)
    for i in range(8):
        mix.add(snare(60 + i), (14 + i * 0.25) * u, 0.04 + 0.02 * i)
    mix.add(cymbal(2.0, 0.6, 52), 16 * u, 0.07)
    # Bells glitter over the held chord.
    for i, note in enumerate(("C6", "E6", "G6", "C7")):
        mix.add(fm_bell(hz(note), 1.2, 0.5, index=(1.6, 0.2)), (17 + i * 0.75) * u, 0.16)
    y = reverb(mix.buf, wet=0.2, room=0.6, damp=0.4, tail=0.8)
    return finish(y, peak_db=-3.0, fade_out=0.2, max_len=6.0)


def game_over():
    # Descending A minor line over Am - Dm - E - Am; soft, dull timbres.
    u = 0.21
    mix = Track()
    lead = dict(shape="square", attack=0.03, decay=0.4, sustain=0.75, release=0.12,
                bright=(0.5, 0.56, 0.1), vibrato=(5.0, 14.0, 0.18))
    play(mix, [(0, 1, "E5"), (1, 1, "D5"), (2, 1, "C5"), (3, 1, "B4")], u, **lead)
    mix.add(voice("A4", 6 * u, droop=(-25.0, 5 * u, 0.5), **lead), 4 * u)
    strings = dict(shape="saw", attack=0.08, decay=0.6, sustain=0.7, release=0.2,
                   bright=(0.55, 0.6, 0.2))
    for start, length, notes in ((0, 2, ("A3", "C4", "E4")), (2, 1, ("D3", "F3", "A3")),
                                 (3, 1, ("E3", "G#3", "B3")), (4, 6, ("A3", "C4", "E4"))):
        play(mix, [(start, length, n) for n in notes], u, legato=0.98, gain=0.13, **strings)
    play(mix, [(0, 2, "A2"), (2, 1, "D2"), (3, 1, "E2"), (4, 6, "A2")], u, gain=0.5, **BASS)
    y = reverb(mix.buf, wet=0.28, room=0.6, damp=0.45, tail=0.7)
    return finish(y, peak_db=-4.0, fade_out=0.2, max_len=3.0)


SOUNDS = (
    ("Down.wav", down_tick),
    ("Shutugen.wav", appear_pop),
    ("Seikai.wav", correct_chime),
    ("buzz.wav", wrong_buzz),
    ("Shometu1.wav", vanish_sparkle),
    ("Shometu2.wav", chain_sweep),
    ("StageClear.wav", stage_clear),
    ("GameClear.wav", game_clear),
    ("Ending.wav", game_over),
)


def main(argv):
    default = Path(__file__).resolve().parent.parent / "assets" / "data"
    out_dir = Path(argv[1]) if len(argv) > 1 else default
    out_dir.mkdir(parents=True, exist_ok=True)
    for name, make in SOUNDS:
        x = make()
        write_wav(out_dir / name, x)
        print(f"{name}: {len(x) / SR:.2f} s")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
