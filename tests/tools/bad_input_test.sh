#!/usr/bin/env bash
# The programs meet damaged packages and malformed content with one clear message and a failure status; a problem in
# a document names its file and line.
# usage: bad_input_test.sh BIN_FOLDER FIXTURE_CONTENT PACK_OPTIONS...
set -u
. "$(dirname "$0")/expect_failure.sh"
bin=$1 fixture=$2
shift 2
pack_options=("$@")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"
failures=0

pack() { "$bin/tarvelon-pack" content packages "${pack_options[@]}"; }
play() { SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null timeout 60 "$bin/tarvelon" --data-dir data "$@"; }

# spoil FILE SED_SCRIPT MESSAGE
spoil() {
  sed -i "$2" "content/$1"
  expect_failure "$3" pack
  cp "$fixture/$1" "content/$1"
}

cp -r "$fixture" content
spoil yard/yard.scene.json 's/"Canvas"/"Kanvas"/' 'yard/yard.scene.json:23: Interface: unknown component "Kanvas"'
spoil yard/yard.scene.json 's/"burst"/"bust"/' 'yard/yard.scene.json:20: Stars (ParticleSystem): unknown field "bust"'
spoil yard/yard.scene.json 's/Stars.Play/Stars.Pray/' 'yard/yard.scene.json:18: Tripwire (TriggerEvents): onEnter: "#Stars" has no operation "Pray"'
spoil yard/yard.scene.json 's/parts#star/parts#moon/' 'yard/yard.scene.json:20: Stars (ParticleSystem): sprites: item 1: unknown sprite "yard/parts#moon"'
spoil yard/yard.scene.json 's/"animation": "wave"/"animation": "nod"/' 'yard/yard.scene.json:8: Waver (SkeletonRenderer): yard/waver has no animation "nod"'
spoil yard/yard.scene.json 's/"animation": "wave"/"skin": "gold"/' 'yard/yard.scene.json:8: Waver (SkeletonRenderer): yard/waver has no skin "gold"'
spoil yard/yard.scene.json '2s/,$//' 'yard/yard.scene.json: parse error at line 3'
spoil yard/waver.skeleton.json 's/"scaleY"/"scaleZ"/' 'yard/waver.skeleton.json:6: animations: wave: bones: body: unknown field "scaleZ"'
spoil yard/waver.skeleton.json 's/"parent": "body"/"parent": "head"/' 'yard/waver.skeleton.json:2: bones: arm: unknown bone "head"'
spoil yard/parts.svg 's/<\/svg>/<\/g>/' 'yard/parts.svg: '

mkdir content/i18n
for file in ui ui-es ui-pt ui-it ui-fr; do echo '{"menu": {"play": "x"}}' >content/i18n/$file.json; done
echo '{}' >content/i18n/ui-de.json
expect_failure 'i18n/ui-de.json: menu-play: this language lacks the text' pack
# A language is any that has files: each needs one beside every base file, and a label in the settings' picker.
echo '{"menu": {"play": "x"}}' >content/i18n/ui-de.json
expect_failure 'i18n: de: unknown label of the language picker "language_de"' pack
for file in dialogs dialogs-es dialogs-pt dialogs-it dialogs-fr; do echo '{"ok": "x"}' >content/i18n/$file.json; done
expect_failure 'i18n: dialogs-de: the language "de" has no file beside this base file' pack
rm -r content/i18n
pack || failures=$((failures + 1))
[ ! -e packages/i18n.pack ] || { echo "a package outlived its folder"; failures=$((failures + 1)); }

# In the middle of a picture, which is read only when it is first drawn.
printf 'spoilt' | dd of=packages/yard.pack bs=1 seek=2000 conv=notrunc status=none
expect_failure 'the package "yard" is damaged' play --packages packages
truncate -s 100 packages/yard.pack
expect_failure 'cannot open the package "yard"' play --packages packages
expect_failure 'cannot open the package "project"' play --packages nowhere
expect_failure 'cannot open the display' env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 "$bin/tarvelon" --data-dir data
expect_failure 'expected a size' play --size 3x
expect_failure 'expected https' play --server http://example.invalid

cp -r "$bin/../share/tarvelon/Android" Android
rm Android/music.pack
expect_failure 'cannot open the package "music"' play --packages "$scratch/Android"

# The title data beside the program, which the built-in server reads at start: each damaged file is named with the
# line of what is wrong.
mkdir -p game/bin game/share/tarvelon
cp "$bin/tarvelon" game/bin/
cp -r "$bin/../share/tarvelon/title" game/share/tarvelon/
ln -s "$bin/../share/tarvelon/Android" "$bin/../share/tarvelon/watch" game/share/tarvelon/
title=game/share/tarvelon/title
while IFS='|' read -r file script message; do
  cp "$title/$file" original.json
  sed -i "$script" "$title/$file"
  expect_failure "$title/$file$message" env SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null timeout 60 game/bin/tarvelon \
    --data-dir data
  # As the build checks it.
  expect_failure "$title/$file$message" "$bin/tarvelon-server" --check-title "$title"
  cp original.json "$title/$file"
done <<'EOF'
catalog.json|3s/,$//|:4: syntax error while parsing object
catalog.json|0,/"speed": 1,/s//"speed": "fast",/|:7: characters: redhead: "speed" must be a number
daily-missions.json|14s/ownedKind/ownedKindness/|:9: "beHero" has an unknown condition
settings.json|1s/^/x/|:1: syntax error while parsing value
EOF

printf 'wait 0.1\nexpect objects < 0\n' >wrong.scenario
expect_failure 'wrong.scenario:2: expect objects < 0: objects is' "$bin/tarvelon-playtest" wrong.scenario

exit $((failures > 0))
