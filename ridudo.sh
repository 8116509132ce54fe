#!/usr/bin/env bash
# Installs what is missing (Debian 12), builds, and then starts the editor
# ("./ridudo.sh run"), runs every test ("./ridudo.sh test"), or builds with
# the sanitizers and runs every test there, then builds the benchmarks
# ("./ridudo.sh sanitize").
set -euo pipefail
cd "$(dirname "$0")"

packages=(cmake make g++ pkg-config qt6-base-dev qt6-base-dev-tools libgl-dev libbenchmark-dev
          fonts-dejavu-core xvfb xdotool x11-utils dbus at-spi2-core python3-pyatspi
          desktop-file-utils appstream ninja-build libxml2-utils man-db dpkg-dev file
          shared-mime-info libglib2.0-bin lintian imagemagick git)

install_missing() {
    local missing=()
    for p in "${packages[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    echo "Installing: ${missing[*]}"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# Configures a build folder: a new one with Ninja, which keeps the
# processors busy across targets; one made earlier keeps its generator.
configure() {  # folder, cmake options...
    local folder=$1 generator=()
    shift
    [ -f "$folder/CMakeCache.txt" ] || generator=(-G Ninja)
    cmake -S . -B "$folder" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
}

# The editor and every test; the benchmarks are built by "sanitize".
build() {
    configure build -DRIDUDO_BUILD_BENCH=OFF
    cmake --build build -j"$(nproc)"
}

case "${1:-}" in
    run)
        install_missing
        build
        # Start among the sample maps, so the first Open finds them.
        cd build/bin/Maps && exec ../RU_Ridudo
        ;;
    test)
        install_missing
        build
        # Twice as many tests as processors: the end-to-end sessions spend
        # most of their time waiting for the editor they watch.
        cd build && ctest --output-on-failure -j"$(($(nproc) * 2))"
        ;;
    sanitize)
        # Every test once more in a build with AddressSanitizer and
        # UndefinedBehaviorSanitizer, where undefined behaviour aborts.
        install_missing
        configure build-asan -DRIDUDO_BUILD_BENCH=OFF -DRIDUDO_SANITIZE=ON
        cmake --build build-asan -j"$(nproc)"
        (cd build-asan && ctest --output-on-failure -j"$(nproc)")
        # The document libraries and the command-line tool never need
        # QtWidgets: they build without it.
        configure build-core -DRIDUDO_BUILD_GUI=OFF -DRIDUDO_BUILD_BENCH=OFF
        cmake --build build-core -j"$(nproc)" --target ridudo-cli
        # The benchmarks still build, in the normal build.
        configure build -DRIDUDO_BUILD_BENCH=ON
        cmake --build build -j"$(nproc)"
        ;;
    *)
        echo "usage: $0 run|test|sanitize" >&2
        exit 2
        ;;
esac
