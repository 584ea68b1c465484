"""Finds the scores and recipes, renders them side by side and encodes the results. Started by ./render."""

import subprocess
import sys
from array import array
from concurrent.futures import ProcessPoolExecutor
from pathlib import Path

import recipe
import score
import synth

ASSETS = Path("assets")
SOUND_QUALITY = 3
MUSIC_QUALITY = 4


def encode(path, samples, rate, channels, quality):
    pcm = array("h", (round(sample * 32767) for sample in samples))
    # A fixed serial number keeps the file the same from one rendering to the next.
    subprocess.run(["oggenc", "--quiet", "--raw", f"--raw-rate={rate}", f"--raw-chan={channels}", "--serial=1",
                    f"--quality={quality}", f"--output={path}", "-"], input=pcm.tobytes(), check=True)


def render_music(path):
    encode(path, score.render_loop(path.with_suffix(".abc")), score.MUSIC_RATE, 2, MUSIC_QUALITY)


def render_sound(path, sound, variant):
    encode(path, recipe.render(sound, variant), synth.RATE, 1, SOUND_QUALITY)


def jobs():
    for source in sorted(ASSETS.glob("music/*.abc")):
        yield render_music, source.with_suffix(".ogg")
    for source in sorted(ASSETS.glob("sounds/*/sounds.recipe")):
        for sound in recipe.read(source):
            for variant in range(sound.variants):
                yield render_sound, source.with_name(sound.file_name(variant)), sound, variant


def main(filters):
    chosen = [job for job in jobs() if not filters or any(text in str(job[1]) for text in filters)]
    if not chosen:
        raise ValueError("no score or recipe matches " + " ".join(filters))
    with ProcessPoolExecutor() as pool:
        for result in [pool.submit(*job) for job in chosen]:
            result.result()
    print(f"Rendered {len(chosen)} files.")


if __name__ == "__main__":
    try:
        main(sys.argv[1:])
    except (ValueError, subprocess.CalledProcessError) as error:
        sys.exit(f"render: {error}")
