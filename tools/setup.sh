# Shared by ./play and ./check: installs what is missing and builds. Source it from the project's root.

# Installs the packages of the given groups of packages.txt that this machine lacks.
install_packages() {
  if ! command -v dpkg-query >/dev/null; then
    echo "Not a Debian system: assuming that the libraries in packages.txt are installed." >&2
    return
  fi
  local wanted installed missing
  wanted=$(awk -v groups=" $* " 'index(groups, " " $1 " ") && NF == 2 { print $2 }' packages.txt | sort -u)
  # shellcheck disable=SC2086
  installed=$(dpkg-query -W -f='${db:Status-Status} ${Package}\n' $wanted 2>/dev/null |
    awk '$1 == "installed" { print $2 }' | sort -u || true)
  missing=$(comm -23 <(echo "$wanted") <(echo "$installed") | xargs)
  [ -n "$missing" ] || return 0

  echo "Installing missing packages: $missing"
  local as_root=()
  if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null; then
      echo "That needs root and there is no sudo. As root, run: apt-get install $missing" >&2
      exit 1
    fi
    as_root=(sudo)
  fi
  "${as_root[@]}" apt-get update
  # shellcheck disable=SC2086
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $missing
}

# Configures a preset unless it is configured already with the given cache entries (NAME:TYPE=VALUE).
configure() {
  local preset=$1 entry missing=
  shift
  for entry in "$@"; do grep -qxF "$entry" "build/$preset/CMakeCache.txt" 2>/dev/null || missing=1; done
  if [ -f "build/$preset/build.ninja" ] && [ -z "$missing" ]; then return; fi
  cmake --preset "$preset" --log-level=WARNING "${@/#/-D}"
}
