#!/bin/sh
# Compiler launcher of the header check: runs the compile command for its diagnostics only
# (-fsyntax-only: nothing is generated) and leaves an empty object where the build expects
# one. A precompiled header (an output ending in .gch) is still written for real.
out=
prev=
for arg in "$@"; do
  if [ "$prev" = "-o" ]; then
    out=$arg
  fi
  prev=$arg
done
case "$out" in
  "" | *.gch) exec "$@" ;;
esac
"$@" -fsyntax-only && : > "$out"
