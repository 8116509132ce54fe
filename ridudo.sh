#!/usr/bin/env bash
# Installs what is missing (Debian 12), builds, and then starts the editor
# ("./ridudo.sh run"), runs every test ("./ridudo.sh test"), or builds with
# the sanitizers and runs every test there, builds the fuzz targets with
# clang and runs them over their seeds, then builds the benchmarks
# ("./ridudo.sh sanitize").
set -euo pipefail
cd "$(dirname "$0")"

packages=(cmake make g++ pkg-config qt6-base-dev qt6-base-dev-tools libgl-dev libbenchmark-dev
          fonts-dejavu-core xvfb xdotool x11-utils dbus at-spi2-core python3-pyatspi
          desktop-file-utils appstream ninja-build libxml2-utils man-db dpkg-dev file
          shared-mime-info libglib2.0-bin lintian imagemagick git)
# The fuzz targets of the sanitizer pass: clang with libFuzzer.
fuzz_packages=(clang libclang-rt-14-dev)

install_missing() {  # packages...
    local missing=()
    for p in "$@"; do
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
        install_missing "${packages[@]}"
        build
        # Start among the sample maps, so the first Open finds them.
        cd build/bin/Maps && exec ../RU_Ridudo
        ;;
    test)
        install_missing "${packages[@]}"
        build
        # Twice as many tests as processors: the end-to-end sessions spend
        # most of their time waiting for the editor they watch.
        cd build && ctest --output-on-failure -j"$(($(nproc) * 2))"
        ;;
    sanitize)
        # Every test once more in a build with AddressSanitizer and
        # UndefinedBehaviorSanitizer, where undefined behaviour aborts.
        install_missing "${packages[@]}" "${fuzz_packages[@]}"
        configure build-asan -DRIDUDO_BUILD_BENCH=OFF -DRIDUDO_SANITIZE=ON
        cmake --build build-asan -j"$(nproc)"
        (cd build-asan && ctest --output-on-failure -j"$(nproc)")
        # The fuzz targets build (with clang, libFuzzer and the sanitizers)
        # and get through their seeds and a short fuzz from them.
        CC=clang CXX=clang++ configure build-fuzz -DRIDUDO_BUILD_FUZZ=ON -DRIDUDO_BUILD_GUI=OFF \
            -DRIDUDO_BUILD_TESTS=OFF -DRIDUDO_BUILD_BENCH=OFF
        cmake --build build-fuzz -j"$(nproc)" --target ridudo_fuzzers
        fuzz/run_seeds.sh build-fuzz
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
