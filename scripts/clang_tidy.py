#!/usr/bin/env python3
"""Runs clang-tidy with the checks of .clang-tidy, failing on any finding.

  scripts/clang_tidy.py           the sources a branch touches; on main itself, every source
  scripts/clang_tidy.py --all     every source of src/, tests/, bench/ and fuzz/
  scripts/clang_tidy.py FILE...   the given files

The whole tree takes some 20 minutes of processor time, so a branch checks only
what it touches: a source file itself, and for a header its own source file or
else one source file that includes it (a header's findings show in any file
that includes it). A change to .clang-tidy or to this script checks everything,
and so does a run on main (as in a fresh clone), which has nothing to compare with.
"""
import concurrent.futures
import json
import os
import re
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BUILD = os.path.join(ROOT, "build-tidy")
FOLDERS = ("src/", "tests/", "bench/", "fuzz/")
# Changing these changes what every file is checked for.
EVERYTHING = {".clang-tidy", "scripts/clang_tidy.py"}
# clang-tidy's count of the compiler's warnings it did not show.
COUNT_LINE = re.compile(r"^\d+ warnings?( and \d+ errors?)? generated\.\n", re.M)

def git(*args):
    return subprocess.run(["git", *args], cwd=ROOT, check=True, capture_output=True, text=True).stdout.strip()


def has_commit(ref):
    return subprocess.run(["git", "rev-parse", "-q", "--verify", ref + "^{commit}"], cwd=ROOT,
                          capture_output=True).returncode == 0


def changed_paths():
    """The files changed since the branch left main, uncommitted and new files included; None on
    main itself (as in a fresh clone, whose origin/main is its HEAD)."""
    head = git("rev-parse", "HEAD")
    base = None
    for ref in ("origin/main", "main"):
        if has_commit(ref):
            found = subprocess.run(["git", "merge-base", "HEAD", ref], cwd=ROOT, capture_output=True, text=True)
            # No common commit (a shallow clone): nothing to compare with either.
            point = found.stdout.strip() if found.returncode == 0 else head
            if point != head:
                base = point
            break
    if base is None:
        return None
    names = git("diff", "--name-only", base).splitlines()
    names += git("ls-files", "--others", "--exclude-standard").splitlines()
    return sorted(set(names))


def includes(source, header_name):
    pattern = re.compile(r'^\s*#\s*include\s+"(?:[^"]*/)?' + re.escape(header_name) + '"', re.M)
    with open(source, encoding="utf-8", errors="replace") as f:
        return pattern.search(f.read()) is not None


def sources_for(paths, database):
    chosen = set()
    for path in paths:
        full = os.path.join(ROOT, path)
        if not path.startswith(FOLDERS) or not os.path.isfile(full):
            continue
        if full in database:
            chosen.add(full)
        elif path.endswith(".h"):
            own = full[:-2] + ".cpp"
            if own in database:
                chosen.add(own)
                continue
            name = os.path.basename(path)
            includer = next((s for s in sorted(database) if includes(s, name)), None)
            if includer:
                chosen.add(includer)
    return sorted(chosen)


def configure():
    """A compile database of every target, benchmarks and fuzz targets included. It is only
    configured, never built: clang-tidy reads the commands and parses the sources itself."""
    subprocess.run(["cmake", "-S", ROOT, "-B", BUILD, "-G", "Ninja", "-DCMAKE_BUILD_TYPE=Debug",
                    "-DLIRABELLE_SANITIZE=ON", "-DLIRABELLE_BENCH=ON", "-DLIRABELLE_FUZZ=ON"],
                   check=True, stdout=subprocess.DEVNULL)
    with open(os.path.join(BUILD, "compile_commands.json")) as f:
        return {os.path.normpath(os.path.join(e["directory"], e["file"])) for e in json.load(f)}


def tidy(source):
    run = subprocess.run(["clang-tidy", "-p", BUILD, "--quiet", source], cwd=ROOT, capture_output=True, text=True)
    return source, run.returncode, COUNT_LINE.sub("", run.stdout + run.stderr)


def main(argv):
    database = configure()
    if argv == ["--all"]:
        sources = sorted(database)
    elif argv:
        sources = sources_for([os.path.relpath(os.path.abspath(a), ROOT) for a in argv], database)
    else:
        paths = changed_paths()
        if paths is None:
            print("clang-tidy: on main; checking every source")
        sources = sorted(database) if paths is None or EVERYTHING & set(paths) else sources_for(paths, database)
    if not sources:
        print("clang-tidy: no C++ source to check")
        return 0
    start = time.monotonic()
    failed = []
    with concurrent.futures.ThreadPoolExecutor(len(os.sched_getaffinity(0))) as pool:
        for source, code, output in pool.map(tidy, sources):
            if code != 0:
                failed.append(os.path.relpath(source, ROOT))
                sys.stdout.write(output)
    seconds = time.monotonic() - start
    if failed:
        print(f"clang-tidy: findings in {len(failed)} of {len(sources)} files: {' '.join(failed)}")
        return 1
    print(f"clang-tidy: {len(sources)} files clean in {seconds:.0f} s")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
