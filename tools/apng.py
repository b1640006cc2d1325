#!/usr/bin/env python3
"""Joins PNG frames of one size (the console's screenshots) into an animated
PNG, which browsers and image viewers play; a viewer that knows only PNG
shows the first frame.

  apng.py OUT.png --delay MS FRAME.png [FRAME.png ...]
"""
import argparse
import struct
import sys
import zlib

SIGNATURE = b"\x89PNG\r\n\x1a\n"


def chunks(data, path):
    if data[:8] != SIGNATURE:
        sys.exit(f"apng.py: {path} is not a PNG")
    at = 8
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        yield kind, data[at + 8:at + 8 + length]
        at += 12 + length


def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("out")
    ap.add_argument("--delay", type=int, default=100, help="milliseconds a frame")
    ap.add_argument("frames", nargs="+")
    args = ap.parse_args()
    out = bytearray(SIGNATURE)
    header = None
    sequence = 0
    for index, path in enumerate(args.frames):
        with open(path, "rb") as f:
            parts = list(chunks(f.read(), path))
        ihdr = next(body for kind, body in parts if kind == b"IHDR")
        if header is None:
            header = ihdr
            out += chunk(b"IHDR", ihdr)
            out += chunk(b"acTL", struct.pack(">II", len(args.frames), 0))  # 0: loop for ever
        elif ihdr != header:
            sys.exit(f"apng.py: {path} differs in size or format from the first frame")
        width, height = struct.unpack(">II", ihdr[:8])
        out += chunk(b"fcTL", struct.pack(">IIIIIHHBB", sequence, width, height, 0, 0, args.delay, 1000, 0, 0))
        sequence += 1
        for kind, body in parts:
            if kind != b"IDAT":
                continue
            if index == 0:
                out += chunk(b"IDAT", body)
            else:
                out += chunk(b"fdAT", struct.pack(">I", sequence) + body)
                sequence += 1
    out += chunk(b"IEND", b"")
    with open(args.out, "wb") as f:
        f.write(out)


if __name__ == "__main__":
    main()
