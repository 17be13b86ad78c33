#!/usr/bin/env bash
# The game is killed with SIGKILL 30 times at random moments of a save loop
# (bride 2's hair changed and saved on leaving the dress-up, again and again),
# on five folders side by side, six kills each on the same stores. After each
# kill both stores load, and bride 2's saved hair is that of the last save the
# run reported complete or of the one in flight, never a torn mix; the next
# start restores her whole, with nothing moved aside. Printing the stores
# after a kill reads the killed run's log and writes nothing in the folder.
set -euo pipefail
source "$(dirname "$0")/game_run.bash"
folders=5
kills_per_folder=6
RANDOM=11

{
    printf 'frames 2\nstate\ntap-on */playBtn\nwait 3000\ntap 360 680\nwait 1500\ntap-on */selectBtn\nwait 12000\n'
    for i in $(seq 0 299); do
        printf 'tap-on */dressupBtn\nwait 6000\ntap-on */dressupButtonsHolder/hair\nwait 1200\n'
        printf 'tap-on */mySlider/hair%d\nback\nwait 5000\n' $((i % 3 + 1))
    done
} >"$work/loop.txt"

# listing DIR: every file of DIR with its size and digest.
listing() { (cd "$1" && find . -type f -printf '%p %s ' -exec md5sum {} \; | sort); }

# worker DIR DELAYS...: one kill per delay (in hundredths of a second after the
# save loop began), then a last start that only prints the state.
worker() {
    local dir="$1" k=0 pid
    shift
    mkdir -p "$dir"
    for delay in "$@"; do
        k=$((k + 1))
        "$lirabelle" --headless --data-dir "$dir/data" --pictures-dir "$dir/pictures" "${loopback_hosts[@]}" \
            --script "$work/loop.txt" >"$dir/run$k.log" 2>&1 &
        pid=$!
        for _ in $(seq 1 1200); do
            grep -q 'track screen: com.lirabelle.brides/dressup' "$dir/run$k.log" && break
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.05
        done
        sleep "$((delay / 100)).$(printf '%02d' $((delay % 100)))"
        kill -9 "$pid" 2>/dev/null || { echo "run $k ended before its kill"; return 1; }
        wait "$pid" 2>/dev/null || true
        local before
        before="$(listing "$dir/data")"
        for store in lirabelle lirabelle-quen-store; do
            "$lirabelle" --data-dir "$dir/data" --dump-store "$store" >"$dir/dump$k.$store.json" 2>"$dir/dump$k.err" \
                || { echo "after kill $k the store $store does not load: $(cat "$dir/dump$k.err")"; return 1; }
        done
        [ "$(listing "$dir/data")" = "$before" ] \
            || { printf 'after kill %d printing the stores changed the folder:\n%s\nto\n%s\n' "$k" "$before" \
                     "$(listing "$dir/data")"; return 1; }
    done
    printf 'frames 2\nstate\nquit\n' | "$lirabelle" --headless --data-dir "$dir/data" --pictures-dir "$dir/pictures" \
        "${loopback_hosts[@]}" --script - >"$dir/run$((k + 1)).log" 2>&1
}

pids=()
for w in $(seq 1 "$folders"); do
    delays=()
    for _ in $(seq 1 "$kills_per_folder"); do delays+=($((RANDOM % 400))); done
    worker "$work/w$w" "${delays[@]}" >"$work/w$w.out" 2>&1 &
    pids+=($!)
done
failed=0
for p in "${pids[@]}"; do wait "$p" || failed=1; done
[ "$failed" = 0 ] || { cat "$work"/w*.out; exit 1; }

python3 - "$work" "$folders" "$kills_per_folder" <<'PY'
import json, os, sys
work, folders, kills = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
checked = 0
for w in range(1, folders + 1):
    d = os.path.join(work, f"w{w}")
    saved_hair = None  # as the previous kill left it
    for k in range(1, kills + 1):
        log = open(os.path.join(d, f"run{k}.log"), errors="replace").read().splitlines()
        for bad in ("moved aside", "unreadable value", "taken as never saved", "saves are not kept"):
            assert not any(bad in l for l in log), f"folder {w} run {k}: {bad}"
        # Save n of a run (counted from its first visit of the dress-up) is the
        # loop's iteration n - 1, whose hair is (n - 1) % 3 + 1.
        visits = [i for i, l in enumerate(log) if l.endswith("track screen: com.lirabelle.brides/dressup")]
        saves = sum(1 for l in log[visits[0]:] if l == "Player data written to disk") if visits else 0
        done = (saves - 1) % 3 + 1 if saves else saved_hair
        in_flight = saves % 3 + 1
        store = json.load(open(os.path.join(d, f"dump{k}.lirabelle.json")))
        json.load(open(os.path.join(d, f"dump{k}.lirabelle-quen-store.json")))
        assert ("bmd2" in store) == ("pers2" in store), f"folder {w} kill {k}: block and record apart: {sorted(store)}"
        hair = store["pers2"]["hair"] if "pers2" in store else None
        assert hair in (done, in_flight), \
            f"folder {w} kill {k}: stored hair {hair}, last completed save {done}, in flight {in_flight}"
        if "bmd2" in store:
            assert store["bmd2"]["bytes"] > 0
        # The next start restores her from what the kill left.
        nxt = open(os.path.join(d, f"run{k + 1}.log"), errors="replace").read().splitlines()
        state = json.loads(next(l for l in nxt if l.startswith("{")))
        pers2 = state["Repository"]["PERS2"]
        if hair is not None:
            assert pers2.get("hair") == hair, f"folder {w} kill {k}: restored hair {pers2.get('hair')}, stored {hair}"
            assert any(isinstance(v, dict) and v.get("width", 0) > 0 for v in pers2.values()), \
                f"folder {w} kill {k}: her picture was not restored"
        saved_hair = hair
        checked += 1
print(f"{checked} kills checked")
assert checked == folders * kills == 30
PY
echo ok
