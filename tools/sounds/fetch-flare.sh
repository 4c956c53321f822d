#!/usr/bin/env bash
# Unpacks the flare-game files that the sound list names (its "flare:" sources) into
# CACHE_DIR/flare-sounds/, downloading the Debian package into CACHE_DIR first when it is
# not there yet. The package is never installed (it would pull in its engine): apt only
# downloads it, it is judged by its SHA-256, and only the named .ogg files are unpacked.
# Nothing fetched is run. When the package cannot be had the script says so and succeeds:
# the sound tool then makes a stand-in for every such sound.
#
# usage: fetch-flare.sh CACHE_DIR SOUND_LIST
set -uo pipefail

cache=${1:?usage: fetch-flare.sh CACHE_DIR SOUND_LIST}
list=${2:?usage: fetch-flare.sh CACHE_DIR SOUND_LIST}

FILE=flare-game_1.14-1_all.deb
SHA=4ab6a8298276013d35a0806257e130d992761af1b749041433b409c3dafec508
dest="$cache/flare-sounds"

wanted=$(awk '{ sub(/#.*/, "") } { for (i = 1; i <= NF; i++) if ($i ~ /^flare:/) print substr($i, 7) }' "$list" | sort -u)
[ -z "$wanted" ] && exit 0
if [ -f "$dest/.done" ] && [ "$(cat "$dest/.done")" = "$wanted" ]; then
    exit 0
fi
for f in $wanted; do
    case "$f" in
        *..*|/*|*[!A-Za-z0-9_./-]*) echo "sounds: refusing the odd flare path \"$f\"" >&2; exit 1 ;;
    esac
done

mkdir -p "$cache" 2>/dev/null || { echo "sounds: cannot create $cache; flare-game sounds are made by synthesis" >&2; exit 0; }

have() { [ -f "$cache/$FILE" ] && echo "$SHA  $cache/$FILE" | sha256sum --quiet -c - >/dev/null 2>&1; }

if ! have; then
    tmp=$(mktemp -d "$cache/.sounds-download.XXXXXX") || exit 0
    ( cd "$tmp" && timeout 600 apt-get download -q -o APT::Sandbox::User=root \
          -o Acquire::http::Timeout=30 -o Acquire::Retries=1 flare-game ) >"$tmp/apt.log" 2>&1
    # Another build may be fetching the same file: each moves a whole, checked file in place.
    if [ -f "$tmp/$FILE" ] && echo "$SHA  $tmp/$FILE" | sha256sum --quiet -c - >/dev/null 2>&1; then
        mv -f "$tmp/$FILE" "$cache/$FILE"
    fi
    rm -rf "$tmp"
fi
if ! have; then
    echo "sounds: could not fetch the Debian package flare-game ($FILE, SHA-256 $SHA);" \
         "its sounds and music are made by synthesis instead" >&2
    exit 0
fi

members=()
for f in $wanted; do members+=("./usr/share/games/flare/mods/fantasycore/$f"); done
rm -rf "$dest.tmp.$$" && mkdir -p "$dest.tmp.$$"
if dpkg-deb --fsys-tarfile "$cache/$FILE" | tar -x -C "$dest.tmp.$$" --strip-components=7 "${members[@]}"; then
    printf '%s' "$wanted" >"$dest.tmp.$$/.done"
    rm -rf "$dest"
    mv "$dest.tmp.$$" "$dest"
else
    echo "sounds: unpacking flare-game failed; the missing sounds are made by synthesis" >&2
    rm -rf "$dest.tmp.$$"
fi
exit 0
