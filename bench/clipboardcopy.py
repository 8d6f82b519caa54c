#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Times the viewer's Copy of the 8-photo sheet (the merge benchmark's eight 12-megapixel
photos side by side) until another program can read it as image/png, as a person pasting it
into an image editor would: the program runs on its own Xvfb display with openbox, the photos
are given on its command line, Ctrl+G opens the viewer, and after Ctrl+C
`xclip -selection clipboard -t image/png -o` is asked at once until it returns a PNG of the
sheet (the clipboard held a line of text before, so a stale answer is not counted). A second
read of the same copy times the hand-over alone (the PNG is made by then).

Needs Xvfb, openbox, xdotool and xclip; says which is missing and stops otherwise.
The target: readable within 1.5 s of Copy.

Usage: bench/clipboardcopy.py [--build BUILD] [--display :N] [--rounds N] [--write-doc]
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


def png_size(data):
    if not data.startswith(b"\x89PNG\r\n\x1a\n"):
        return None
    return int.from_bytes(data[16:20], "big"), int.from_bytes(data[20:24], "big")


def read_clipboard(env):
    out = subprocess.run(["xclip", "-selection", "clipboard", "-t", "image/png", "-o"],
                         env=env, capture_output=True, timeout=120)
    return out.stdout if out.returncode == 0 else b""


def main():
    ap = argparse.ArgumentParser(description=__doc__,
                                 formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--build", default="build")
    ap.add_argument("--display", default=":94")
    ap.add_argument("--rounds", type=int, default=3)
    ap.add_argument("--work", default="/tmp/quiltora-merge-bench")
    ap.add_argument("--write-doc", action="store_true")
    args = ap.parse_args()
    missing = [t for t in ("Xvfb", "openbox", "xdotool", "xclip") if not shutil.which(t)]
    if missing:
        print("skipped: missing " + ", ".join(missing))
        return
    build = (ROOT / args.build).resolve()
    subprocess.run(["cmake", "--build", str(build), "--target", "quiltora", "merge_workload"],
                   check=True, stdout=subprocess.DEVNULL)
    work = Path(args.work)
    if not (work / "photos").exists():
        subprocess.run([str(build / "bench" / "merge" / "merge_workload"), str(work)],
                       check=True)
    photos = [str(p) for p in sorted((work / "photos").iterdir())]

    home = Path(tempfile.mkdtemp(prefix="clipboardcopy-"))
    env = dict(os.environ, DISPLAY=args.display, HOME=str(home),
               XDG_CONFIG_HOME=str(home / "config"))
    env.pop("QT_QPA_PLATFORM", None)
    program = home / "quiltora"  # a copy, so that its settings file lies beside it
    shutil.copy2(build / "quiltora", program)
    server = subprocess.Popen(["Xvfb", args.display, "-screen", "0", "1600x1000x24"],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    helpers = [server]
    try:
        time.sleep(1)
        helpers.append(subprocess.Popen(["openbox"], env=env, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL))
        time.sleep(1)
        app = subprocess.Popen([str(program)] + photos, env=env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
        helpers.append(app)
        time.sleep(8)  # the eight photos load
        subprocess.run(["xdotool", "key", "ctrl+g"], env=env, check=True)
        time.sleep(6)  # the viewer composes the sheet
        copies, again, sizes = [], [], set()
        for _ in range(args.rounds):
            subprocess.run(["xclip", "-selection", "clipboard", "-i"], input=b"text", env=env,
                           check=True)
            time.sleep(0.5)
            start = time.perf_counter()
            subprocess.run(["xdotool", "key", "ctrl+c"], env=env, check=True)
            while True:
                data = read_clipboard(env)
                size = png_size(data)
                if size:
                    break
                if time.perf_counter() - start > 120:
                    sys.exit("no PNG on the clipboard after 120 s")
                time.sleep(0.02)
            copies.append(time.perf_counter() - start)
            sizes.add((size, len(data)))
            start = time.perf_counter()
            read_clipboard(env)
            again.append(time.perf_counter() - start)
            print(f"copy to readable {copies[-1]:.2f} s, hand-over alone {again[-1]:.2f} s",
                  flush=True)
        (width, height), nbytes = sorted(sizes)[0]
        lines = ["| Step | Best (s) | Median (s) | Target |", "|---|---|---|---|",
                 f"| Copy until another program has read the PNG | {min(copies):.2f} | "
                 f"{statistics.median(copies):.2f} | <= 1.5 |",
                 f"| the hand-over alone (a second read of the same copy) | {min(again):.2f} "
                 f"| {statistics.median(again):.2f} | - |",
                 "",
                 f"The sheet: {width} x {height}, PNG of {nbytes / 1e6:.1f} MB. Measured "
                 f"{time.strftime('%Y-%m-%d %H:%M UTC', time.gmtime())} with {args.rounds} "
                 f"rounds under Xvfb; command: `bench/clipboardcopy.py --build {args.build}`."]
        publish(lines, "clipboard-bench", "# Copy from the viewer to another program",
                args.write_doc)
    finally:
        for proc in reversed(helpers):
            proc.send_signal(signal.SIGTERM)
            try:
                proc.wait(20)
            except subprocess.TimeoutExpired:
                proc.kill()
        shutil.rmtree(home, ignore_errors=True)


if __name__ == "__main__":
    main()
