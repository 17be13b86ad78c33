#!/usr/bin/env bash
# Soak: scripts/soak.sh N [BUILD_DIR] plays N random monkey actions in all,
# split over seeds that together reach every screen, on the sanitizer build,
# with every host on a loopback server (the probe page, the ad and
# cross-promotion documents and pictures, the date service). It fails on a
# crash, a sanitizer report, a run that stops short or a screen no seed
# reached, and prints the peak memory of the runs over the first and the last
# tenth of the actions and over all of them (a run is one process; memory must
# not grow with the count). SOAK_SEEDS="18 2 6 11 ..." plays more seeds side by
# side; it must keep the four below.
set -euo pipefail
cd "$(dirname "$0")/.."
total="${1:?usage: scripts/soak.sh N [BUILD_DIR]}"
build="${2:-build-asan}"
lirabelle="$build/lirabelle"
[ -x "$lirabelle" ] || { echo "no $lirabelle: build the sanitizer build first"; exit 1; }
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

# Seeds known to walk, between them, through every door of the village.
read -ra seeds <<<"${SOAK_SEEDS:-18 2 6 11}"
# Screens (their analytics views) that the seeds together must reach.
screens=(intro_screen character_select village_screen dressup makeup photo_screen flower_catcher_screen
         facial_screen spa)

work="$(mktemp -d)"
server=""
cleanup() {
    [ -n "$server" ] && kill "$server" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

source scripts/loopback_site.bash
start_loopback_site "$work/www" "$work/server.log"
server="$loopback_server"

per_seed=$(( (total + ${#seeds[@]} - 1) / ${#seeds[@]} ))
started=$(date +%s)
for seed in "${seeds[@]}"; do
    mkdir -p "$work/s$seed"
    "$lirabelle" --headless --data-dir "$work/s$seed/data" --pictures-dir "$work/s$seed/pictures" \
        "${online_hosts[@]}" --monkey "$per_seed" --seed "$seed" >"$work/s$seed.log" 2>&1 &
done
failed=0
for job in $(jobs -p); do
    [ "$job" = "$server" ] && continue
    wait "$job" || failed=1
done

# Per seed: the largest peak memory of the runs that began within the first
# tenth of its actions, of those that ended within the last tenth, and over
# all of them, and the longest run with its peak.
memory_of_runs() {
    awk -v tenth=$(( per_seed / 10 )) -v total="$per_seed" '
        match($0, /^monkey: run [0-9]+: [0-9]+ actions/) {
            n = $4 + 0; kb = $(NF - 1) + 0
            if (done < tenth && kb > early) early = kb
            if (done + n > total - tenth && kb > late) late = kb
            if (kb > all) all = kb
            if (n > longest) { longest = n; longestKb = kb }
            done += n
        }
        END { printf "%d %d %d %d %d", early, late, all, longest, longestKb }' "$1"
}

status=0
early_peak=0
late_peak=0
all_peak=0
for seed in "${seeds[@]}"; do
    log="$work/s$seed.log"
    reports="$(grep -cE 'ERROR: (Address|Leak)Sanitizer|runtime error:' "$log" || true)"
    summary="$(grep -E "^monkey: [0-9]+ actions, seed $seed, [0-9]+ restarts$" "$log" || true)"
    read -r early late all longest longest_kb <<<"$(memory_of_runs "$log")"
    (( early > early_peak )) && early_peak=$early
    (( late > late_peak )) && late_peak=$late
    (( all > all_peak )) && all_peak=$all
    echo "seed $seed: ${summary:-no summary}; sanitizer reports $reports; peak memory of a run:" \
        "first tenth $early kB, last tenth $late kB, all $all kB; longest run $longest actions, $longest_kb kB"
    if [ -z "$summary" ] || [ "$reports" != 0 ]; then
        tail -20 "$log"
        status=1
    fi
done
for screen in "${screens[@]}"; do
    grep -qhx -- "-- track screen: com.lirabelle.brides/$screen" "$work"/s*.log \
        || { echo "no seed reached $screen"; status=1; }
done
grep -qh '^open url: market://details?id=air\.' "$work"/s*.log \
    || { echo "no seed opened the more-games panel and tapped a card"; status=1; }
echo "soak: $((per_seed * ${#seeds[@]})) actions over ${#seeds[@]} seeds in $(( $(date +%s) - started )) s;" \
    "peak memory of a run: first tenth of the actions $early_peak kB, last tenth $late_peak kB, all $all_peak kB"
[ "$failed" = 0 ] && [ "$status" = 0 ] || { echo "soak failed"; exit 1; }
echo "soak: ok"
