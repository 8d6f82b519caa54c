#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Measures each speed and memory target of the desktop program and quiltora-merge against
its reference, in the same run, and prints the ratios; with --write-doc they replace the
targets section of docs/PERFORMANCE.md.

Every row is a ratio of wall times (ours / reference) taken in the same round, the two sides
run one after the other; the rounds repeat and the best and the median ratio are kept, so
that other work on the machine, which slows both sides, moves the ratio less than the times.

Builds what it needs in BUILD (default: build), makes the 8-photo workload with
bench/merge/makeworkload.cpp once, and needs cjpeg (libjpeg-turbo-progs) and pnmtopng and
bmptopnm (netpbm).

With --baseline OLD_BUILD (a build folder of an earlier commit with targets_bench and
quiltora-merge built) two more rows time the composition and the 8-photo merge against that
build in the same rounds.
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "bench"))
from perfdoc import write_block  # noqa: E402
TARGETS = ["quiltora-merge", "merge_workload", "targets_bench", "jpegdecode2", "writeloop",
           "firstpaint_bench"]


def wall(cmd, stdout=subprocess.DEVNULL):
    """Wall seconds of one process."""
    start = time.perf_counter()
    subprocess.run(cmd, check=True, stdout=stdout)
    return time.perf_counter() - start


def inner(cmd):
    """Seconds that the program reports for its timed step (the first figure it prints)."""
    out = subprocess.run(cmd, check=True, capture_output=True, text=True).stdout
    return float(out.split()[0])


def main():
    ap = argparse.ArgumentParser(description=__doc__,
                                 formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--build", default=str(ROOT / "build"))
    ap.add_argument("--work", default="/tmp/quiltora-targets-bench")
    ap.add_argument("--rounds", type=int, default=3)
    ap.add_argument("--only", help="comma-separated row keys: open, view, jpeg, bmp, gif, png, "
                                   "png-desktop, paint, memory")
    ap.add_argument("--baseline", help="a build of an earlier commit (targets_bench and "
                                       "quiltora-merge built there): adds rows against it")
    ap.add_argument("--baseline-name", default="the commit before the band renderer",
                    help="how the table names the baseline")
    ap.add_argument("--write-doc", action="store_true")
    a = ap.parse_args()

    for tool in ("cjpeg", "pnmtopng", "bmptopnm"):
        if not shutil.which(tool):
            sys.exit(f"missing: {tool} (apt-get install libjpeg-turbo-progs netpbm)")
    build = Path(a.build)
    subprocess.run(["cmake", "--build", str(build), "--target"] + TARGETS, check=True,
                   stdout=subprocess.DEVNULL)
    merge = str(build / "quiltora-merge")
    bench = str(build / "bench" / "targets" / "targets_bench")
    firstpaint = str(build / "bench" / "targets" / "firstpaint_bench")
    paints = []  # per round: first paint at 1:1, at Fit, at Fit with smooth scaling

    def paint_round():
        env = dict(os.environ)
        if not env.get("DISPLAY") and not env.get("WAYLAND_DISPLAY"):
            env["QT_QPA_PLATFORM"] = "offscreen"
        out = subprocess.run([firstpaint] + photos, check=True, capture_output=True, text=True,
                             env=env).stdout.split()
        paints.append([float(x) for x in out[:3]])
        return paints[-1][0]

    decode2 = str(build / "bench" / "targets" / "jpegdecode2")
    writeloop = str(build / "bench" / "targets" / "writeloop")
    work = Path(a.work)
    if not (work / "photos").exists():
        print("making the workload in", work, file=sys.stderr)
        subprocess.run([str(build / "bench" / "merge" / "merge_workload"), str(work)], check=True)
    photos = [str(p) for p in sorted((work / "photos").iterdir())]
    out = work / "out"
    out.mkdir(exist_ok=True)
    # The composed picture, once, untimed: the input of every save row.
    result_bmp = out / "result.bmp"
    result_ppm = out / "result.ppm"
    subprocess.run([merge, "--gap", "10", "-o", str(result_bmp)] + photos, check=True)
    with open(result_ppm, "wb") as f:
        subprocess.run(["bmptopnm", str(result_bmp)], check=True, stdout=f,
                       stderr=subprocess.DEVNULL)
    bmp_bytes = result_bmp.stat().st_size

    rows = [
        # key, what, ours, reference, reference text, target
        ("open", "Open: the 8 photos into the picture list",
         lambda: inner([bench, "open"] + photos),
         lambda: wall([decode2] + photos),
         "libjpeg-turbo decoding the same files on 2 threads", "<= 1.2"),
        ("view", "View: composing the merged picture in memory",
         lambda: inner([bench, "view"] + photos),
         lambda: inner([bench, "compose-stream", str(out / "stream.none")] + photos),
         "quiltora-merge's composition into memory", "<= 1.2"),
        ("paint", "View: the viewer's first paint of the composed picture (1:1, as it opens)",
         paint_round, lambda: 0.050, "the 50 ms budget (a fixed figure, not a program)",
         "<= 1.0"),
        ("jpeg", "Save JPEG quality 100 from the composed picture",
         lambda: inner([bench, "save", "jpeg", "100", str(result_bmp), str(out / "s.jpg")]),
         lambda: wall(["cjpeg", "-quality", "100", "-baseline", "-outfile", str(out / "c.jpg"),
                       str(result_ppm)]),
         "`cjpeg -quality 100 -baseline` of the same pixels", "<= 1.2"),
        ("bmp", "Save BMP",
         lambda: inner([bench, "save", "bmp", "0", str(result_bmp), str(out / "s.bmp")]),
         lambda: wall([writeloop, str(bmp_bytes), str(out / "w.bin"), "sync"]),
         "one `write` loop of the same number of bytes, then `fdatasync` as every save does",
         "<= 1.5"),
        ("png", "Photos to PNG level 6 with quiltora-merge",
         lambda: wall([merge, "--gap", "10", "--level", "6", "-o", str(out / "m.png")] + photos),
         lambda: wall(["pnmtopng", "-compression", "6", str(result_ppm)],
                      stdout=open(out / "p.png", "wb")),
         "`pnmtopng -compression 6` (one core) of the same pixels", "<= 0.6"),
        ("png-desktop", "Save PNG level 6 from the composed picture",
         lambda: inner([bench, "save", "png", "6", str(result_bmp), str(out / "s.png")]),
         lambda: wall(["pnmtopng", "-compression", "6", str(result_ppm)],
                      stdout=open(out / "p.png", "wb")),
         "`pnmtopng -compression 6` (one core) of the same pixels", "<= 0.6"),
        ("gif", "Save GIF",
         lambda: inner([bench, "save", "gif", "0", str(result_bmp), str(out / "s.gif")]),
         None, "none: as fast as before or faster", "-"),
    ]
    if a.baseline:
        base = Path(a.baseline)
        base_bench = str(base / "bench" / "targets" / "targets_bench")
        base_merge = str(base / "quiltora-merge")
        rows += [
            ("view-before", "View: composing, against the same step in the baseline build",
             lambda: inner([bench, "view"] + photos),
             lambda: inner([base_bench, "view"] + photos),
             f"the baseline ({a.baseline_name})", "<= 0.67"),
            ("merge-before", "quiltora-merge: the 8 photos to JPEG quality 100, gap 10",
             lambda: wall([merge, "--gap", "10", "-o", str(out / "now.jpg")] + photos),
             lambda: wall([base_merge, "--gap", "10", "-o", str(out / "before.jpg")] + photos),
             f"the baseline ({a.baseline_name})", "<= 1.0"),
        ]
    only = set(a.only.split(",")) if a.only else None
    results = []
    for key, what, ours, ref, ref_text, target in rows:
        if only and key not in only:
            continue
        times, refs, ratios = [], [], []
        for r in range(a.rounds):
            t = ours()
            times.append(t)
            if ref:
                u = ref()
                refs.append(u)
                ratios.append(t / u)
            print(f"{key} round {r + 1}: {t:.3f} s" + (f" vs {u:.3f} s, ratio {t / u:.2f}" if ref else ""),
                  file=sys.stderr)
        results.append((key, what, times, refs, ratios, ref_text, target))

    memory = None
    if not only or "memory" in only:
        out_open = subprocess.run([bench, "open"] + photos, check=True, capture_output=True,
                                  text=True).stdout.split()
        memory = (float(out_open[1]), float(out_open[2]))

    sizes = {}
    for name in ("m.png", "s.png", "p.png"):
        if (out / name).exists():
            sizes[name] = (out / name).stat().st_size
    if "m.png" in sizes and "s.png" in sizes:
        same = (out / "m.png").read_bytes() == (out / "s.png").read_bytes()
    else:
        same = None

    lines = ["| Row | Ours, best (s) | Reference, best (s) | Reference | Ratio, best | Ratio, median | Target |",
             "|---|---|---|---|---|---|---|"]
    for key, what, times, refs, ratios, ref_text, target in results:
        lines.append(f"| {what} | {min(times):.3f} | {f'{min(refs):.3f}' if refs else '-'} | {ref_text} | "
                     f"{f'{min(ratios):.2f}' if ratios else '-'} | "
                     f"{f'{statistics.median(ratios):.2f}' if ratios else '-'} | {target} |")
    if memory:
        lines.append(f"| Memory: the 8 photos loaded (resident growth) | {memory[0] / 2**20:.0f} MiB | "
                     f"{memory[1] / 2**20:.0f} MiB | their decoded pixels, 4 bytes each | "
                     f"{memory[0] / memory[1]:.2f} | - | <= 1.1 |")
    lines.append("")
    if sizes:
        lines.append("PNG sizes: " + ", ".join(f"{n} {s / 1e6:.2f} MB" for n, s in sizes.items()) +
                     " (m: quiltora-merge, s: the desktop save, p: pnmtopng)" +
                     ("; quiltora-merge and the desktop save wrote the same bytes." if same else "."))
    if paints:
        fit = min(p[1] for p in paints)
        smooth = min(p[2] for p in paints)
        lines.append(f"First paint when the view is at Fit: {fit * 1000:.0f} ms; at Fit with smooth "
                     f"scaling: {smooth * 1000:.0f} ms (best of {len(paints)}; the scaled copy of "
                     f"the part around the view is made in that paint).")
    load = os.getloadavg()
    lines.append(f"\nMeasured {time.strftime('%Y-%m-%d %H:%M UTC', time.gmtime())} with "
                 f"{a.rounds} rounds; load average at the end {load[0]:.2f} {load[1]:.2f} "
                 f"{load[2]:.2f} on {os.cpu_count()} cores. Command: `bench/targets/run.py --write-doc`.")
    table = "\n".join(lines)
    print(table)

    if a.write_doc:
        write_block("targets-bench", "# Desktop program targets", table)


if __name__ == "__main__":
    main()
