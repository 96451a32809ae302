#!/usr/bin/env bash
# Builds the Debian package from the build directory, installs it on this machine as root, uses the
# installed programs the way a user would, checks the desktop files with the desktop's own
# validators, and removes the package again.
#   package_test.sh BUILD_DIR CPACK PARTS APP_ID
# PARTS is "window" when the package holds the window, "cli" when it holds only quenvar-cli.
# Exits with 77 (skipped) when it may not or must not install: without root or password-less sudo,
# off Debian, or when a quenvar package is installed already (it is never touched).
set -euo pipefail
build_dir=$1 cpack=$2 parts=$3 app_id=$4
readonly skipped=77

skip() {
    echo "SKIP: $*"
    exit "$skipped"
}

for tool in dpkg dpkg-query apt-get; do
    command -v "$tool" >/dev/null 2>&1 || skip "$tool is missing: not a Debian system"
done
as_root=()
if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
        as_root=(sudo -n)
    else
        skip "installing a package needs root or password-less sudo"
    fi
fi
status=$(dpkg-query -W -f='${db:Status-Abbrev}' quenvar 2>/dev/null || true)
case $status in
    "" | "un "*) ;;
    *) skip "a quenvar package is installed already (dpkg status '$status'); it is left alone" ;;
esac

scratch=$(mktemp -d)
installed=0
xvfb_pid=""
window_pid=""
cleanup() {
    [ -n "$window_pid" ] && kill "$window_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    if [ "$installed" -eq 1 ]; then
        "${as_root[@]}" dpkg --purge quenvar >/dev/null || echo "could not remove the package"
    fi
    rm -rf "$scratch"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*"
    exit 1
}

echo "== Building the package"
"$cpack" -G DEB --config "$build_dir/CPackConfig.cmake" -B "$scratch/package" >"$scratch/cpack.log" ||
    { cat "$scratch/cpack.log"; fail "cpack failed"; }
debs=("$scratch"/package/quenvar_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "cpack wrote no single quenvar_*.deb"
deb=${debs[0]}
echo "$(basename "$deb"):"
dpkg-deb --field "$deb" Package Version Section Maintainer Depends | sed 's/^/  /'

# The names of the packages in Depends, one a line, versions and alternatives taken apart.
depends=$(dpkg-deb --field "$deb" Depends | tr ',|' '\n\n' | sed -e 's/(.*)//' -e 's/ //g')
expected_depends=(libc6 libstdc++6)
if [ "$parts" = window ]; then
    expected_depends+=(libqt6core6 libqt6gui6 libqt6widgets6 fonts-liberation2 fonts-noto-cjk fonts-dejavu-core)
fi
for package in "${expected_depends[@]}"; do
    grep -qxF "$package" <<<"$depends" || fail "Depends does not name $package"
done
if [ "$parts" = window ]; then
    [ "$(dpkg-deb --field "$deb" Recommends)" = qt6-translations-l10n ] ||
        fail "Recommends is not qt6-translations-l10n (Qt's own texts in the user's language)"
fi

# What the package must hold. Man pages and documents are checked in the package only, as a
# machine may keep dpkg from unpacking them (path-exclude); the rest must be on the disk too.
files=(/usr/bin/quenvar-cli)
packaged=(/usr/share/man/man1/quenvar-cli.1.gz /usr/share/doc/quenvar/copyright)
if [ "$parts" = window ]; then
    files+=(
        /usr/bin/quenvar
        "/usr/share/applications/$app_id.desktop"
        "/usr/share/metainfo/$app_id.metainfo.xml"
        "/usr/share/icons/hicolor/scalable/apps/$app_id.svg"
    )
    for size in 16 32 48 64 128 256; do
        files+=("/usr/share/icons/hicolor/${size}x$size/apps/$app_id.png")
    done
    packaged+=(/usr/share/man/man1/quenvar.1.gz)
fi
contents=$(dpkg-deb --contents "$deb" | awk '{ print substr($6, 2) }')
for file in "${files[@]}" "${packaged[@]}"; do
    grep -qxF "$file" <<<"$contents" || fail "the package does not hold $file"
done
# The catalogue of cores and materials comes with the notice of the data set it is taken from.
# Read whole before grep: grep -q stops at the first match, and under pipefail the tar that it
# leaves writing into a closed pipe would fail the pipeline.
copyright=$(dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/doc/quenvar/copyright)
grep -q "OpenMagnetics MAS repository" <<<"$copyright" ||
    fail "the copyright file does not name the MAS data set and its licence"

echo "== Installing it"
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -q --no-install-recommends \
    -o DPkg::Lock::Timeout=120 "$deb" >"$scratch/apt.log" 2>&1 ||
    { cat "$scratch/apt.log"; fail "apt-get install failed"; }
installed=1
for file in "${files[@]}"; do
    [ -f "$file" ] || fail "$file is not installed"
done

echo "== The installed quenvar-cli on the worked example"
# A clean environment: the program is found on the PATH, and the C locale gives the "." separator.
[ "$(env -i PATH=/usr/bin:/bin sh -c 'command -v quenvar-cli')" = /usr/bin/quenvar-cli ] ||
    fail "quenvar-cli is not found on the PATH as /usr/bin/quenvar-cli"
cat >"$scratch/expected" <<'END'
ACVmin=85
ACVmax=265
Vo=12
Io=5
efficiency=0.86
f=65
Vf=0.4
Dmax=0.5
Bm=0.2
Ae=1.19
DCVmin=93.5
DCVmax=371
n=7.54032258064516
Pin=69.7674418604651
T=1.53846153846154E-5
Np=59.9547511312217
Dp=0.488055309698817
Ns=7.95121833184117
Ds=1.26337840728738
Lp=0.233136305376967
X1=2
D1=0.65
X2=1
D2=0.919238815542512
END
env -i PATH=/usr/bin:/bin LC_ALL=C quenvar-cli >"$scratch/actual" || fail "quenvar-cli failed"
diff -u "$scratch/expected" "$scratch/actual" || fail "quenvar-cli printed other fields (- expected)"
echo "as expected"

if [ "$parts" = window ]; then
    echo "== A report from the installed quenvar-cli and its report module"
    grep -q '/quenvar/quenvar-report\.so$' <<<"$contents" ||
        fail "the package does not hold the report module"
    env -i PATH=/usr/bin:/bin LC_ALL=C quenvar-cli --report "$scratch/report.pdf" >/dev/null ||
        fail "quenvar-cli --report failed"
    [ "$(head -c 5 "$scratch/report.pdf")" = %PDF- ] || fail "the report is no PDF"
    echo "written"
fi

if [ "$parts" = window ]; then
    echo "== Validating the desktop entry and the AppStream metadata"
    desktop-file-validate "/usr/share/applications/$app_id.desktop" ||
        fail "desktop-file-validate failed"
    appstreamcli validate --no-net "/usr/share/metainfo/$app_id.metainfo.xml" ||
        fail "appstreamcli validate failed"

    echo "== The English action of the desktop entry and the installed quenvar's --language"
    english=$(sed -n '/^\[Desktop Action English\]$/,/^\[/s/^Exec=//p' \
        "/usr/share/applications/$app_id.desktop")
    [ "$english" = "quenvar --language en" ] ||
        fail "the desktop entry's English action runs '$english'"
    status=0
    env -i PATH=/usr/bin:/bin quenvar --language fr 2>"$scratch/language.log" || status=$?
    [ "$status" -eq 2 ] && grep -q '^quenvar: unknown language "fr"' "$scratch/language.log" ||
        { cat "$scratch/language.log"; fail "quenvar --language fr ended with $status"; }
    echo "English: $english; an unknown language is refused"

    echo "== Starting the installed quenvar under Xvfb"
    # Xvfb picks a free display itself and writes its number to the descriptor given.
    Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 1280x1024x24 3>"$scratch/display" \
        >"$scratch/xvfb.log" 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 100); do
        [ -s "$scratch/display" ] && break
        kill -0 "$xvfb_pid" 2>/dev/null || { cat "$scratch/xvfb.log"; fail "Xvfb did not start"; }
        sleep 0.1
    done
    [ -s "$scratch/display" ] || fail "Xvfb did not report its display"
    display=":$(head -n 1 "$scratch/display")"

    mkdir -m 700 "$scratch/runtime"
    env -i PATH=/usr/bin:/bin HOME="$scratch" XDG_RUNTIME_DIR="$scratch/runtime" \
        DISPLAY="$display" LANG=C.UTF-8 quenvar >"$scratch/quenvar.log" 2>&1 &
    window_pid=$!
    title="Quenvar  V1.0"
    window=""
    for _ in $(seq 20); do
        sleep 0.1
        kill -0 "$window_pid" 2>/dev/null || { cat "$scratch/quenvar.log"; fail "quenvar ended"; }
        window=$(DISPLAY=$display xwininfo -root -tree | awk -v title="\"$title\":" \
            'index($0, title) { print $1; exit }')
        [ -n "$window" ] && break
    done
    [ -n "$window" ] || fail "no window titled '$title' appeared"
    sleep 2
    kill -0 "$window_pid" 2>/dev/null || { cat "$scratch/quenvar.log"; fail "quenvar ended"; }
    echo "window $window '$title' is open and the program still runs after 2 s"

    # The title bar and the taskbar take the icon from _NET_WM_ICON: one 32 x 32 picture.
    icon=$(DISPLAY=$display xprop -id "$window" _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)' ||
        true)
    [ "$icon" = "Icon (32 x 32)" ] || fail "the window's icon is '$icon', not one 32 x 32 picture"
    echo "its icon: $icon"

    # On X11 a taskbar finds the desktop entry of a window by the class in WM_CLASS.
    wm_class=$(DISPLAY=$display xprop -id "$window" WM_CLASS | sed -n 's/^.*, "\(.*\)"$/\1/p')
    entry_class=$(sed -n 's/^StartupWMClass=//p' "/usr/share/applications/$app_id.desktop")
    [ -n "$wm_class" ] && [ "$wm_class" = "$entry_class" ] ||
        fail "the window's class '$wm_class' is not the desktop entry's '$entry_class'"
    echo "its class: $wm_class, as the desktop entry says"

    kill "$window_pid"
    wait "$window_pid" 2>/dev/null || true
    window_pid=""
    if [ -s "$scratch/quenvar.log" ]; then
        echo "quenvar wrote:"
        cat "$scratch/quenvar.log"
    fi
fi

echo "== Removing the package"
"${as_root[@]}" dpkg --purge quenvar >/dev/null || fail "dpkg --purge failed"
installed=0
for file in "${files[@]}"; do
    [ ! -e "$file" ] || fail "$file is still there after removing the package"
done
echo "removed"
