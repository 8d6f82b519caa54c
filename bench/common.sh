# SPDX-License-Identifier: MIT
# Shared by the shell benchmarks (source it; set runs first).

# Lowest CPU time (user + system of the process and its children, seconds, from getrusage)
# of $runs runs of the command. CPU time rather than wall time: the machine is shared and its
# load moves the wall clock by 2x.
best() {
    python3 - "$runs" "$@" << 'PY'
import resource, subprocess, sys
runs, command = int(sys.argv[1]), sys.argv[2:]
best = None
for _ in range(runs):
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    t = (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)
    best = t if best is None or t < best else best
print(f"{best:.3f}")
PY
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
size() { stat -c %s "$1" | awk '{ printf "%.1f MB", $1 / 1e6 }'; }
