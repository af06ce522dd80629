#!/usr/bin/env python3
"""Compiles every source of src/ and platform/ with clang, syntax only, from a build's compile
commands: the fuzz preset builds with clang, the other presets with gcc, and each accepts code
the other refuses. Usage: clang-syntax-check.py BUILD_DIR [CLANG++]

A source whose preprocessed text and options passed before, with the same clang, is not parsed
again: preprocessing is a tenth of a syntax check. Passes are kept in $PS_CLANG_CHECK_CACHE
(default ~/.cache/ps-clang-syntax-check), named by a hash in which the checkout's path does not
appear, so a fresh clone finds them."""
import hashlib
import json
import os
import shlex
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build"
    clang = sys.argv[2] if len(sys.argv) > 2 else "clang++"
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    with open(os.path.join(build, "compile_commands.json")) as f:
        entries = json.load(f)
    wanted = tuple(os.path.join(root, d) + os.sep for d in ("src", "platform"))
    jobs = []
    for e in entries:
        path = os.path.normpath(os.path.join(e["directory"], e["file"]))
        if not path.startswith(wanted):
            continue
        args = e["arguments"] if "arguments" in e else shlex.split(e["command"])
        # Drop the launcher (ccache) and the compiler; drop the output.
        while args and not args[0].startswith("-") and os.path.basename(args[0]) in ("ccache",):
            args = args[1:]
        args = args[1:]
        out = []
        skip = False
        for a in args:
            if skip:
                skip = False
                continue
            if a == "-o":
                skip = True
                continue
            # gcc's own options, which clang does not know.
            if a in ("-c", "-fno-gnu-unique") or a.startswith("-Werror=delete-incomplete"):
                continue
            out.append(a)
        lang = ["-x", "c++"] if path.endswith((".cpp", ".cc", ".cxx")) else []
        cc = clang if lang else clang.replace("clang++", "clang")
        jobs.append((path, e["directory"], [cc, "-fsyntax-only", "-w", "-Wno-unknown-warning-option"] + out))
    if not jobs:
        print("clang syntax check: no sources found in " + build, file=sys.stderr)
        return 1

    cache = os.environ.get("PS_CLANG_CHECK_CACHE") or os.path.join(
        os.path.expanduser("~"), ".cache", "ps-clang-syntax-check")
    os.makedirs(cache, exist_ok=True)
    version = subprocess.run([clang, "--version"], capture_output=True, text=True).stdout

    def key(cwd, cmd):
        # -P: no line markers, which name the files by their paths.
        pre = subprocess.run(cmd[:1] + ["-E", "-P"] + cmd[2:], cwd=cwd, capture_output=True)
        if pre.returncode != 0:
            return None
        h = hashlib.sha256(version.encode())
        h.update("\0".join(cmd).replace(root, "@ROOT@").encode())
        h.update(pre.stdout.replace(root.encode(), b"@ROOT@"))
        return os.path.join(cache, h.hexdigest())

    def run(job):
        path, cwd, cmd = job
        stamp = key(cwd, cmd)
        if stamp and os.path.exists(stamp):
            return path, 0, ""
        r = subprocess.run(cmd, cwd=cwd, capture_output=True, text=True)
        if r.returncode == 0 and stamp:
            open(stamp, "w").close()
        return path, r.returncode, r.stderr

    failed = 0
    # As many at once as this process may use cores (a CPU set given to it, not all the machine's).
    with ThreadPoolExecutor(max_workers=len(os.sched_getaffinity(0)) or 2) as pool:
        for path, rc, err in pool.map(run, jobs):
            if rc != 0:
                failed += 1
                sys.stderr.write(err)
    print(f"clang syntax check: {len(jobs) - failed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
