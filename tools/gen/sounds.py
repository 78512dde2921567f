"""Music loops and sound effects, synthesised sample by sample in plain Python, written as WAV
and encoded to MP3 with lame. Notes end before the loop point so the loops restart cleanly.
"""
import array
import math
import os
import subprocess
import tempfile
import wave

MUSIC_RATE = 22050
EFFECT_RATE = 44100


class Noise:
    """A fixed-seed generator so every run produces the same samples."""

    def __init__(self, seed=12345):
        self.state = seed

    def next(self):
        self.state = (self.state * 1103515245 + 12345) & 0x7FFFFFFF
        return self.state / 0x3FFFFFFF - 1.0


def midi_hz(note):
    return 440.0 * 2 ** ((note - 69) / 12)


def add_tone(buf, rate, start, length, freq, gain, harmonics=(1.0, 0.35, 0.15), attack=0.005,
             decay=None, glide=0.0, vibrato=0.0):
    """Adds a plucked/bell tone: quick attack, exponential decay, zero at its end."""
    n0 = int(start * rate)
    n = int(length * rate)
    decay = decay or length * 0.35
    phase = 0.0
    for i in range(n):
        if n0 + i >= len(buf):
            break
        t = i / rate
        f = freq * (1 + glide * t / length) * (1 + vibrato * math.sin(2 * math.pi * 6 * t))
        phase += 2 * math.pi * f / rate
        env = min(1.0, t / attack) * math.exp(-t / decay) * (1 - i / n) ** 0.5
        v = 0.0
        for k, h in enumerate(harmonics, 1):
            v += h * math.sin(phase * k)
        buf[n0 + i] += gain * env * v


def add_noise(buf, rate, start, length, gain, noise, bright=0.6):
    n0 = int(start * rate)
    n = int(length * rate)
    last = 0.0
    for i in range(n):
        if n0 + i >= len(buf):
            break
        env = (1 - i / n) ** 3
        x = noise.next()
        last = bright * x + (1 - bright) * last
        buf[n0 + i] += gain * env * last


def write_mp3(root, name, buf, rate, bitrate):
    peak = max(1e-9, max(abs(v) for v in buf))
    scale = 0.89 / peak * 32767
    pcm = array.array("h", (int(max(-32767, min(32767, v * scale))) for v in buf))
    path = os.path.join(root, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        wav_path = os.path.join(tmp, "out.wav")
        with wave.open(wav_path, "wb") as w:
            w.setnchannels(1)
            w.setsampwidth(2)
            w.setframerate(rate)
            w.writeframes(pcm.tobytes())
        subprocess.run(["lame", "--quiet", "--noreplaygain", "-m", "m", "--cbr", "-b",
                        str(bitrate), wav_path, path], check=True)


# --- music -------------------------------------------------------------------------------

def song(bpm, bars, chords, melody, bass_pattern, drums, lead_harmonics):
    beat = 60.0 / bpm
    length = bars * 4 * beat
    buf = [0.0] * int(length * MUSIC_RATE)
    noise = Noise()
    for bar in range(bars):
        root_note, third, fifth = chords[bar % len(chords)]
        t0 = bar * 4 * beat
        for step, offset in enumerate(bass_pattern):
            add_tone(buf, MUSIC_RATE, t0 + step * beat, beat * 0.95,
                     midi_hz(root_note - 24 + offset), 0.32, harmonics=(1.0, 0.5, 0.2),
                     decay=beat * 0.5)
        for k, note in enumerate((root_note, third, fifth)):  # soft chord pad, gently strummed
            add_tone(buf, MUSIC_RATE, t0 + k * 0.02, 4 * beat * 0.97, midi_hz(note), 0.09,
                     harmonics=(1.0, 0.2), attack=0.08, decay=beat * 3)
        for step, note in enumerate(melody[bar % len(melody)]):
            if note is None:
                continue
            add_tone(buf, MUSIC_RATE, t0 + step * beat / 2, beat / 2 * 0.95, midi_hz(note), 0.2,
                     harmonics=lead_harmonics, decay=beat * 0.4)
        for step, hit in enumerate(drums):
            t = t0 + step * beat / 2
            if hit == "k":
                add_tone(buf, MUSIC_RATE, t, 0.18, 110, 0.5, harmonics=(1.0,), glide=-0.6,
                         decay=0.06)
            elif hit == "s":
                add_noise(buf, MUSIC_RATE, t, 0.16, 0.22, noise, bright=0.5)
            elif hit == "h":
                add_noise(buf, MUSIC_RATE, t, 0.05, 0.08, noise, bright=0.95)
    return buf


C, D, E, F, G, A, B = 60, 62, 64, 65, 67, 69, 71


def menu_music():
    chords = [(C, E, G), (G - 12, B - 12, D), (A - 12, C, E), (F - 12, A - 12, C)]
    melody = [
        [E + 12, None, G + 12, E + 12, D + 12, C + 12, D + 12, None],
        [B, None, D + 12, B, G, A, B, None],
        [C + 12, None, E + 12, C + 12, A, G, A, None],
        [A, C + 12, F + 12, E + 12, D + 12, C + 12, None, None],
    ]
    drums = ["k", "h", "s", "h", "k", "h", "s", None]
    return song(112, 12, chords, melody, [0, 7, 12, 7], drums, (1.0, 0.1, 0.25, 0.05))


def battle_music():
    chords = [(A - 12, C, E), (F - 12, A - 12, C), (C, E, G), (G - 12, B - 12, D)]
    melody = [
        [A + 12, E + 12, A + 12, C + 24, B + 12, A + 12, E + 12, G + 12],
        [F + 12, A + 12, C + 24, A + 12, G + 12, F + 12, E + 12, None],
        [G + 12, C + 24, E + 24, C + 24, D + 24, C + 24, G + 12, E + 12],
        [D + 12, G + 12, B + 12, D + 24, B + 12, G + 12, None, None],
    ]
    drums = ["k", "h", "s", "h", "k", "k", "s", "h"]
    return song(140, 14, chords, melody, [0, 12, 7, 12], drums, (1.0, 0.45, 0.2, 0.1))


# --- effects -----------------------------------------------------------------------------

def effect(length, notes, noise_hits=()):
    buf = [0.0] * int(length * EFFECT_RATE)
    noise = Noise(777)
    for start, dur, note, gain, extra in notes:
        add_tone(buf, EFFECT_RATE, start, dur, midi_hz(note), gain, **extra)
    for start, dur, gain, bright in noise_hits:
        add_noise(buf, EFFECT_RATE, start, dur, gain, noise, bright)
    return buf


BELL = dict(harmonics=(1.0, 0.0, 0.3, 0.0, 0.12))
EFFECTS = {
    "fuli.mp3": lambda: effect(0.7, [(i * 0.08, 0.35, n, 0.5, BELL)
                                     for i, n in enumerate((C + 12, E + 12, G + 12, C + 24,
                                                            E + 24))]),
    "shengli.mp3": lambda: effect(1.6, [(0.0, 0.18, G, 0.5, {}), (0.18, 0.18, C + 12, 0.5, {}),
                                        (0.36, 0.18, E + 12, 0.5, {}),
                                        (0.54, 1.0, G + 12, 0.55, dict(vibrato=0.01)),
                                        (0.54, 1.0, C + 12, 0.35, {}),
                                        (0.54, 1.0, E + 12, 0.3, {})]),
    "shibai.mp3": lambda: effect(1.4, [(0.0, 0.3, G, 0.5, dict(harmonics=(1, 0.6, 0.4))),
                                       (0.3, 0.3, F, 0.5, dict(harmonics=(1, 0.6, 0.4))),
                                       (0.6, 0.75, E - 1, 0.5, dict(harmonics=(1, 0.6, 0.4),
                                                                    vibrato=0.02, glide=-0.08))]),
    "pengzhuang1.mp3": lambda: effect(0.2, [(0.0, 0.18, G, 0.7, dict(glide=0.8, decay=0.05,
                                                                     harmonics=(1.0, 0.3)))]),
    "xiaoqiuxiaochu.mp3": lambda: effect(0.35, [(0.0, 0.06, C + 24, 0.4, dict(glide=-0.5)),
                                                (0.04, 0.3, E + 24, 0.45, BELL),
                                                (0.09, 0.25, A + 24, 0.35, BELL)],
                                         [(0.0, 0.05, 0.4, 0.8)]),
    "yingyuantuan.mp3": lambda: effect(0.9, [(0.0, 0.25, C + 12, 0.4, {}),
                                             (0.12, 0.25, E + 12, 0.4, {}),
                                             (0.24, 0.6, G + 12, 0.45, dict(vibrato=0.015))],
                                       [(0.0, 0.7, 0.25, 0.35), (0.2, 0.5, 0.18, 0.3)]),
    "Go.mp3": lambda: effect(1.0, [(0.0, 0.15, A, 0.5, {}), (0.3, 0.15, A, 0.5, {}),
                                   (0.6, 0.38, A + 12, 0.6, dict(harmonics=(1.0, 0.5, 0.3)))]),
    "anniu.mp3": lambda: effect(0.09, [(0.0, 0.08, E + 12, 0.6, dict(glide=0.3, decay=0.025))]),
}


def generate(root):
    write_mp3(root, "music/music/dating.mp3", menu_music(), MUSIC_RATE, 96)
    write_mp3(root, "music/music/zhandou.mp3", battle_music(), MUSIC_RATE, 96)
    for name, make in sorted(EFFECTS.items()):
        write_mp3(root, f"music/effect/{name}", make(), EFFECT_RATE, 128)
