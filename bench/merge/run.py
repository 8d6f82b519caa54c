#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Times quiltora-merge against the one-core limit, ImageMagick and libvips.

Makes the workloads once (bench/merge/makeworkload.cpp, built with the program), then runs
every tool on every workload in alternation, several rounds, and prints the median wall time
and peak memory (GNU time's maximum resident set). With --write-doc the table and the
commands replace the merge section of docs/PERFORMANCE.md.

Needs: /usr/bin/time, djpeg and cjpeg (libjpeg-turbo-progs), ImageMagick 6, and for libvips
the vips tools and libvips-dev (apt-get install libvips-tools libvips-dev).
"""
import argparse
import os
import shlex
import shutil
import statistics
import subprocess
import sys
import tempfile
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "bench"))
from perfdoc import publish  # noqa: E402
POLICY = """<policymap>
  <policy domain="resource" name="memory" value="8GiB"/>
  <policy domain="resource" name="map" value="16GiB"/>
  <policy domain="resource" name="width" value="1MP"/>
  <policy domain="resource" name="height" value="1MP"/>
  <policy domain="resource" name="area" value="16GP"/>
  <policy domain="resource" name="disk" value="16GiB"/>
</policymap>
"""


def sh(cmd, **kw):
    return subprocess.run(cmd, shell=True, check=True, **kw)


def sizes(files, env=None):
    out = subprocess.run(["/usr/bin/identify-im6.q16", "-format", "%w %h\n"] + [str(f) for f in files],
                         check=True, capture_output=True, text=True, env=env).stdout.split("\n")
    return [tuple(int(v) for v in line.split()) for line in out if line.strip()]


def timed(cmd, env=None):
    """Wall seconds, peak resident MiB and CPU seconds (user + system) of one shell command."""
    with tempfile.NamedTemporaryFile("r", suffix=".time") as t:
        subprocess.run(["/usr/bin/time", "-o", t.name, "-f", "%e %M %U %S", "sh", "-c", cmd],
                       check=True, env=env, stdout=subprocess.DEVNULL)
        wall, kib, user, system = t.read().split()[-4:]
    return float(wall), int(kib) / 1024, float(user) + float(system)


def prepare(build, work):
    """quiltora-merge in build and the workloads in work (made once); returns quiltora-merge
    and the folder for results."""
    merge = build / "quiltora-merge"
    workload = build / "bench" / "merge" / "merge_workload"
    for exe in (merge, workload):
        if not exe.exists():
            sys.exit(f"{exe} is missing: cmake --build {build} --target quiltora-merge merge_workload")
    if not (work / "photos").exists():
        print("making the workload in", work, file=sys.stderr)
        sh(f"{shlex.quote(str(workload))} {shlex.quote(str(work))}")
    out = work / "out"
    out.mkdir(exist_ok=True)
    return merge, out


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--build", default=str(ROOT / "build"))
    ap.add_argument("--work", default="/tmp/quiltora-merge-bench")
    ap.add_argument("--rounds", type=int, default=3)
    ap.add_argument("--only", help="run one workload: photos, small or mixed")
    ap.add_argument("--write-doc", action="store_true")
    a = ap.parse_args()

    work = Path(a.work)
    merge, out = prepare(Path(a.build), work)
    (work / "magick").mkdir(exist_ok=True)
    (work / "magick" / "policy.xml").write_text(POLICY)

    vipsmerge = work / "vipsmerge"
    # Both the vips tools and libvips-dev (for vipsmerge.c); without either libvips is left out.
    have_vips = shutil.which("vips") is not None and subprocess.run(
        ["pkg-config", "--exists", "vips"]).returncode == 0
    if have_vips:
        sh(f"gcc -O2 {ROOT}/bench/merge/vipsmerge.c -o {vipsmerge} $(pkg-config --cflags --libs vips)")

    im_env = dict(os.environ, MAGICK_CONFIGURE_PATH=str(work / "magick"))

    workloads = [
        ("photos", "8 photos 12 MP, side by side, gap 10, JPEG quality 100", "photos", False, "jpg"),
        ("small", "60 photos 800 x 600, stacked, gap 10, JPEG quality 100", "small", True, "jpg"),
        ("mixed", "PNG, PNG with tRNS, GIF with a transparent colour, BMP, JPEG; side by side, gap 10, PNG level 6",
         "mixed", False, "png"),
    ]
    rows = []
    for key, title, folder, vertical, ext in workloads:
        if a.only and a.only != key:
            continue
        files = sorted((work / folder).iterdir())
        names = " ".join(shlex.quote(str(f)) for f in files)
        dims = sizes(files, im_env)
        target = min(w for w, h in dims) if vertical else min(h for w, h in dims)
        q = f"{out}/q.{ext}"
        tools = {}
        tools["quiltora-merge"] = (f"{merge} {'--vertical ' if vertical else ''}--gap 10 "
                                   f"{'--quality 100' if ext == 'jpg' else '--level 6'} -o {q} {names}")
        if key == "photos":
            # The same pictures in two rows of four: its memory against the one row's.
            tools["quiltora-merge, 2 rows of 4"] = (f"{merge} --per-line 4 --gap 10 --quality 100 "
                                                    f"-o {out}/grid.jpg {names}")
        if ext == "jpg":
            # The result, decoded once beforehand, for the limit's encoder.
            sh(tools["quiltora-merge"])
            sh(f"djpeg {q} > {out}/result-{key}.ppm")
            tools["limit (djpeg + cjpeg)"] = (
                f"for f in {names}; do djpeg \"$f\" > /dev/null; done; "
                f"cjpeg -quality 100 -baseline {out}/result-{key}.ppm > /dev/null")
        geometry = f"{target}x" if vertical else f"x{target}"
        splice = "0x10" if vertical else "10x0"
        append = "-append" if vertical else "+append"
        save = "-quality 100" if ext == "jpg" else "-define png:compression-level=6"
        tools["ImageMagick"] = (f"/usr/bin/convert-im6.q16 {names} -sample {geometry} -background '#FFFFFF' "
                                f"-splice {splice} {append} -chop {splice} {save} {out}/im.{ext}")
        if have_vips:
            opts = "[Q=100]" if ext == "jpg" else "[compression=6]"
            tools["libvips, one process"] = (f"{vipsmerge} {'v' if vertical else 'h'} {target} 10 "
                                             f"'{out}/v1.{ext}{opts}' {names}")
            steps = []
            for i, (f, (w, h)) in enumerate(zip(files, dims)):
                scale = target / (w if vertical else h)
                src = shlex.quote(str(f))
                bands = int(subprocess.run(["vipsheader", "-f", "bands", str(f)], check=True,
                                           capture_output=True, text=True).stdout)
                if bands in (2, 4):
                    # Transparent parts on white, so that join can pair the pictures.
                    steps.append(f"vips flatten {src} {out}/f{i}.v --background 255")
                    src = f"{out}/f{i}.v"
                if bands < 3:
                    steps.append(f"vips colourspace {src} {out}/c{i}.v srgb")
                    src = f"{out}/c{i}.v"
                steps.append(f"vips resize {src} {out}/r{i}.v {scale:.10f} --kernel nearest")
            prev = f"{out}/r0.v"
            for i in range(1, len(files)):
                dest = f"'{out}/vc.{ext}{opts}'" if i == len(files) - 1 else f"{out}/j{i}.v"
                steps.append(f"vips join {prev} {out}/r{i}.v {dest} {'vertical' if vertical else 'horizontal'} "
                             f"--shim 10 --background 255 --expand")
                prev = dest
            tools["libvips, command line"] = " && ".join(steps) + f" && rm -f {out}/*.v"

        results = {name: [] for name in tools}
        ratios = []
        for r in range(a.rounds):
            this_round = {}
            for name, cmd in tools.items():
                env = im_env if name == "ImageMagick" else None
                this_round[name] = timed(cmd, env)
                results[name].append(this_round[name])
                print(f"{key} round {r + 1}: {name}: {this_round[name][0]:.2f} s, {this_round[name][1]:.0f} MiB, "
                      f"CPU {this_round[name][2]:.2f} s", file=sys.stderr)
            if "limit (djpeg + cjpeg)" in this_round:
                ratios.append(this_round["quiltora-merge"][0] / this_round["limit (djpeg + cjpeg)"][0])
        rw, rh = sizes([q], im_env)[0]
        rows.append((key, title, rw, rh, tools, results, ratios, (names, f"$WORK/{folder}/*")))

    lines = []
    for key, title, rw, rh, tools, results, ratios, (names, glob) in rows:
        lines.append(f"#### {title} (result {rw} x {rh})\n")
        lines.append("| tool | wall time, median (s) | fastest (s) | CPU time, median (s) | peak memory (MiB) |")
        lines.append("|---|---|---|---|---|")
        for name in tools:
            walls = [w for w, m, c in results[name]]
            cpus = [c for w, m, c in results[name]]
            mem = max(m for w, m, c in results[name])
            lines.append(f"| {name} | {statistics.median(walls):.2f} | {min(walls):.2f} | "
                         f"{statistics.median(cpus):.2f} | {mem:.0f} |")
        if ratios:
            lines.append(f"\nquiltora-merge / limit in the same round: median {statistics.median(ratios):.2f} "
                         f"(rounds: {', '.join(f'{x:.2f}' for x in ratios)})")
        lines.append("\nCommands:\n")
        for name, cmd in tools.items():
            shown = cmd.replace(names, glob).replace(str(work), "$WORK").replace(str(merge), "quiltora-merge")
            shown = shown.replace(str(vipsmerge), "vipsmerge")
            if len(shown) > 400:
                shown = shown[:400] + " ... (one resize per picture, then one join per neighbour)"
            lines.append(f"- {name}: `{shown}`")
        lines.append("")
    publish(lines, "merge-bench", "# Merge performance", a.write_doc)


if __name__ == "__main__":
    main()
