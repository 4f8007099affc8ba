#!/usr/bin/env bash
# Installs what is missing, builds, and starts the window.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${FLACHWICKEL_BUILD_DIR:-build}

# Without a display Qt can only abort with a core dump; say what to do before spending time on a
# build. A platform chosen with QT_QPA_PLATFORM (offscreen, vnc, ...) needs none.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    echo "No display (DISPLAY and WAYLAND_DISPLAY are unset): run scripts/run.sh in a desktop" \
        "session (or over ssh -X), or start the window on a virtual display:" \
        "scripts/install-deps.sh && scripts/build.sh && xvfb-run -a $build_dir/ui/flachwickel" >&2
    exit 1
fi

scripts/install-deps.sh
scripts/build.sh
exec "$build_dir/ui/flachwickel"
