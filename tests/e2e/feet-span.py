#!/usr/bin/env python3
"""Prints how far apart the outer edges of an avatar's feet are on one row of a screenshot, in pixels: the first
and last dark outline pixel between X0 and X1 on row Y. Body types stand with their feet their own distance apart,
whatever they wear. Usage: feet-span.py PNG Y X0 X1"""
import subprocess
import sys

OUTLINE = 80


def main():
    png, y, x0, x1 = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4])
    row = subprocess.run(["convert", png, "-crop", f"{x1 - x0}x1+{x0}+{y}", "+repage", "-depth", "8", "rgb:-"],
                         capture_output=True, check=True).stdout
    dark = [i for i in range(len(row) // 3) if max(row[3 * i:3 * i + 3]) < OUTLINE]
    print(dark[-1] - dark[0] if dark else 0)


if __name__ == "__main__":
    main()
