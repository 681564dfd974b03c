# Installs the Debian packages the build needs, only those that are missing.
# Sourced by the other scripts; runs apt-get as root (or through sudo).
# Installs those of the given packages that are missing.
terravel_apt_install() {
    local missing=()
    for package in "$@"; do
        dpkg -s "$package" >/dev/null 2>&1 || missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

terravel_install_deps() {
    terravel_apt_install cmake g++ make libgtest-dev libgmock-dev libbenchmark-dev libcli11-dev qt6-base-dev qt6-svg-dev \
        libgdal-dev gdal-bin zlib1g-dev \
        python3-dev pybind11-dev python3-pybind11 python3-numpy python3-pandas python3-dask python3-distributed \
        python3-pytest python3-matplotlib
}

# clang and its libFuzzer and sanitizer runtimes, for scripts/fuzz.sh.
terravel_install_fuzz_deps() {
    terravel_apt_install clang libclang-rt-dev
}

terravel_build() {
    local build_dir="$1"
    cmake -S "$TERRAVEL_ROOT" -B "$build_dir" -DCMAKE_BUILD_TYPE=Release
    cmake --build "$build_dir" -j "$(nproc)"
}
