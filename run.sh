#!/usr/bin/env bash
# Builds everything and starts the program.
set -euo pipefail
cd "$(dirname "$0")"
. scripts/packages.sh
quenvar_install_missing $QUENVAR_BUILD_PACKAGES $QUENVAR_GUI_PACKAGES

# Only the two programs: the tests and benchmarks are the test command's.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build --target quenvar quenvar-cli

# The window needs a display. Without one, say so and show the command-line front end, which
# computes exactly what the window does.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    cat >&2 <<'EOF'
quenvar: no display found (neither DISPLAY nor WAYLAND_DISPLAY is set), so the window cannot open.
Run it in a graphical session, or use the command-line front end, which computes the same:

  build/bin/quenvar-cli                       # design and strand equivalence of the window's
                                              # initial texts
  build/bin/quenvar-cli ACVmin=90 Io=3 count  # other given conditions, then the design
  build/bin/quenvar-cli --help                # every field, command and option
EOF
    exit 1
fi
exec build/bin/quenvar
