# Debian packages each part of the project needs, and a function that installs the missing ones.
# Sourced by run.sh and test.sh.

QUENVAR_BUILD_PACKAGES="g++ cmake ninja-build pkg-config"
# The exact oracle of the differential tests needs MPFR and GMP; the fuzz targets need clang and
# its libFuzzer runtime; the locale test compiles a comma locale from the sources in locales.
QUENVAR_TEST_PACKAGES="libgtest-dev libgmock-dev libbenchmark-dev libmpfr-dev libgmp-dev clang libclang-rt-14-dev locales"
# The window's faces: a sans face for Latin text (Liberation Sans), a sans and a Song-style serif
# face for Chinese (Noto Sans CJK SC, Noto Serif CJK SC), fontconfig to find them, and fontTools,
# with which the build cuts the Chinese faces down to the characters of the form.
QUENVAR_GUI_PACKAGES="qt6-base-dev libgl-dev fontconfig fonts-liberation2 fonts-noto-cjk fonttools"
# What bench/startup.sh and scripts/screenshot.sh need beyond the build: a virtual X server, a
# small window manager, GNU time for peak memory and ImageMagick to capture the screen.
QUENVAR_DESKTOP_TOOL_PACKAGES="xvfb openbox time imagemagick x11-utils"
# Building the Debian package, checking the manual pages and desktop files, and the package test,
# which installs the package and starts the window under its own Xvfb.
QUENVAR_PACKAGING_PACKAGES="dpkg-dev groff-base desktop-file-utils appstream xvfb x11-utils"
# The cross builds of scripts/cross-check.sh: MinGW-w64 for Windows and wine64 to run its
# command line; the aarch64 compiler, the arm64 libraries that the core's tests link (through
# multiarch: the script adds the arm64 architecture first) and qemu-user to run them.
QUENVAR_CROSS_PACKAGES="g++-mingw-w64-x86-64-posix wine64 g++-aarch64-linux-gnu qemu-user libgtest-dev:arm64 libgmock-dev:arm64 libmpfr-dev:arm64 libgmp-dev:arm64"

# Installs those of the given packages that are not installed yet, as root or through sudo.
quenvar_install_missing() {
    local missing=() package
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
            missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local as_root=()
    if [ "$(id -u)" -ne 0 ]; then
        if command -v sudo >/dev/null 2>&1; then
            as_root=(sudo)
        else
            echo "These packages are missing and neither root nor sudo is available: ${missing[*]}" >&2
            return 1
        fi
    fi
    "${as_root[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends \
        "${missing[@]}"
}
