# Shared by start.sh and test.sh: install what a fresh Debian 12 lacks, then build.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${BUILD_DIR:-$ROOT/build}"
PACKAGES=(build-essential cmake qtbase5-dev qtbase5-dev-tools libqt5sql5-sqlite
          libqt5printsupport5 libsqlite3-dev fonts-wqy-zenhei qttranslations5-l10n
          xdg-utils cups libcups2-dev printer-driver-cups-pdf poppler-utils)

install_packages() {
    local missing=()
    for package in "${PACKAGES[@]}" "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" \
            || missing+=("$package")
    done
    if [ ${#missing[@]} -eq 0 ]; then
        return
    fi
    local sudo=""
    if [ "$(id -u)" -ne 0 ]; then
        sudo="sudo"
    fi
    echo "Installing: ${missing[*]}"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# Warnings are errors here and in CI; a plain cmake build only shows them.
# Further arguments go to cmake (a build type or option given there wins).
build_project() {
    cmake -S "$ROOT" -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWARNINGS_AS_ERRORS=ON "$@"
    cmake --build "$BUILD_DIR" -j"$(nproc)"
}
