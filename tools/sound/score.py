"""Plays ABC notation on the General MIDI sound font: whole music tracks, and short phrases for recipes."""

import math
import re
import subprocess
import tempfile
from array import array
from pathlib import Path

SOUND_FONT = "/usr/share/sounds/sf2/FluidR3_GM.sf2"
MUSIC_RATE = 44100
MUSIC_RMS = 0.1  # -20 dB, which leaves the effects room on top
MUSIC_CEILING = 0.8


def play(abc, rate):
    """Returns interleaved stereo samples. Any complaint about the notation, such as a short bar, is an error."""
    with tempfile.TemporaryDirectory() as folder:
        text, midi, raw = (Path(folder, name) for name in ("score.abc", "score.mid", "score.raw"))
        text.write_text(abc)
        log = subprocess.run(["abc2midi", text, "-o", midi], capture_output=True, text=True, check=True).stdout
        if re.search("Error|Warning", log):
            raise ValueError(log)
        subprocess.run(["fluidsynth", "-niq", "-o", "synth.dynamic-sample-loading=1", "-C", "0", "-r", str(rate),
                        "-T", "raw", "-O", "float", "-F", raw, SOUND_FONT, midi], capture_output=True, check=True)
        return array("f", raw.read_bytes())


def render_phrase(program, notes, step, rate):
    """Returns mono samples of the notes, a plain one lasting `step` seconds."""
    stereo = play(f"X:1\nM:none\nL:1/4\nQ:1/4={round(60 / step)}\nK:C\n%%MIDI program {program}\n"
                  f"%%MIDI beat 100 100 100 1\n%%MIDI chordattack 0\n{notes} z16\n", rate)
    return [left + right for left, right in zip(stereo[::2], stereo[1::2])]


def loop_seconds(abc):
    """The length of a score in 4/4, from its tempo and the bars of its first voice."""
    tempo = re.search(r"^Q:1/4=(\d+)$", abc, re.M)
    voices = re.split(r"^V:.*$", abc, flags=re.M)
    if not tempo or len(voices) < 2 or "\nM:4/4\n" not in abc:
        raise ValueError("a score needs M:4/4, Q:1/4=TEMPO and a voice")
    return voices[1].count("|") * 4 * 60 / int(tempo[1])


def render_loop(path):
    """Returns a track whose last notes ring on into its beginning, at the loudness that all tracks share."""
    abc = path.read_text()
    try:
        length = 2 * round(loop_seconds(abc) * MUSIC_RATE)
        played = play(abc, MUSIC_RATE)
    except ValueError as error:
        raise ValueError(f"{path}: {error}") from None
    loop = [0.0] * length
    for index, sample in enumerate(played):
        loop[index % length] += sample
    offset = sum(loop) / length
    gain = MUSIC_RMS / math.sqrt(sum((sample - offset) ** 2 for sample in loop) / length)
    return [MUSIC_CEILING * math.tanh((sample - offset) * gain / MUSIC_CEILING) for sample in loop]
