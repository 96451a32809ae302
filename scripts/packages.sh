# Debian packages each part of the project needs, and a function that installs the missing ones.
# Sourced by run.sh and test.sh.

# {fmt}'s headers (libfmt-dev) give the number library the shortest digits of a double (Dragonbox).
QUENVAR_BUILD_PACKAGES="g++ cmake ninja-build pkg-config libfmt-dev"
# The window: Qt, its faces (a sans face for Latin text, Liberation Sans; a sans and a Song-style
# serif face for Chinese, Noto Sans CJK SC and Noto Serif CJK SC; DejaVu Sans for the signs that
# those lack, such as the superscript minus and the ceiling brackets of the report's formulas),
# fontconfig to find them, HarfBuzz's hb-subset, with which the build cuts the Chinese faces down
# to the characters of the form, Qt's lrelease (qt6-l10n-tools), which compiles the form's
# translations, and Qt's own texts in the user's language (qt6-translations-l10n).
QUENVAR_GUI_PACKAGES="qt6-base-dev libgl-dev fontconfig fonts-liberation2 fonts-noto-cjk fonts-dejavu-core libharfbuzz-bin qt6-l10n-tools qt6-translations-l10n"
# Only the test command builds the tests and benchmarks. The exact oracle of the differential tests
# needs MPFR and GMP; the fuzz targets need clang and its libFuzzer runtime; the locale tests compile
# a comma locale, and the German and Chinese locales in which the window shows Qt's texts, from the
# sources in locales; the accessibility test reads the window over AT-SPI, under a session bus
# (dbus-daemon) that starts the accessibility bus (at-spi2-core), on a private Xvfb; the report
# test reads reports back with Poppler's tools (poppler-utils).
QUENVAR_TEST_PACKAGES="libgtest-dev libgmock-dev libbenchmark-dev libmpfr-dev libgmp-dev clang libclang-rt-14-dev locales dbus-daemon at-spi2-core xvfb poppler-utils"
# The web edition and its tests: emscripten builds the core to WebAssembly, woff2 compresses the
# form's Chinese subsets for the page, and the browser tests drive Chromium and Firefox ESR
# (headless) through puppeteer-core, which npm installs into the build tree. Debian's emscripten
# brings nodejs.
QUENVAR_WEB_PACKAGES="emscripten woff2 chromium firefox-esr nodejs npm"
# What bench/startup.sh and scripts/screenshot.sh need beyond the build: a virtual X server, a
# small window manager, GNU time for peak memory and ImageMagick to capture the screen.
QUENVAR_DESKTOP_TOOL_PACKAGES="xvfb openbox time imagemagick x11-utils"
# Building the Debian package (CPack's Debian generator runs `file` on what it packs), writing the
# manual page of quenvar-cli from its --help text (help2man; every build of all targets does) and
# checking the manual pages and desktop files, and the package test, which installs the package and
# starts the window under its own Xvfb.
QUENVAR_PACKAGING_PACKAGES="dpkg-dev file help2man groff-base desktop-file-utils appstream xvfb x11-utils"
# The cross builds of scripts/cross-check.sh: MinGW-w64 for Windows and wine64 to run its
# command line; the aarch64 compiler, the arm64 libraries that the core's tests link (through
# multiarch: the script adds the arm64 architecture first) and qemu-user to run them.
QUENVAR_CROSS_PACKAGES="g++-mingw-w64-x86-64-posix wine64 g++-aarch64-linux-gnu qemu-user libgtest-dev:arm64 libgmock-dev:arm64 libmpfr-dev:arm64 libgmp-dev:arm64"

# The web packages for this machine: npm is left out where an npm command is there already, as
# with a Node.js from outside Debian (NodeSource's nodejs bundles npm and conflicts with Debian's).
quenvar_web_packages() {
    local package
    for package in $QUENVAR_WEB_PACKAGES; do
        [ "$package" = npm ] && command -v npm >/dev/null 2>&1 && continue
        printf '%s\n' "$package"
    done
}

# Installs those of the given packages that are not installed yet, as root or through sudo. Without
# either, it prints the command to hand to an administrator and fails.
quenvar_install_missing() {
    local missing=() package
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
            missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    # Each package once, in the order first named.
    mapfile -t missing < <(printf '%s\n' "${missing[@]}" | awk '!seen[$0]++')
    local as_root=()
    if [ "$(id -u)" -ne 0 ]; then
        # Without a terminal nobody can type a password, so sudo must not ask for one.
        local sudo=(sudo)
        [ -t 0 ] || sudo=(sudo -n)
        if ! command -v sudo >/dev/null 2>&1 || ! "${sudo[@]}" true 2>/dev/null; then
            cat >&2 <<EOF
quenvar: these Debian packages are missing, and installing them needs root or sudo rights:
  ${missing[*]}
Ask an administrator to run
  apt-get install --no-install-recommends ${missing[*]}
then run this command again.
EOF
            return 1
        fi
        as_root=("${sudo[@]}")
    fi
    echo "Installing: ${missing[*]}"
    # Waits for another apt or an unattended upgrade to finish instead of failing at once, and
    # deletes the files it downloaded once they are installed (some 200 MiB for the window alone).
    local apt=(apt-get -o DPkg::Lock::Timeout=600 -o APT::Keep-Downloaded-Packages=false)
    "${as_root[@]}" "${apt[@]}" update -qq
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive "${apt[@]}" install -y -qq \
        --no-install-recommends "${missing[@]}"
}
