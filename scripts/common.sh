# What the scripts share. Sourced, not run.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

build_packages=(g++ cmake ninja-build ccache mold pkg-config libgl-dev qt6-base-dev qt6-svg-dev qt6-qpa-plugins
    qt6-translations-l10n libqt6sql6-sqlite libqt6sql6-psql libcurl4-openssl-dev libsodium-dev libssl-dev
    ca-certificates fonts-liberation2)
test_packages=(git clang-format libgtest-dev libgmock-dev postgresql sqlite3 python3-aiosmtpd openssl xvfb xauth xdotool
    poppler-utils)

# Installs those of the given Debian packages that are missing.
install_packages() {
    local package missing=() as_root=()
    for package in "$@"; do
        [[ $(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null) == installed ]] || missing+=("$package")
    done
    ((${#missing[@]})) || return 0
    echo "Installing ${missing[*]}" >&2
    ((EUID == 0)) || as_root=(sudo)
    "${as_root[@]}" apt-get update -qq >&2
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
}

# build PRESET [TARGET...]: the programs land in build/PRESET/bin. JOBS limits the parallel jobs.
build() {
    local preset=$1
    shift
    install_packages "${build_packages[@]}"
    [[ $preset == release ]] || install_packages "${test_packages[@]}"
    [[ -f $root/build/$preset/build.ninja ]] || cmake -S "$root" --preset "$preset" >&2
    cmake --build "$root/build/$preset" --parallel "${JOBS:-$(nproc)}" --target "${@:-all}" >&2
}

# Starts a throw-away PostgreSQL cluster on loopback, which ends with the script, and names it in MERKANA_TEST_CLUSTER
# (its folder) and MERKANA_TEST_PORT.
start_postgresql() {
    install_packages postgresql
    MERKANA_TEST_CLUSTER=$(mktemp -d)
    export MERKANA_TEST_CLUSTER MERKANA_TEST_PORT
    trap '"$root/scripts/cluster" remove "$MERKANA_TEST_CLUSTER"' EXIT
    MERKANA_TEST_PORT=$("$root/scripts/cluster" create "$MERKANA_TEST_CLUSTER" "$@")
}
