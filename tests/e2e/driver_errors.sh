#!/usr/bin/env bash
# Bad script lines stop the run with their line number and exit code 2; a
# failed expectation exits 1; lines before the fault have run.
set -uo pipefail
lirabelle="$1"

expect_run() {  # expected-code expected-stderr-text script-text
    local want="$1" text="$2" script="$3" err code
    err="$(printf '%b' "$script" | "$lirabelle" --headless --script - 2>&1 >/dev/null)"
    code=$?
    if [ "$code" != "$want" ]; then echo "exit $code, want $want for: $script ($err)"; exit 1; fi
    if ! grep -qF -- "$text" <<<"$err"; then echo "stderr lacks \"$text\": $err"; exit 1; fi
}

expect_run 2 'script line 2: unknown command "jump"' 'frames 1\njump 3\n'
expect_run 2 'script line 3: bad number "x" for tap' '# comment\n\ntap x 3\n'
expect_run 2 'script line 1: path not found: nothing/here' 'tap-on nothing/here\n'
expect_run 2 'script line 1: path not found: shapes/demoButton' 'tap-on shapes/demoButton\n'
expect_run 2 'script line 1: path not found: ghost' 'tree ghost\n'
expect_run 2 'cannot write /nonexistent-dir/a.png' 'screenshot /nonexistent-dir/a.png\n'
expect_run 1 'script line 3: expect-log failed' 'tap-on demoButton\nexpect-log clicked 1\nexpect-log clicked 1\n'

# The lines before a bad line ran.
out="$(printf 'tap-on demoButton\nbogus\n' | "$lirabelle" --headless --script - 2>/dev/null)"
grep -q 'demo button clicked 1' <<<"$out" || { echo "lines before the bad one did not run"; exit 1; }

# Bad command lines.
"$lirabelle" --headless --device 12 2>/dev/null && { echo "bad --device accepted"; exit 1; }
"$lirabelle" --headless --frobnicate 2>/dev/null && { echo "unknown argument accepted"; exit 1; }
"$lirabelle" --headless --script /nonexistent/script.txt 2>/dev/null
[ $? = 2 ] || { echo "missing script file not exit 2"; exit 1; }
empty="$(mktemp -d)"
"$lirabelle" --dump-store nothing --data-dir "$empty" 2>/dev/null
code=$?
rmdir "$empty"
[ $code = 1 ] || { echo "dumping a missing store exited $code, want 1"; exit 1; }
echo ok
