#!/usr/bin/env python3
"""Writes the launcher's icon (launcher/win32/resources/launcher.ico): an open book on
a rounded blue tile, drawn at 16 and 32 pixels as 32-bit images with an AND mask, and
at 48 pixels as a compressed PNG image (which the system has read since Vista) to keep
the executable small. Run it again after changing the drawing; the .ico is committed."""
import os
import struct
import sys
import zlib

SIZES = (16, 32, 48)
PNG_FROM = 48  # sizes from here on are stored as PNG
TILE = (0x2E, 0x6F, 0xC4)      # blue
TILE_EDGE = (0x1D, 0x4C, 0x8E)
PAGE = (0xFA, 0xFA, 0xF5)
LINE = (0x9A, 0xB3, 0xD6)
SPINE = (0xF2, 0xB1, 0x34)     # amber bookmark


def inside_rounded(x, y, size, radius):
    cx = min(max(x, radius), size - 1 - radius)
    cy = min(max(y, radius), size - 1 - radius)
    return (x - cx) ** 2 + (y - cy) ** 2 <= radius ** 2


def pixel(x, y, size):
    """RGBA of one pixel; coordinates from the top left."""
    s = size / 16.0
    radius = 3 * s
    if not inside_rounded(x + 0.5, y + 0.5, size, radius):
        return (0, 0, 0, 0)
    edge = not inside_rounded(x + 0.5, y + 0.5, size, radius + 0) or \
        x < s * 0.75 or y < s * 0.75 or x >= size - s * 0.75 or y >= size - s * 0.75
    colour = TILE_EDGE if edge else TILE
    # Two pages, slightly lifted at the outer corners.
    top, bottom = 4 * s, 12.5 * s
    left, right, mid = 2.5 * s, 13.5 * s, 8 * s
    lift = 0.8 * s * abs(x + 0.5 - mid) / (mid - left)
    if left <= x + 0.5 <= right and top - lift <= y + 0.5 <= bottom - lift:
        colour = PAGE
        # Text lines on each page.
        row = (y + 0.5 - (top - lift)) / s
        margin = 1.2 * s
        on_page = left + margin <= x + 0.5 <= mid - margin * 0.6 or \
            mid + margin * 0.6 <= x + 0.5 <= right - margin
        if on_page and row > 1.5 and (row % 2.0) < (0.9 if size >= 32 else 1.0):
            colour = LINE
        if abs(x + 0.5 - mid) < max(0.6 * s, 0.5):
            colour = SPINE
    return colour + (255,)


def image(size):
    rows = []
    mask_rows = []
    mask_stride = ((size + 31) // 32) * 4
    for y in range(size - 1, -1, -1):  # bottom-up
        row = bytearray()
        mask = bytearray(mask_stride)
        for x in range(size):
            r, g, b, a = pixel(x, y, size)
            row += bytes((b, g, r, a))
            if a == 0:
                mask[x // 8] |= 0x80 >> (x % 8)
        rows.append(bytes(row))
        mask_rows.append(bytes(mask))
    header = struct.pack('<IiiHHIIiiII', 40, size, size * 2, 1, 32, 0,
                         size * size * 4 + mask_stride * size, 0, 0, 0, 0)
    return header + b''.join(rows) + b''.join(mask_rows)


def png(size):
    raw = bytearray()
    for y in range(size):
        raw.append(0)  # no filter
        for x in range(size):
            raw += bytes(pixel(x, y, size))

    def chunk(kind, body):
        return struct.pack('>I', len(body)) + kind + body + struct.pack('>I', zlib.crc32(kind + body) & 0xFFFFFFFF)

    header = struct.pack('>IIBBBBB', size, size, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header) +
            chunk(b'IDAT', zlib.compress(bytes(raw), 9)) + chunk(b'IEND', b''))


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(__file__), '..', 'launcher', 'win32', 'resources', 'launcher.ico')
    images = [png(s) if s >= PNG_FROM else image(s) for s in SIZES]
    data = struct.pack('<HHH', 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, img in zip(SIZES, images):
        data += struct.pack('<BBBBHHII', size, size, 0, 0, 1, 32, len(img), offset)
        offset += len(img)
    data += b''.join(images)
    with open(out, 'wb') as f:
        f.write(data)


if __name__ == '__main__':
    main()
