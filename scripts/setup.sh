# Sourced by the two commands: installs what is missing and builds.

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

PACKAGES=(
    clang-19 lld-19 llvm-19 clang-format-19 clang-tidy-19 libclang-rt-19-dev g++-mingw-w64-x86-64-posix
    cmake ninja-build googletest nlohmann-json3-dev
    wine wine64 xvfb xauth chromium-headless-shell fonts-inter fonts-liberation fonts-dejavu-core util-linux procps
    openssl osslsigncode
)

say() { printf '== %s\n' "$*" >&2; }

die() {
    printf '%s\n' "$*" >&2
    exit 1
}

as_root() {
    if ((EUID == 0)); then "$@"; else sudo "$@"; fi
}

install_packages() {
    local package missing=()
    for package in "${PACKAGES[@]}"; do
        [[ $(dpkg-query -W -f '${db:Status-Status}' "$package" 2>/dev/null) == installed ]] || missing+=("$package")
    done
    ((${#missing[@]})) || return 0

    say "Installing ${missing[*]} (a few minutes)"
    as_root apt-get update -qq >&2 || say "The package lists could not be refreshed; trying those at hand"
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
        -o DPkg::Lock::Timeout=300 "${missing[@]}" >/dev/null
}

# Sets BUILD to the folder of a preset.
use_preset() {
    PRESET=$1
    BUILD=$ROOT/build
    [[ $PRESET == checked ]] || BUILD+=/$PRESET
}

# build [TARGET...]
build() {
    if [[ ! -f $BUILD/build.ninja ]]; then
        say "Configuring the $PRESET build"
        cmake -S "$ROOT" --preset "$PRESET" --log-level=WARNING >/dev/null
        [[ $PRESET != checked ]] || ln -sf build/compile_commands.json "$ROOT"
    fi
    say "Building (the first time takes a few minutes)"
    if [[ -t 2 ]]; then
        ninja -C "$BUILD" "$@" >&2
    else
        ninja -C "$BUILD" --quiet "$@" >&2
    fi
}
