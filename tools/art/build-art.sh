#!/usr/bin/env bash
# Fetches the outside art (once; cached) and runs the picture tool into the content folder.
set -euo pipefail
tool=$1 content=$2 source=$3 font=${4:-}
cache=${XDG_CACHE_HOME:-$HOME/.cache}/thaloric-sources
"$source/tools/art/fetch-sources.sh" "$cache" || true
exec "$tool" --out "$content/data" --cache "$cache" --lists "$source/content/art" \
     --font "$font" --licences "$content/licenses/art.txt" --tables "$source/content/tables"
