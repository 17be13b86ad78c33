#!/usr/bin/env bash
# Bad script lines stop the run with their line number and exit code 2; a
# failed expectation exits 1; lines before the fault have run. Bad command
# lines, settings files and devices are refused with exit code 2, and text
# that is not UTF-8 never stops the program.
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
expect_run 2 'script line 1: path not found: "nothing/here"' 'tap-on nothing/here\n'
expect_run 2 'script line 1: path not found: "introScreen/noBtn"' 'tap-on introScreen/noBtn\n'
expect_run 2 'script line 1: path not found: "ghost"' 'tree ghost\n'
expect_run 2 'cannot write "/nonexistent-dir/a.png"' 'screenshot /nonexistent-dir/a.png\n'
# Numbers out of range or not finite never reach a conversion (nor a wait of years).
expect_run 2 'script line 2: bad number "1e300" for frames' 'frames 1\nframes 1e300\n'
expect_run 2 'script line 1: bad number "9.3e18" for wait' 'wait 9.3e18\n'
expect_run 2 'script line 1: bad number "1e12" for wait' 'wait 1e12\n'
expect_run 2 'script line 1: bad number "4294967296" for key' 'key 4294967296\n'
expect_run 2 'script line 1: bad number "-1e309" for tap' 'tap -1e309 5\n'
expect_run 2 'script line 1: bad number "nan" for pinch' 'pinch nan\n'
# Messages show at most 80 characters of the line, control characters escaped.
expect_run 2 'unknown command "\x1b[2Jxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"...' \
    "\x1b[2J$(printf 'x%.0s' {1..300})\n"
expect_run 1 'script line 4: expect-log failed' \
    'frames 2\nexpect-log Play : gameSoundMp3\nframes 2\nexpect-log Play : gameSoundMp3\n'
# await-log runs frames until the line comes, and fails once its real-time limit has passed.
expect_run 1 'script line 2: await-log failed: no log line contains "never logged" after 0.5 s' \
    'frames 1\nawait-log never logged 0.5\n'
expect_run 2 'script line 1: bad number "0" for await-log' 'await-log loaded 0\n'
printf 'await-log Play : gameSoundMp3 20\nexpect-log Play : gameSoundMp3\n' | game_in "$work/await" --script - >/dev/null \
    || { echo "await-log did not find a line that comes"; exit 1; }

# The lines before a bad line ran.
out="$(printf 'frames 2\ntap-on introScreen/soundBtn\nstate\nbogus\n' | game --script - 2>/dev/null)"
grep -qF '"FX_VOLUME":0.0' <<<"$out" || { echo "lines before the bad one did not run: $out"; exit 1; }

# Bad command lines: arguments, script paths, settings files and devices.
mkdir -p "$work/folder"
printf '{"applicationId": "\xff"}' >"$work/latin1.json"
printf '{"applicationId": ' >"$work/broken.json"
expect_args() {  # expected-code expected-stderr-text args...
    local want="$1" text="$2" err code
    shift 2
    err="$("$lirabelle" --headless --data-dir "$work/args/data" --pictures-dir "$work/args/pictures" "$@" </dev/null 2>&1 >/dev/null)"
    code=$?
    if [ "$code" != "$want" ]; then echo "exit $code, want $want for: $* ($err)"; exit 1; fi
    if ! grep -qF -- "$text" <<<"$err"; then echo "stderr lacks \"$text\" for $*: $err"; exit 1; fi
}
expect_args 2 'bad --device "12"' --device 12
expect_args 2 'bad --device "8193x1280"' --device 8193x1280
expect_args 2 'bad --device "720x99999"' --device 720x99999
expect_args 2 'bad --device "0x1280"' --device 0x1280
expect_args 2 'unknown argument "--frobnicate"' --frobnicate
expect_args 2 'cannot read script /nonexistent/script.txt' --script /nonexistent/script.txt
expect_args 2 "script $work/folder is a folder" --script "$work/folder"
expect_args 2 "is a folder" --settings "$work/folder"
expect_args 2 "cannot be read" --settings "$work/nonexistent.json"
expect_args 2 "is not UTF-8 text" --settings "$work/latin1.json"
expect_args 2 "is not a JSON object" --settings "$work/broken.json"
expect_args 2 'bad --monkey "-3"' --monkey -3
# Neither a device that never ends, a FIFO that never answers, nor a value nested
# too deep to print is read.
mkfifo "$work/fifo"
expect_args 2 "is not a regular file" --settings /dev/zero
expect_args 2 "is not a regular file" --settings "$work/fifo"
python3 -c 'import sys; n=100000; sys.stdout.write("{\"installedApps\":" + "["*n + "]"*n + "}")' >"$work/deep.json"
expect_args 2 "nests deeper than 64 levels" --settings "$work/deep.json"
head -c 1048577 /dev/zero | tr '\0' ' ' >"$work/large.json"
expect_args 2 "is larger than 1 MiB" --settings "$work/large.json"

# A setting given as raw bytes prints as replaced text, never stopping the program.
out="$(printf 'state\n' | game_in "$work/raw" --set applicationId=$'a\xffb' --script -)"
grep -qF '"gameId":"a\ufffdb"' <<<"$out" || grep -qF $'"gameId":"a\xef\xbf\xbdb"' <<<"$out" \
    || { echo "state of a raw-byte setting: $(tail -3 <<<"$out")"; exit 1; }
mkdir "$work/empty"
"$lirabelle" --dump-store nothing --data-dir "$work/empty" 2>/dev/null
code=$?
[ $code = 1 ] || { echo "dumping a missing store exited $code, want 1"; exit 1; }
echo ok
