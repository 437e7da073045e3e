#!/usr/bin/env python3
"""Plots the per-minute figures that `yorunagi --memory-watch` prints: resident memory and heap
in use per minute, one line per log, and the slowest frame of each minute below.
Usage: plot_memory.py OUT.svg LOG [LOG ...] (each log's file name, less .log, names its lines)."""
import os
import re
import sys

LINE = re.compile(r"memory minute=(\d+) resident=([\d.]+)MiB residentMax=([\d.]+)MiB heap=([\d.]+)MiB"
                  r".*slowestFrame=([\d.]+)ms(?: slowestCpu=([\d.]+)ms)?")
COLOURS = ["#2b6cb0", "#c05621", "#2f855a", "#6b46c1"]


def read(path):
    rows = []
    with open(path, encoding="utf-8", errors="replace") as log:
        for line in log:
            m = LINE.search(line)
            if m:
                rows.append(tuple(float(v) if v is not None else 0.0 for v in m.groups()))
    return rows


def chart(series, value, top, y0, height, label, x_of, unit, dashed=None):
    parts = [f'<text x="60" y="{y0 - 8}" font-size="14">{label}</text>']
    y_of = lambda v: y0 + height - height * min(v, top) / top
    for k in range(5):
        v = top * k / 4
        parts.append(f'<line x1="60" x2="760" y1="{y_of(v):.1f}" y2="{y_of(v):.1f}" stroke="#ddd"/>')
        parts.append(f'<text x="55" y="{y_of(v) + 4:.1f}" font-size="11" text-anchor="end">{v:.0f} {unit}</text>')
    for i, (name, rows) in enumerate(series):
        colour = COLOURS[i % len(COLOURS)]
        points = " ".join(f"{x_of(r[0]):.1f},{y_of(value(r)):.1f}" for r in rows)
        parts.append(f'<polyline fill="none" stroke="{colour}" stroke-width="2" points="{points}"/>')
        if dashed:
            points = " ".join(f"{x_of(r[0]):.1f},{y_of(dashed(r)):.1f}" for r in rows)
            parts.append(f'<polyline fill="none" stroke="{colour}" stroke-width="1.5" stroke-dasharray="5 3" '
                         f'points="{points}"/>')
        parts.append(f'<text x="770" y="{y0 + 16 * (i + 1)}" font-size="12" fill="{colour}">{name}</text>')
    return parts


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    series = [(os.path.basename(p).removesuffix(".log"), read(p)) for p in sys.argv[2:]]
    minutes = max([r[0] for _, rows in series for r in rows] + [1])
    x_of = lambda m: 60 + 700 * m / minutes
    top_memory = max([r[2] for _, rows in series for r in rows] + [200])
    top_frame = max([r[4] for _, rows in series for r in rows] + [50])
    parts = ['<svg xmlns="http://www.w3.org/2000/svg" width="900" height="560" font-family="sans-serif">',
             '<rect width="900" height="560" fill="white"/>']
    parts += chart(series, lambda r: r[2], top_memory * 1.1, 40, 200, "Resident memory, highest of each minute",
                   x_of, "MiB")
    limit = 40 + 200 - 200 * 200 / (top_memory * 1.1)
    parts.append(f'<line x1="60" x2="760" y1="{limit:.1f}" y2="{limit:.1f}" stroke="#e53e3e" stroke-dasharray="4"/>')
    parts += chart(series, lambda r: r[4], top_frame * 1.1, 310, 200,
                   "Slowest frame of each minute: wall time (solid), main thread's processor time (dashed)", x_of,
                   "ms", dashed=lambda r: r[5])
    for m in range(0, int(minutes) + 1, 5):
        parts.append(f'<text x="{x_of(m):.1f}" y="528" font-size="11" text-anchor="middle">{m}</text>')
    parts.append(f'<text x="410" y="545" font-size="12" text-anchor="middle">minutes of windowed autoplay</text>')
    parts.append("</svg>")
    with open(sys.argv[1], "w", encoding="utf-8") as out:
        out.write("\n".join(parts) + "\n")


if __name__ == "__main__":
    main()
