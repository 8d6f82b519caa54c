#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Times the stitch search (bars and overlaps of scrolled screenshots) on ten 1080 x 2400
screenshots against decoding the same ten files, both measured in one process in the same
rounds (bench/stitch_bench.cpp), and prints the table; with --write-doc it replaces the
stitching section of docs/PERFORMANCE.md.

Target: the search adds at most 50 ms to decoding the ten pictures."""
import argparse
import subprocess
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
sys.path.insert(0, str(ROOT / "bench"))
from perfdoc import publish  # noqa: E402

TARGET_SECONDS = 0.050


def main():
    ap = argparse.ArgumentParser(description=__doc__,
                                 formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--build", default=str(ROOT / "build"))
    ap.add_argument("--rounds", type=int, default=7)
    ap.add_argument("--write-doc", action="store_true")
    a = ap.parse_args()

    build = Path(a.build)
    subprocess.run(["cmake", "--build", str(build), "--target", "stitch_bench"], check=True,
                   stdout=subprocess.DEVNULL)
    out = subprocess.run([str(build / "bench" / "stitch_bench"), str(a.rounds)],
                         capture_output=True, text=True)
    figures = dict(line.split() for line in out.stdout.splitlines() if line.strip())
    if out.returncode != 0:
        sys.exit(f"stitch_bench failed: {figures.get('seams_stitched', '?')} of 9 seams stitched")
    stitch = float(figures["stitch_seconds"])
    png = float(figures["png_decode_seconds"])
    jpeg = float(figures["jpeg_decode_seconds"])

    lines = [
        "The whole search a sheet makes (each neighbour pair, then the chain of all ten as one "
        "series, src/compose/sheetstitches) on ten 1080 x 2400 phone screenshots of one text page (status and title bar 210 lines, "
        "navigation bar 130, a clock that changes), neighbours sharing 400 to 700 lines; "
        "every seam is found. CPU time of the process, best of "
        f"{a.rounds} rounds, each step measured in the same round as the decoding it is set "
        "against.\n",
        "| Operation | Time (ms) | Reference | Reference (ms) | Ratio | Target |",
        "|---|---|---|---|---|---|",
        f"| Stitch search: 9 pairs, then bars and the 9 overlaps | {stitch * 1000:.1f} | decoding the ten "
        f"PNG files (level 6) | {png * 1000:.1f} | {stitch / png:.3f} "
        f"(median {float(figures['ratio_median']):.3f}) | added <= 50 ms |",
        f"| Stitch search, beside JPEG | {stitch * 1000:.1f} | decoding the ten JPEG files "
        f"(quality 90) | {jpeg * 1000:.1f} | {stitch / jpeg:.3f} | added <= 50 ms |",
        "",
        f"Added to decoding: {stitch * 1000:.1f} ms of the 50 ms allowed"
        f" ({'met' if stitch <= TARGET_SECONDS else 'NOT met'}). "
        "Reproduce: `bench/stitch.py --build BUILD [--write-doc]`.\n",
    ]
    publish(lines, "stitch-bench", "# Stitching scrolled screenshots", a.write_doc)


if __name__ == "__main__":
    main()
