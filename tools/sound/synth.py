"""The sources and filters that recipes are made of. A signal is a list of samples at RATE."""

import math

RATE = 32000

# The first three formants in Hz. "m" is a hum with closed lips.
VOWELS = {
    "a": (800, 1250, 2700), "e": (520, 1900, 2600), "i": (310, 2300, 3000), "o": (480, 850, 2600),
    "u": (330, 720, 2400), "r": (520, 1350, 1900), "m": (250, 400, 2000),
}
FORMANT_GAINS = (1, 0.6, 0.2)
FORMANT_QS = (4, 7, 9)

# The overtones of struck things, as multiples of the pitch.
MATERIALS = {
    "wood": (1, 2.57, 4.2), "metal": (1, 1.51, 2.32, 2.76, 4.07, 5.4), "bell": (1, 2, 3.01, 4.2),
    "skin": (1, 1.59, 2.14, 2.65),
}


def curve(points, count):
    """Spreads the points evenly over `count` samples and joins them with straight lines."""
    if len(points) == 1:
        return points * count
    places = (index * (len(points) - 1) / count for index in range(count))
    return [points[int(at)] + (points[int(at) + 1] - points[int(at)]) * (at % 1) for at in places]


def wobble(rate, count):
    return [math.sin(math.tau * rate * index / RATE) for index in range(count)]


def decay(count):
    """An envelope that falls like a struck note and ends at zero."""
    return [math.exp(-4 * index / count) * (1 - index / count) for index in range(count)]


def phases(pitches):
    phase = 0
    for pitch in pitches:
        phase = (phase + pitch / RATE) % 1
        yield phase


def sine(pitches):
    return [math.sin(math.tau * phase) for phase in phases(pitches)]


def saw(pitches):
    samples = []
    for phase, pitch in zip(phases(pitches), pitches):
        # Rounding the jump off over two samples keeps high notes from aliasing.
        after, before = phase * RATE / pitch, (1 - phase) * RATE / pitch
        samples.append(2 * phase - 1 + max(0, 1 - after) ** 2 - max(0, 1 - before) ** 2)
    return samples


def noise(count, random):
    return [random.uniform(-1, 1) for _ in range(count)]


def filtered(samples, kind, cutoffs, q):
    """A state-variable filter, which stays stable while its cutoff sweeps. `kind` is low, band or high."""
    output = ("low", "band", "high").index(kind)
    result = []
    band_state = low_state = 0
    for sample, cutoff in zip(samples, cutoffs):
        g = math.tan(math.pi * min(cutoff / RATE, 0.45))
        high = (sample - (1 / q + g) * band_state - low_state) / (1 + g / q + g * g)
        band = g * high + band_state
        low = g * band + low_state
        band_state, low_state = band + g * high, low + g * band
        result.append((low, band / q, high)[output])
    return result


def voice(pitches, vowels, size, breath, random):
    """A throat gliding through the vowels. A `size` above 1 is a larger creature."""
    count = len(pitches)
    unsteadiness = curve([random.uniform(0.98, 1.02) for _ in range(2 + count * 60 // RATE)], count)
    buzz = saw([pitch * drift for pitch, drift in zip(pitches, unsteadiness)])
    source = [tone + breath * air for tone, air in zip(buzz, noise(count, random))]
    result = []
    for formant, (gain, q) in enumerate(zip(FORMANT_GAINS, FORMANT_QS)):
        centres = curve([VOWELS[vowel][formant] / size for vowel in vowels], count)
        mix(result, filtered(source, "band", centres, q), 0, gain)
    return result


def strike(pitches, material):
    result = []
    for order, ratio in enumerate(MATERIALS[material]):
        if max(pitches) * ratio < RATE / 2:
            count = int(len(pitches) / (1 + order * 0.4))
            partial = sine([pitch * ratio for pitch in pitches[:count]])
            mix(result, multiply(partial, decay(count)), 0, 1 / (1 + order * 0.7))
    return result


def scatter(pitches, density, grain, random):
    """Strews `density` grains a second, each made by `grain` from a pitch near the curve's."""
    result = [0.0] * len(pitches)
    spacing = RATE / density
    for slot in range(math.ceil(len(pitches) / spacing)):
        start = int((slot + random.random()) * spacing) if slot else 0
        if start < len(pitches):
            mix(result, grain(pitches[start] * 2 ** random.uniform(-0.6, 0.6)), start, random.uniform(0.3, 1))
    return result[:len(pitches)]


def bubble(pitch):
    count = int(RATE * 28 / pitch)
    return faded(multiply(sine(curve([pitch, pitch * 2.4], count)), decay(count)))


def multiply(samples, gains):
    return [sample * gain for sample, gain in zip(samples, gains)]


def mix(target, samples, start, gain):
    target.extend([0.0] * (start + len(samples) - len(target)))
    for index, sample in enumerate(samples, start):
        target[index] += sample * gain


def faded(samples):
    """Eases both ends, so that they do not click."""
    attack, release = 0.0015 * RATE, 0.012 * RATE
    last = len(samples) - 1
    return [sample * min(1, index / attack, (last - index) / release) for index, sample in enumerate(samples)]


def looped(samples):
    """Fades the last fifth into the beginning, so that the rest repeats without a seam."""
    overlap = len(samples) // 5
    result = samples[:-overlap]
    for index, sample in enumerate(samples[-overlap:]):
        angle = math.pi / 2 * index / overlap
        result[index] = result[index] * math.sin(angle) + sample * math.cos(angle)
    return result


def peak(samples):
    return max(map(abs, samples))


def loudness(samples):
    """The RMS of the loudest tenth of a second."""
    window = RATE // 10
    return max(math.sqrt(sum(sample * sample for sample in samples[start:start + window]) / window)
               for start in range(0, len(samples), window // 4))
