#!/usr/bin/env bash
# Checks the desktop entry and the AppStream metainfo with the freedesktop.org validators
# (desktop-file-utils, appstream). Exit 77 (skipped) when a validator is not installed.
#
#   validate.sh DESKTOP_FILE METAINFO_FILE
set -euo pipefail
desktop=$1
metainfo=$2

for tool in desktop-file-validate appstreamcli; do
    if ! command -v "$tool" >/dev/null; then
        echo "$tool is not installed (scripts/install-deps.sh installs it): skipped"
        exit 77
    fi
done

# desktop-file-validate exits 0 on warnings too; a warning is a fault here.
report=$(desktop-file-validate "$desktop" 2>&1) || { echo "$report"; exit 1; }
if [ -n "$report" ]; then
    echo "$report"
    exit 1
fi
echo "desktop-file-validate: $desktop is valid"
# No network: the validator would otherwise try to fetch every address in the file.
appstreamcli validate --no-net "$metainfo"
