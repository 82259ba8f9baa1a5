#!/usr/bin/env python3
"""Breaks the code on purpose, one fault at a time, and tells which tests notice.

Each fault of the list (tools/faults.txt) replaces one exact snippet of one source file; the
build is brought up to date, the tests run, and the file is put back before the next fault.
The tests run in stages and stop at the first stage that fails: logic_tests, logic_tests again
in Tokyo's time zone, window_tests,
then the rest of ctest (the soak, the include check; end_to_end only with --e2e). A fault no
stage notices is NOT CAUGHT. At the end the tree is rebuilt as it was and a table printed.

Not part of the test command: it takes about a minute per fault.

    tools/fault-check.py                      # every fault of the list
    tools/fault-check.py --match Clearing     # faults whose file or description says so
    tools/fault-check.py --only 3,7 --e2e     # faults 3 and 7, with the end-to-end test too
    tools/fault-check.py --check              # only checks that every snippet is still there
    tools/fault-check.py --list build/mutants.txt   # another list, e.g. made by tools/mutants.py
"""

import argparse
import os
import re
import shutil
import signal
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


class Fault:
    def __init__(self, number, area, description, path, original, faulty):
        self.number, self.area, self.description = number, area, description
        self.path, self.original, self.faulty = path, original, faulty


def unescape(snippet):
    return snippet.replace("{nl}", "\n")


def read_faults(list_path):
    """Blocks of four lines: '== area | description', the file, '- original', '+ faulty'."""
    faults, block = [], []
    with open(list_path, encoding="utf-8") as f:
        lines = [line.rstrip("\n") for line in f]
    for line in lines + ["== end"]:
        if line.startswith("#") or not line.strip():
            continue
        if line.startswith("== ") and block:
            head, path, minus, plus = (block + ["", "", ""])[:4]
            if len(block) != 4 or not minus.startswith("- ") or not plus.startswith("+ "):
                sys.exit(f"{list_path}: malformed fault: {block}")
            area, _, description = head[3:].partition("|")
            faults.append(Fault(len(faults) + 1, area.strip(), description.strip(), path.strip(),
                                unescape(minus[2:]), unescape(plus[2:])))
            block = []
        if line.startswith("== ") or block:
            block.append(line)
    return faults


class Restorer:
    """Puts a faulted file back, also after Ctrl-C, a kill or a crash of this script."""

    def __init__(self, build_dir):
        self.dir = os.path.join(build_dir, "fault-check")
        os.makedirs(self.dir, exist_ok=True)
        self.pending = os.path.join(self.dir, "pending")

    def recover(self, quiet=False):
        # A run killed outright leaves its backup behind: it is put back before anything else.
        if not os.path.exists(self.pending):
            return
        with open(self.pending, encoding="utf-8") as f:
            path = f.read().strip()
        shutil.copyfile(os.path.join(self.dir, "backup"), os.path.join(ROOT, path))
        os.remove(self.pending)
        if not quiet:
            print(f"restored {path}, left faulty by an earlier run")

    def apply(self, fault):
        full = os.path.join(ROOT, fault.path)
        with open(full, encoding="utf-8") as f:
            text = f.read()
        shutil.copyfile(full, os.path.join(self.dir, "backup"))
        with open(self.pending, "w", encoding="utf-8") as f:
            f.write(fault.path)
        with open(full, "w", encoding="utf-8") as f:
            f.write(text.replace(fault.original, fault.faulty, 1))

    def restore(self):
        self.recover(quiet=True)


def snippet_count(fault):
    full = os.path.join(ROOT, fault.path)
    if not os.path.exists(full):
        return -1
    with open(full, encoding="utf-8") as f:
        return f.read().count(fault.original)


def run(cmd, cwd, timeout, env=None):
    """Exit code and output; None for the code when it ran out of time (its whole group is killed)."""
    p = subprocess.Popen(cmd, cwd=cwd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                         errors="replace", start_new_session=True,
                         env=dict(os.environ, **env) if env else None)
    try:
        out, _ = p.communicate(timeout=timeout)
        return p.returncode, out
    except subprocess.TimeoutExpired:
        os.killpg(p.pid, signal.SIGKILL)
        out, _ = p.communicate()
        return None, out
    except BaseException:
        os.killpg(p.pid, signal.SIGKILL)
        p.wait()
        raise


def build(build_dir, targets):
    cmd = ["cmake", "--build", build_dir, "-j2"]
    for t in targets:
        cmd += ["--target", t]
    code, out = run(cmd, ROOT, 1800)
    return code == 0, out


def gtest_stage(binary, timeout, env=None):
    """Names of the failed tests, or a word for a crash or a hang; empty when all pass."""
    code, out = run([binary], os.path.dirname(binary), timeout, env)
    failed = sorted(set(re.findall(r"^\[  FAILED  \] (\S+\.\S+)", out, re.M)))
    name = os.path.basename(binary)
    if code is None:
        return failed + [f"{name}: timed out"]
    if code != 0 and not failed:
        return [f"{name}: exit {code}"]
    return failed


def ctest_stage(build_dir, include_e2e, timeout):
    # The gtest suites ran above, as whole binaries; these are the rest of the suite.
    names = "soak|rules_use_qtcore_only" + ("|end_to_end" if include_e2e else "")
    code, out = run(["ctest", "-j2", "-R", f"^({names})$"], build_dir, timeout)
    if code is None:
        return ["ctest: timed out"]
    return sorted(set(re.findall(r"^\s*\d+ - (\S+) \(", out, re.M)))


def check_one(fault, args, restorer):
    restorer.apply(fault)
    try:
        ok, out = build(args.build, [] if args.e2e else ["logic_tests", "window_tests", "soak_tests"])
        if not ok:
            tail = "\n".join(out.splitlines()[-15:])
            return "BUILD FAILED", tail
        # The logic tests in Tokyo too, as the test command runs them: a day of play counted in
        # UTC passes in the machine's zone.
        stages = [lambda: gtest_stage(os.path.join(args.build, "tests", "logic_tests"), 900),
                  lambda: gtest_stage(os.path.join(args.build, "tests", "logic_tests"), 900, {"TZ": "Asia/Tokyo"}),
                  lambda: gtest_stage(os.path.join(args.build, "tests", "window_tests"), 900),
                  lambda: ctest_stage(args.build, args.e2e, 2400)]
        for stage in stages:
            failed = stage()
            if failed:
                return "caught", ", ".join(failed[:3]) + (f" (+{len(failed) - 3})" if len(failed) > 3 else "")
        return "NOT CAUGHT", ""
    finally:
        restorer.restore()


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--list", default=os.path.join(ROOT, "tools", "faults.txt"))
    parser.add_argument("--build", default=os.path.join(ROOT, "build"))
    parser.add_argument("--only", help="fault numbers, comma-separated")
    parser.add_argument("--match", help="only faults whose file, area or description contains this")
    parser.add_argument("--e2e", action="store_true", help="run the end-to-end test too")
    parser.add_argument("--check", action="store_true", help="only check that every snippet is found once")
    args = parser.parse_args()
    args.build = os.path.abspath(args.build)

    faults = read_faults(args.list)
    if args.only:
        wanted = {int(n) for n in args.only.split(",")}
        faults = [f for f in faults if f.number in wanted]
    if args.match:
        m = args.match.lower()
        faults = [f for f in faults if m in (f.path + f.area + f.description).lower()]

    if not os.path.isdir(args.build):
        sys.exit(f"no build folder {args.build}: configure and build first")
    restorer = Restorer(args.build)
    restorer.recover()

    stale = [f for f in faults if snippet_count(f) != 1]
    for f in stale:
        print(f"fault {f.number} ({f.path}): the snippet is found {snippet_count(f)} times, not once: {f.original!r}")
    if args.check:
        print(f"{len(faults) - len(stale)} of {len(faults)} snippets found once")
        return 1 if stale else 0

    def interrupted(signum, frame):
        raise KeyboardInterrupt

    for s in (signal.SIGTERM, signal.SIGHUP):
        # Under nohup a hang-up stays ignored.
        if signal.getsignal(s) != signal.SIG_IGN:
            signal.signal(s, interrupted)

    ok, out = build(args.build, [])
    if not ok:
        sys.exit("the tree as it stands does not build:\n" + out[-2000:])

    results = []
    try:
        for done, f in enumerate(faults, 1):
            if f in stale:
                results.append((f, "STALE", "snippet not found once"))
                continue
            started = time.time()
            print(f"[{done}/{len(faults)}] fault {f.number}, {f.path}: {f.description} ...", flush=True)
            verdict, detail = check_one(f, args, restorer)
            print(f"    {verdict} {detail} ({time.time() - started:.0f} s)", flush=True)
            results.append((f, verdict, detail))
    except KeyboardInterrupt:
        print("\ninterrupted: the file is put back; the table covers the faults tried")
    finally:
        restorer.restore()
        print("rebuilding the tree as it is ...", flush=True)
        build(args.build, [])

    lines = [f"{'#':>3}  {'area':<8} {'file':<26} {'fault':<66} caught by"]
    for f, verdict, detail in results:
        shown = detail if verdict == "caught" else verdict + (f": {detail.splitlines()[-1]}" if detail else "")
        lines.append(f"{f.number:>3}  {f.area:<8} {f.path:<26} {f.description[:66]:<66} {shown}")
    caught = sum(1 for _, v, _ in results if v == "caught")
    lines.append(f"{caught} of {len(results)} faults caught")
    report = "\n".join(lines)
    print(report)
    with open(os.path.join(restorer.dir, "report.txt"), "w", encoding="utf-8") as out:
        out.write(report + "\n")
    return 0 if caught == len(results) else 1


if __name__ == "__main__":
    sys.exit(main())
