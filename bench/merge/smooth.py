#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Times quiltora-merge --smooth against the nearest-pixel merge of the same pictures.

Uses the workloads of run.py (made once by merge_workload), runs both forms in alternation,
several rounds, and reports the median wall and CPU time (user + system) of each and the
ratio smooth / nearest within each round, where both saw the same load on the machine. With
--write-doc the table replaces the smooth scaling section of docs/PERFORMANCE.md.

Needs /usr/bin/time.
"""
import argparse
import shlex
import statistics
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "bench"))
sys.path.insert(0, str(ROOT / "bench" / "merge"))
from perfdoc import publish  # noqa: E402
from run import prepare, timed  # noqa: E402  (bench/merge/run.py)



def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--build", default=str(ROOT / "build"))
    ap.add_argument("--work", default="/tmp/quiltora-merge-bench")
    ap.add_argument("--rounds", type=int, default=5)
    ap.add_argument("--write-doc", action="store_true")
    a = ap.parse_args()

    work = Path(a.work)
    merge, out = prepare(Path(a.build), work)

    workloads = [
        ("photos", "8 photos 12 MP, side by side, gap 10, JPEG quality 100", "photos",
         "--gap 10 --quality 100", "jpg"),
        ("small", "60 photos 800 x 600, stacked, gap 10, JPEG quality 100", "small",
         "--vertical --gap 10 --quality 100", "jpg"),
    ]
    lines = []
    for key, title, folder, options, ext in workloads:
        names = " ".join(shlex.quote(str(f)) for f in sorted((work / folder).iterdir()))
        forms = {
            "nearest pixel": f"{merge} {options} -o {out}/n.{ext} {names}",
            "--smooth": f"{merge} --smooth {options} -o {out}/s.{ext} {names}",
        }
        results = {name: [] for name in forms}
        wall_ratios, cpu_ratios = [], []
        for r in range(a.rounds):
            this_round = {}
            # Alternate which goes first, so neither always meets the other's cache.
            order = list(forms) if r % 2 == 0 else list(reversed(forms))
            for name in order:
                this_round[name] = timed(forms[name])
                results[name].append(this_round[name])
                print(f"{key} round {r + 1}: {name}: {this_round[name][0]:.2f} s, "
                      f"CPU {this_round[name][2]:.2f} s, {this_round[name][1]:.0f} MiB", file=sys.stderr)
            wall_ratios.append(this_round["--smooth"][0] / this_round["nearest pixel"][0])
            cpu_ratios.append(this_round["--smooth"][2] / this_round["nearest pixel"][2])
        lines.append(f"#### {title}\n")
        lines.append("| form | wall time, median (s) | CPU time, median (s) | peak memory (MiB) |")
        lines.append("|---|---|---|---|")
        for name in forms:
            walls = [w for w, m, c in results[name]]
            cpus = [c for w, m, c in results[name]]
            mem = max(m for w, m, c in results[name])
            lines.append(f"| quiltora-merge, {name} | {statistics.median(walls):.2f} | "
                         f"{statistics.median(cpus):.2f} | {mem:.0f} |")
        lines.append(f"\nsmooth / nearest in the same round: wall time median "
                     f"{statistics.median(wall_ratios):.2f} (rounds: {', '.join(f'{x:.2f}' for x in wall_ratios)}); "
                     f"CPU time median {statistics.median(cpu_ratios):.2f} "
                     f"(rounds: {', '.join(f'{x:.2f}' for x in cpu_ratios)})\n")
    publish(lines, "smooth-bench", "# Smooth scaling", a.write_doc)


if __name__ == "__main__":
    main()
