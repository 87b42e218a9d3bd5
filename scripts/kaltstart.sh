#!/usr/bin/env bash
# Measures the cold start of Orv-Lohn: a fresh process each time, from its start until the main
# window is shown and ready for input, headless (QT_QPA_PLATFORM=offscreen) in a temporary HOME.
#
#   bash scripts/kaltstart.sh [N] [OTHER_ORVLOHN]
#
# N starts (default 20) of build/OrvLohn (ORV_BUILD_DIR as for build.sh; ORV_PROGRAMM names a built
# program instead and skips the build, as the test suite runs it). With a second program
# (the OrvLohn of another build), both are started in turns, each in its own temporary HOME, so
# that the load of the machine falls on both alike.
#
# The first start of a temporary installation (which creates its settings, directories and
# databases) is shown on its own; mean, median, minimum and maximum are those of the N starts
# that follow it. Also shown: how many shared objects the loader maps, its own statistics and the
# time until main() is reached (when a C compiler is there to build the small probe for it).
set -euo pipefail
cd "$(dirname "$0")/.."
n="${1:-20}"
build_dir="${ORV_BUILD_DIR:-build}"
# How long one start may wait before it counts as hanging (a message box nobody answers).
frist="${ORV_KALTSTART_FRIST:-120}"
if [ -n "${ORV_PROGRAMM:-}" ]; then
  programme=("$(realpath "$ORV_PROGRAMM")")
else
  bash scripts/build.sh --target OrvLohn >/dev/null
  programme=("$PWD/$build_dir/OrvLohn")
fi
if [ -n "${2:-}" ]; then
  programme+=("$(realpath "$2")")
fi

tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

# starten INDEX [NAME=VALUE ...] PROGRAM: the program of that index in its own HOME.
starten() {
  local i="$1"
  shift
  mkdir -p "$tmp/home$i"
  # A start that waits for an answer (a message box) would never end on its own.
  timeout "$frist" env -u XDG_CONFIG_HOME -u XDG_DATA_HOME -u XDG_CACHE_HOME -u DISPLAY -u WAYLAND_DISPLAY \
      HOME="$tmp/home$i" QT_QPA_PLATFORM=offscreen ORV_BEENDEN_NACH_START=1 "$@"
}

# Milliseconds of one start, measured around the whole process.
messen() {
  local i="$1" t0 t1
  t0=$EPOCHREALTIME
  if ! starten "$i" "${programme[$i]}" >/dev/null 2>"$tmp/fehler"; then
    echo "Der Start von ${programme[$i]} ist gescheitert (oder wartete länger als $frist s auf eine Eingabe):" >&2
    cat "$tmp/fehler" >&2
    exit 1
  fi
  t1=$EPOCHREALTIME
  echo "$(( (${t1/./} - ${t0/./}) / 1000 ))"
}

auswerten() {  # one number per line -> mean, median, min, max
  sort -n | awk '{ v[NR] = $1; s += $1 }
    END { m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2;
          printf "Mittel %.1f ms, Median %.1f ms, Minimum %.1f ms, Maximum %.1f ms (%d Starts)\n", s / NR, m, v[1], v[NR], NR }'
}

# The probe for the time until main(): preloaded, it replaces main by one that prints the clock
# and ends the process.
sonde=""
if command -v cc >/dev/null 2>&1; then
  cat > "$tmp/bismain.c" <<'EOF'
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <time.h>
#include <unistd.h>
typedef int (*hauptfn)(int, char**, char**);
static int angekommen(int argc, char** argv, char** env)
{
    struct timespec t;
    clock_gettime(CLOCK_REALTIME, &t);
    fprintf(stderr, "MAIN %lld\n", (long long)t.tv_sec * 1000000LL + t.tv_nsec / 1000);
    _exit(0);
}
int __libc_start_main(hauptfn haupt, int argc, char** argv, void (*init)(void), void (*fini)(void),
                      void (*rtld_fini)(void), void* stack_end)
{
    int (*echt)(hauptfn, int, char**, void (*)(void), void (*)(void), void (*)(void), void*) =
        dlsym(RTLD_NEXT, "__libc_start_main");
    return echt(angekommen, argc, argv, init, fini, rtld_fini, stack_end);
}
EOF
  cc -O2 -shared -fPIC -o "$tmp/bismain.so" "$tmp/bismain.c" -ldl && sonde="$tmp/bismain.so"
fi

for i in "${!programme[@]}"; do
  messen "$i" > "$tmp/erster$i"
  : > "$tmp/zeiten$i"
  : > "$tmp/main$i"
done
for _ in $(seq "$n"); do
  for i in "${!programme[@]}"; do
    messen "$i" >> "$tmp/zeiten$i"
    if [ -n "$sonde" ]; then
      t0=$EPOCHREALTIME
      # A program built with the address sanitizer wants its runtime first among the libraries;
      # the probe goes before it.
      t1=$(starten "$i" LD_PRELOAD="$sonde" ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" \
             "${programme[$i]}" 2>&1 >/dev/null | sed -n "s/^MAIN //p")
      # A start that did not report reaching main() (a loader that refused the probe) is left out.
      if [ -n "$t1" ]; then
        echo "$(( t1 - ${t0/./} ))" | awk '{ print $1 / 1000 }' >> "$tmp/main$i"
      fi
    fi
  done
done

for i in "${!programme[@]}"; do
  p="${programme[$i]}"
  echo "== $p"
  echo "Gemeinsame Objekte des Programms: $(ldd "$p" | wc -l)"
  statistik="$(starten "$i" LD_DEBUG=statistics "$p" 2>&1 >/dev/null)"
  zyklen="$(grep -m1 "total startup time in dynamic loader" <<<"$statistik" | grep -Eo "[0-9]+ cycles" || true)"
  relocs="$(grep -m1 "number of relocations:" <<<"$statistik" | grep -Eo "[0-9]+$" || true)"
  echo "Lader (LD_DEBUG=statistics): ${zyklen:-?} bis main, ${relocs:-?} Relokationen"
  echo "Erster Start (legt die Installation an): $(cat "$tmp/erster$i") ms"
  echo -n "Start bis zum Hauptfenster: "
  auswerten < "$tmp/zeiten$i"
  if [ -n "$sonde" ]; then
    echo -n "Bis main(): "
    auswerten < "$tmp/main$i"
  fi
done
