#!/usr/bin/env bash
# Fetches the freely licensed art the picture tool draws from, into a cache folder that
# survives rebuilds:
#   crawl source tarball  -> rltiles/   (individual 32-pixel tiles)
#   flare-game package    -> portraits/ (painted portraits)
# Every download is judged by its SHA-256, never by apt's exit status. Nothing fetched is
# ever run: only PNG files are unpacked. A source that cannot be had is reported and left
# out; the picture tool then draws placeholders in its place.
#
# apt is driven with a private configuration (its own sources, lists and cache under the
# cache folder) whose single entry is copied from the machine's own Debian sources, so no
# mirror is named here.
set -uo pipefail

cache=${1:?usage: fetch-sources.sh CACHE_DIR}
mkdir -p "$cache"
cd "$cache" || exit 0

CRAWL_FILE=crawl_0.28.0.orig.tar.xz
CRAWL_SHA=5a6be168f8888b84bdb199184ca20bd8636f77ba7e9e0124ebee8850092f2f47
FLARE_FILE=flare-game_1.14-1_all.deb
FLARE_SHA=4ab6a8298276013d35a0806257e130d992761af1b749041433b409c3dafec508

have() { [ -f "$1" ] && echo "$2  $1" | sha256sum --quiet -c - >/dev/null 2>&1; }

apt_ready=""
prepare_apt() {
    [ -n "$apt_ready" ] && return "$apt_ready"
    apt_ready=1
    command -v apt-get >/dev/null || return 1
    mkdir -p apt/sources.d apt/lists/partial apt/cache/archives/partial download
    # Copy the first main Debian stanza of the machine's deb822 sources, or the first
    # plain "deb" line of sources.list, as both a binary and a source entry.
    local entry=""
    for f in /etc/apt/sources.list.d/*.sources; do
        [ -f "$f" ] || continue
        entry=$(awk 'BEGIN{RS=""; FS="\n"}
            /(^|\n)Types:[^\n]*deb/ && /(^|\n)Suites:/ {
                uris=""; suite=""; comps=""; sig="";
                for (i = 1; i <= NF; i++) {
                    if ($i ~ /^URIs:/) uris = substr($i, 7);
                    else if ($i ~ /^Suites:/) { split(substr($i, 9), s, " "); suite = s[1] }
                    else if ($i ~ /^Components:/) comps = substr($i, 13);
                    else if ($i ~ /^Signed-By:/) sig = substr($i, 12);
                }
                if (suite ~ /-/ || uris ~ /security/) next;
                printf "Types: deb deb-src\nURIs:%s\nSuites: %s\nComponents:%s\n", uris, suite, comps;
                if (sig != "") printf "Signed-By:%s\n", sig;
                exit
            }' "$f")
        [ -n "$entry" ] && break
    done
    if [ -z "$entry" ] && [ -f /etc/apt/sources.list ]; then
        local line
        line=$(grep -E '^deb[[:space:]]' /etc/apt/sources.list | grep -v security | head -1)
        [ -n "$line" ] && entry=$(printf '%s\n%s\n' "$line" "deb-src${line#deb}")
        [ -n "$entry" ] && { echo "$entry" > apt/sources.d/machine.list; entry=done; }
    fi
    [ -z "$entry" ] && return 1
    [ "$entry" != done ] && echo "$entry" > apt/sources.d/machine.sources
    APT=(apt-get -q -o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$PWD/apt/sources.d"
         -o "Dir::State::Lists=$PWD/apt/lists" -o "Dir::Cache=$PWD/apt/cache" -o Debug::NoLocking=1
         -o APT::Sandbox::User=root)
    "${APT[@]}" update >apt/update.log 2>&1 || return 1
    apt_ready=0
    return 0
}

fetch() {  # fetch FILE SHA KIND PACKAGE
    local file=$1 sha=$2 kind=$3 pkg=$4
    have "$file" "$sha" && return 0
    prepare_apt || return 1
    ( cd download && rm -f -- *.deb *.tar.* *.dsc 2>/dev/null
      if [ "$kind" = source ]; then "${APT[@]}" source --download-only "$pkg"
      else "${APT[@]}" download "$pkg"; fi ) >>apt/fetch.log 2>&1
    [ -f "download/$file" ] && mv -f "download/$file" "$file"
    have "$file" "$sha"
}

missing=()

if [ ! -f rltiles/.done ]; then
    if fetch "$CRAWL_FILE" "$CRAWL_SHA" source crawl; then
        rm -rf rltiles rltiles.tmp && mkdir rltiles.tmp
        if tar -xJf "$CRAWL_FILE" -C rltiles.tmp --strip-components=3 --wildcards \
               --exclude='*/._*' --exclude='*/UNUSED/*' --exclude='*/player/*' 'stone_soup-0.28.0/source/rltiles/*.png' \
               'stone_soup-0.28.0/source/rltiles/license.txt'; then
            mv rltiles.tmp rltiles && touch rltiles/.done
        else
            missing+=("crawl rltiles (unpacking failed)")
        fi
    else
        missing+=("crawl rltiles (Debian source package crawl 0.28.0)")
    fi
fi

if [ ! -f portraits/.done ]; then
    if fetch "$FLARE_FILE" "$FLARE_SHA" binary flare-game; then
        rm -rf portraits portraits.tmp && mkdir portraits.tmp
        if dpkg-deb --fsys-tarfile "$FLARE_FILE" | tar -x -C portraits.tmp --strip-components=9 \
               --wildcards './usr/share/games/flare/mods/fantasycore/images/portraits/*.png'; then
            mv portraits.tmp portraits && touch portraits/.done
        else
            missing+=("flare-game portraits (unpacking failed)")
        fi
    else
        missing+=("flare-game portraits (Debian package flare-game 1.14)")
    fi
fi

rm -rf download apt/cache/archives/*.deb 2>/dev/null
for m in "${missing[@]}"; do echo "art sources: missing $m; placeholder pictures will stand in" >&2; done
exit 0
