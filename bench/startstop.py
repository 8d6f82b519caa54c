#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Times how long the desktop program takes to end when SIGTERM arrives during its start,
with a 50 MB settings file of foreign sections (20 keys each), and how long an undisturbed
start takes to be ready for input. The program runs offscreen (QT_QPA_PLATFORM=offscreen) from
a copy beside which its settings file lies, so that the user's own file is never touched.

Two files: "fresh" holds only foreign sections (the first start adds the program's own), and
"settled" is that file after one run, holding them all (every later start). For each, the
signal comes DELAYS seconds after the process starts; the time from the signal to the exit
is reported (best and median of ROUNDS), with whether the file was written (its bytes changed
or its modification time moved) and that it is whole (the foreign sections all there).

The target: the program ends within 0.5 s of the signal at any point of the start.

Usage: bench/startstop.py [--build BUILD] [--rounds N] [--megabytes MB] [--write-doc]
"""
import argparse
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parents[1]
sys.path.insert(0, str(ROOT / "bench"))
from perfdoc import publish  # noqa: E402

DELAYS = [0.1, 0.3, 0.6, 1.0, 2.0]


def make_foreign(megabytes):
    lines = []
    size = 0
    section = 0
    while size < megabytes << 20:
        block = f"[Foreign program {section}]\r\n" + "".join(
            f"Key{k}=value {k} of section {section}, kept as it was\r\n" for k in range(20))
        lines.append(block + "\r\n")
        size += len(block) + 2
        section += 1
    return "".join(lines).encode()


def run(program, env, delay, timeout=30.0):
    """Seconds from the signal to the exit (None: no signal, then the whole run to the exit of
    a start that is stopped once it is idle) and the exit code."""
    proc = subprocess.Popen([program], env=env, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)
    start = time.perf_counter()
    time.sleep(max(0.0, delay - (time.perf_counter() - start)))
    sent = time.perf_counter()
    proc.send_signal(signal.SIGTERM)
    try:
        code = proc.wait(timeout)
    except subprocess.TimeoutExpired:
        proc.kill()
        proc.wait()
        return None, "hung"
    return time.perf_counter() - sent, code


def ready_time(program, env):
    """Seconds until the program's main thread waits for input: the first moment its state
    reads S (sleeping) with the process older than the start-up window's first steps, polled
    every 5 ms. An upper bound on the start."""
    proc = subprocess.Popen([program], env=env, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)
    start = time.perf_counter()
    stat = Path(f"/proc/{proc.pid}/stat")
    quiet_since = None
    ready = None
    while time.perf_counter() - start < 30:
        try:
            fields = stat.read_text().rsplit(")", 1)[1].split()
        except OSError:
            break
        now = time.perf_counter()
        # Idle for 150 ms in a row: the event loop is waiting.
        if fields[0] == "S":
            quiet_since = quiet_since or now
            if now - quiet_since >= 0.15:
                ready = quiet_since - start
                break
        else:
            quiet_since = None
        time.sleep(0.005)
    proc.send_signal(signal.SIGTERM)
    proc.wait(30)
    return ready


def main():
    ap = argparse.ArgumentParser(description=__doc__,
                                 formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--build", default="build")
    ap.add_argument("--rounds", type=int, default=3)
    ap.add_argument("--megabytes", type=int, default=50)
    ap.add_argument("--write-doc", action="store_true")
    args = ap.parse_args()
    build = (ROOT / args.build).resolve()
    subprocess.run(["cmake", "--build", str(build), "--target", "quiltora"], check=True,
                   stdout=subprocess.DEVNULL)

    work = Path(tempfile.mkdtemp(prefix="startstop-", dir=build))
    try:
        program = work / "quiltora"
        try:
            os.link(build / "quiltora", program)
        except OSError:
            shutil.copy2(build / "quiltora", program)
        ini = work / "quiltora.ini"
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen", HOME=str(work),
                   XDG_CONFIG_HOME=str(work / "config"), XDG_RUNTIME_DIR=str(work))
        fresh = make_foreign(args.megabytes)
        ini.write_bytes(fresh)
        run(program, env, 6.0)
        settled = ini.read_bytes()
        foreign_end = fresh.rstrip(b"\r\n")

        lines = [f"| File | Signal after (s) | To the exit, best (s) | median (s) | "
                 f"Within 0.5 s | File written | File whole |",
                 "|---|---|---|---|---|---|---|"]
        for name, contents in (("fresh", fresh), ("settled", settled)):
            for delay in DELAYS:
                times, written, whole, codes = [], 0, True, set()
                for _ in range(args.rounds):
                    ini.write_bytes(contents)
                    past = time.time() - 60
                    os.utime(ini, (past, past))
                    before = ini.stat().st_mtime_ns
                    took, code = run(program, env, delay)
                    codes.add(code)
                    times.append(took if took is not None else float("inf"))
                    after = ini.read_bytes()
                    if after != contents or ini.stat().st_mtime_ns != before:
                        written += 1
                    whole = whole and foreign_end in after
                within = all(t <= 0.5 for t in times)
                lines.append(f"| {name} {len(contents) / 1e6:.0f} MB | {delay:.1f} | "
                             f"{min(times):.3f} | {statistics.median(times):.3f} | "
                             f"{'yes' if within else 'NO'} | {written} of {args.rounds} | "
                             f"{'yes' if whole else 'NO'} |")
                print(lines[-1], "exit codes", sorted(map(str, codes)), flush=True)

        ready = []
        for _ in range(args.rounds):
            ini.write_bytes(settled)
            ready.append(ready_time(program, env))
        shown = [r for r in ready if r is not None]
        lines.append("")
        lines.append(f"An undisturbed start with the settled file is idle (waiting for input) "
                     f"after {min(shown):.2f} s (best), {statistics.median(shown):.2f} s "
                     f"(median) of {args.rounds} starts." if shown else
                     "An undisturbed start never became idle within 30 s.")
        lines.append("")
        lines.append(f"Measured {time.strftime('%Y-%m-%d %H:%M UTC', time.gmtime())} with "
                     f"{args.rounds} rounds, offscreen; command: `bench/startstop.py "
                     f"--build {args.build}`.")
        publish(lines, "startstop-bench", "# Ending during the start with a large settings file",
                args.write_doc)
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
