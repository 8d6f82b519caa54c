#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes one benchmark's block into docs/PERFORMANCE.md between its markers
(<!-- NAME:begin --> and <!-- NAME:end -->), leaving every other block as the other
benchmarks wrote it. A block not yet in the file is appended under its heading.

As a program: perfdoc.py NAME HEADING < block"""
import os
import sys
from pathlib import Path

DOC = Path(__file__).resolve().parent.parent / "docs" / "PERFORMANCE.md"


def write_block(name, heading, block):
    begin, end = f"<!-- {name}:begin -->", f"<!-- {name}:end -->"
    text = DOC.read_text() if DOC.exists() else ""
    marked = f"{begin}\n{block.strip(chr(10))}\n{end}"
    if begin in text and end in text:
        text = text[:text.index(begin)] + marked + text[text.index(end) + len(end):]
    else:
        text = (text.rstrip("\n") + "\n\n" if text else "") + f"{heading}\n\n{marked}\n"
    DOC.write_text(text)


def publish(lines, name, heading, write):
    """Ends a benchmark's table with the machine's load, prints it and, when write is set,
    puts it into its block."""
    load = os.getloadavg()
    lines.append(f"Load average when the run ended (other work on the machine): "
                 f"{load[0]:.2f} {load[1]:.2f} {load[2]:.2f} on {os.cpu_count()} cores.\n")
    table = "\n".join(lines)
    print(table)
    if write:
        write_block(name, heading, table)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit("usage: perfdoc.py NAME HEADING < block")
    write_block(sys.argv[1], sys.argv[2], sys.stdin.read())
