#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Times quiltora-merge against libvips on sheets of many pictures: 500 and 1,200 JPEG tiles
of 1000 x 1000, 40 to a row, written as one JPEG at quality 90 (a 40000 x 12500 and a
40000 x 30000 sheet). libvips runs as `vips arrayjoin` in the same rounds, alternating with
quiltora-merge; the table gives the median wall time, the peak memory (GNU time's maximum
resident set) and the ratio of the two times in each round. With --write-doc the table goes
into docs/PERFORMANCE.md.

Needs: /usr/bin/time and the vips tool (apt-get install libvips-tools).
"""
import argparse
import shlex
import os
import shutil
import subprocess
import statistics
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "bench"))
sys.path.insert(0, str(ROOT / "bench" / "merge"))
from perfdoc import publish  # noqa: E402
from run import prepare, timed  # noqa: E402

ACROSS = 40


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--build", default=str(ROOT / "build"))
    ap.add_argument("--work", default="/tmp/quiltora-merge-bench")
    ap.add_argument("--rounds", type=int, default=3)
    ap.add_argument("--counts", default="500,1200")
    ap.add_argument("--write-doc", action="store_true")
    a = ap.parse_args()
    if shutil.which("vips") is None:
        sys.exit("the vips tool is missing: apt-get install libvips-tools")

    work = Path(a.work)
    merge, out = prepare(Path(a.build), work)
    tiles = sorted((work / "tiles").iterdir())
    floor_tool = Path(a.build) / "bench" / "merge" / "sheetfloor"
    if not floor_tool.exists():
        sys.exit(f"{floor_tool} is missing: cmake --build {a.build} --target sheetfloor")
    cores = os.cpu_count() or 1
    lines = ["| pictures | sheet | quiltora-merge (s) | its peak memory (MiB) | vips arrayjoin (s) "
             "| its peak memory (MiB) | time ratio, median (rounds) "
             f"| libjpeg-turbo alone: CPU (s), on {cores} cores / vips |",
             "|---|---|---|---|---|---|---|---|"]
    for count in (int(c) for c in a.counts.split(",")):
        folder = work / f"sheet-{count}"
        folder.mkdir(exist_ok=True)
        names = []
        for i in range(count):
            link = folder / f"t{i:05d}.jpg"
            if not link.exists():
                link.symlink_to(tiles[i % len(tiles)])
            names.append(str(link))
        listing = folder.with_suffix(".txt")
        listing.write_text("\n".join(names) + "\n")
        ours = (f"{merge} --per-line {ACROSS} --quality 90 --files-from {listing} "
                f"-o {out}/sheet-{count}.jpg")
        theirs = (f"vips arrayjoin {shlex.quote(' '.join(names))} "
                  f"'{out}/sheet-{count}-vips.jpg[Q=90]' --across {ACROSS}")
        ours_runs, theirs_runs, ratios = [], [], []
        for r in range(a.rounds):
            o = timed(ours)
            t = timed(theirs)
            ours_runs.append(o)
            theirs_runs.append(t)
            ratios.append(o[0] / t[0])
            print(f"{count} round {r + 1}: quiltora-merge {o[0]:.2f} s {o[1]:.0f} MiB, "
                  f"vips {t[0]:.2f} s {t[1]:.0f} MiB", file=sys.stderr)
        rows_ = (count + ACROSS - 1) // ACROSS
        # Every tile decoded and the sheet encoded by libjpeg-turbo alone, on one thread: the
        # CPU no joiner using it can avoid, shared out over every core at best.
        floor = subprocess.run([str(floor_tool), str(listing), str(ACROSS)], check=True,
                               capture_output=True, text=True).stdout
        floor_cpu = float(floor.rsplit("together ", 1)[1].split()[0])
        floor_ratio = floor_cpu / cores / statistics.median(w for w, m, c in theirs_runs)
        lines.append(
            f"| {count} | {ACROSS * 1000} x {rows_ * 1000} | "
            f"{statistics.median(w for w, m, c in ours_runs):.2f} | {max(m for w, m, c in ours_runs):.0f} | "
            f"{statistics.median(w for w, m, c in theirs_runs):.2f} | {max(m for w, m, c in theirs_runs):.0f} | "
            f"{statistics.median(ratios):.2f} ({', '.join(f'{x:.2f}' for x in ratios)}) | "
            f"{floor_cpu:.2f}, {floor_ratio:.2f} |")
    lines.append("")
    lines.append("Commands (LIST holds one path a line):\n")
    lines.append(f"- quiltora-merge: `quiltora-merge --per-line {ACROSS} --quality 90 --files-from LIST -o sheet.jpg`")
    lines.append(f"- libvips: `vips arrayjoin \"$(cat LIST)\" 'sheet.jpg[Q=90]' --across {ACROSS}`")
    lines.append("")
    publish(lines, "sheet-bench", "# Sheets of many pictures", a.write_doc)


if __name__ == "__main__":
    main()
