#!/usr/bin/env bash
# Bad script lines stop the run with their line number and exit code 2; a
# failed expectation exits 1; lines before the fault have run. Bad command
# lines are refused.
set -uo pipefail
source "$(dirname "$0")/game_run.bash"

expect_run() {  # expected-code expected-stderr-text script-text
    local want="$1" text="$2" script="$3" err code
    err="$(printf '%b' "$script" | game_in "$work/$RANDOM" --script - 2>&1 >/dev/null)"
    code=$?
    if [ "$code" != "$want" ]; then echo "exit $code, want $want for: $script ($err)"; exit 1; fi
    if ! grep -qF -- "$text" <<<"$err"; then echo "stderr lacks \"$text\": $err"; exit 1; fi
}

expect_run 2 'script line 2: unknown command "jump"' 'frames 1\njump 3\n'
expect_run 2 'script line 3: bad number "x" for tap' '# comment\n\ntap x 3\n'
expect_run 2 'script line 1: path not found: nothing/here' 'tap-on nothing/here\n'
expect_run 2 'script line 1: path not found: introScreen/noBtn' 'tap-on introScreen/noBtn\n'
expect_run 2 'script line 1: path not found: ghost' 'tree ghost\n'
expect_run 2 'cannot write /nonexistent-dir/a.png' 'screenshot /nonexistent-dir/a.png\n'
expect_run 1 'script line 4: expect-log failed' \
    'frames 2\nexpect-log Play : gameSoundMp3\nframes 2\nexpect-log Play : gameSoundMp3\n'

# The lines before a bad line ran.
out="$(printf 'frames 2\ntap-on introScreen/soundBtn\nstate\nbogus\n' | game --script - 2>/dev/null)"
grep -qF '"FX_VOLUME":0.0' <<<"$out" || { echo "lines before the bad one did not run: $out"; exit 1; }

# Bad command lines.
"$lirabelle" --headless --device 12 2>/dev/null && { echo "bad --device accepted"; exit 1; }
"$lirabelle" --headless --frobnicate 2>/dev/null && { echo "unknown argument accepted"; exit 1; }
game --script /nonexistent/script.txt 2>/dev/null
[ $? = 2 ] || { echo "missing script file not exit 2"; exit 1; }
mkdir "$work/empty"
"$lirabelle" --dump-store nothing --data-dir "$work/empty" 2>/dev/null
code=$?
[ $code = 1 ] || { echo "dumping a missing store exited $code, want 1"; exit 1; }
echo ok
