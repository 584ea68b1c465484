"""Reads sounds.recipe files and mixes their sounds. docs/sound.md describes the format."""

import shlex
from dataclasses import dataclass, field
from random import Random

import score
import synth
from synth import RATE

SOUND_DEFAULTS = {"variants": "1", "spread": "3", "level": "-17", "loop": "no"}
LAYER_DEFAULTS = {
    "at": "0", "gain": "1", "pitch": "440", "env": "", "vibrato": "", "tremolo": "", "repeat": "1,0,0",
    "low": "", "band": "", "high": "", "q": "0.8", "vowels": "a", "size": "0.85", "breath": "0.15",
    "density": "30", "program": "0", "abc": "", "step": "0.08",
}
CEILING = 0.7  # -3 dB: the encoder overshoots a little
LOWEST_HZ, HIGHEST_HZ = 35, 9000


@dataclass
class Sound:
    """One heading of a recipe, with the words of each layer below it."""

    name: str
    place: str
    options: dict
    layers: list = field(default_factory=list)

    @property
    def variants(self):
        return int(self.options["variants"])

    def file_name(self, variant):
        return f"{self.name}-{variant + 1}.ogg" if self.variants > 1 else f"{self.name}.ogg"


def read_options(words, defaults):
    options = dict(defaults)
    for word in words:
        key, _, value = word.partition("=")
        if key not in defaults or not value:
            raise ValueError(f"cannot read '{word}'")
        options[key] = value
    return options


def read(path):
    sounds = []
    for number, line in enumerate(path.read_text().splitlines(), 1):
        try:
            words = shlex.split(line, comments=True)
            if words and not line[0].isspace():
                sounds.append(Sound(words[0], f"{path}:{number}", read_options(words[1:], SOUND_DEFAULTS)))
            elif words:
                kind, seconds, *rest = words
                sounds[-1].layers.append({"kind": kind, "seconds": seconds, **read_options(rest, LAYER_DEFAULTS)})
        except (ValueError, IndexError) as error:
            raise ValueError(f"{path}:{number}: {error}") from None
    return sounds


def numbers(text):
    return [float(number) for number in text.split(",")]


def source(layer, pitches, random):
    match layer["kind"]:
        case "sine":
            return synth.sine(pitches)
        case "saw":
            return synth.saw(pitches)
        case "noise":
            return synth.noise(len(pitches), random)
        case "voice":
            return synth.voice(pitches, layer["vowels"], float(layer["size"]), float(layer["breath"]), random)
        case "bubbles":
            return synth.scatter(pitches, float(layer["density"]), synth.bubble, random)
        case "clatter":
            return synth.scatter(pitches, float(layer["density"]),
                                 lambda pitch: synth.strike([pitch] * int(RATE * 24 / pitch), "wood"), random)
        case "notes":
            played = score.render_phrase(layer["program"], layer["abc"], float(layer["step"]), RATE)
            return played[:len(pitches)]
        case material if material in synth.MATERIALS:
            return synth.strike(pitches, material)
    raise ValueError(f"no source is called '{layer['kind']}'")


def envelope(layer, count):
    if layer["env"]:
        return synth.curve(numbers(layer["env"]), count)
    if layer["kind"] == "notes":
        return synth.curve([1, 1, 1, 1, 0], count)
    if layer["kind"] == "voice":
        return synth.curve([0.3, 1, 1, 0.9, 0.8, 0.5, 0], count)
    return [1] * count if layer["kind"] in synth.MATERIALS else synth.decay(count)


def render_layer(layer, semitones, random):
    """Returns one playing of a layer, with its peak at 1."""
    count = int(float(layer["seconds"]) * RATE)

    def frequencies(key):
        return synth.curve([hertz * 2 ** (semitones / 12) for hertz in numbers(layer[key])], count)

    pitches = frequencies("pitch")
    if layer["vibrato"]:
        rate, depth = numbers(layer["vibrato"])
        pitches = synth.multiply(pitches, (2 ** (depth * swing / 12) for swing in synth.wobble(rate, count)))
    samples = source(layer, pitches, random)
    for kind in ("low", "band", "high"):
        if layer[kind]:
            samples = synth.filtered(samples, kind, frequencies(kind), float(layer["q"]))
    if layer["tremolo"]:
        rate, depth = numbers(layer["tremolo"])
        samples = synth.multiply(samples, (1 - depth * (1 - swing) / 2 for swing in synth.wobble(rate, count)))
    samples = synth.faded(synth.multiply(samples, envelope(layer, count)))
    peak = synth.peak(samples)
    return [sample / peak for sample in samples]


def mix_layers(sound, variant):
    random = Random(sound.file_name(variant))
    semitones = float(sound.options["spread"]) * ((variant + 0.5) / sound.variants - 0.5)
    result = []
    for choices in sound.layers:
        layer = {key: value.split("|")[variant % (value.count("|") + 1)] for key, value in choices.items()}
        times, interval, rise = numbers(layer["repeat"])
        for turn in range(int(times)):
            start = int((float(layer["at"]) + turn * interval) * RATE)
            synth.mix(result, render_layer(layer, semitones + turn * rise, random), start, float(layer["gain"]))
    return result


def render(sound, variant):
    """Returns the finished samples of one variant: the same ones every time."""
    try:
        samples = mix_layers(sound, variant)
        samples = synth.filtered(samples, "high", [LOWEST_HZ] * len(samples), 0.7)
        samples = synth.filtered(samples, "low", [HIGHEST_HZ] * len(samples), 0.7)
        samples = synth.looped(samples) if sound.options["loop"] == "yes" else synth.faded(samples)
        gain = min(10 ** (float(sound.options["level"]) / 20) / synth.loudness(samples), CEILING / synth.peak(samples))
    except (ValueError, KeyError, ZeroDivisionError) as error:
        raise ValueError(f"{sound.place}: {sound.name}: {error}") from None
    return [sample * gain for sample in samples]
