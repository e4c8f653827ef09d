#!/usr/bin/env python3
"""Shows a PNG as a viewer with deuteranopia (no green cones) sees it, beside the original.

usage: scripts/deuteranopia.py IN.png OUT.png [--filtered-only]

The simulation is the severity-1.0 deuteranopia matrix of Machado, Oliveira and Fernandes (2009),
applied to linear RGB. Only the standard library: 8-bit RGB or RGBA PNGs without interlacing, as
`spinward --screenshot` writes them.
"""
import struct
import sys
import zlib

MACHADO_DEUTERANOPIA = (
    (0.367322, 0.860646, -0.227968),
    (0.280085, 0.672501, 0.047413),
    (-0.011820, 0.042940, 0.968881),
)


def read_png(path):
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit(f"{path}: not a PNG")
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        elif kind == b"IEND":
            break
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace:
        sys.exit(f"{path}: only 8-bit RGB or RGBA PNGs without interlacing")
    channels = 3 if colour == 2 else 4
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, prev = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = prev[i]
            c = prev[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prev = line
    return width, height, channels, rows


def write_png(path, width, height, rows):
    raw = b"".join(b"\x00" + bytes(r) for r in rows)

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        out.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        out.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        out.write(chunk(b"IEND", b""))


def to_linear(v):
    v /= 255.0
    return v / 12.92 if v <= 0.04045 else ((v + 0.055) / 1.055) ** 2.4


def to_srgb(v):
    v = min(1.0, max(0.0, v))
    v = v * 12.92 if v <= 0.0031308 else 1.055 * v ** (1 / 2.4) - 0.055
    return int(round(v * 255))


def main():
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    if len(args) != 2:
        sys.exit(__doc__)
    filtered_only = "--filtered-only" in sys.argv
    width, height, channels, rows = read_png(args[0])
    linear = [to_linear(v) for v in range(256)]
    # Linear values back to 8 bits through a fine table: a pixel at a time stays quick enough.
    steps = 4096
    srgb = [to_srgb(i / (steps - 1)) for i in range(steps)]
    m = MACHADO_DEUTERANOPIA
    cache = {}
    out_rows = []
    for line in rows:
        out = bytearray()
        for x in range(width):
            rgb = tuple(line[x * channels:x * channels + 3])
            seen = cache.get(rgb)
            if seen is None:
                r, g, b = (linear[v] for v in rgb)
                seen = bytes(
                    srgb[min(steps - 1, max(0, int((m[i][0] * r + m[i][1] * g + m[i][2] * b) * (steps - 1) + 0.5)))]
                    for i in range(3))
                cache[rgb] = seen
            out += seen
        original = bytearray()
        if not filtered_only:
            for x in range(width):
                original += line[x * channels:x * channels + 3]
        out_rows.append(original + out)
    write_png(args[1], width if filtered_only else 2 * width, height, out_rows)
    print(f"{args[1]}: {'deuteranopia' if filtered_only else 'original | deuteranopia'}, {width}x{height}")


if __name__ == "__main__":
    main()
