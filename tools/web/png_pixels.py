"""The RGBA pixels of an 8-bit-or-less, non-interlaced PNG, to check that a recompressed picture
shows exactly what the original does."""

import struct
import zlib

CHANNELS = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}


def _chunks(data):
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG")
    at = 8
    while at + 8 <= len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        yield kind, data[at + 8:at + 8 + length]
        at += 12 + length


def _unfilter(raw, height, stride, step):
    rows = []
    previous = bytearray(stride)
    at = 0
    for _ in range(height):
        kind = raw[at]
        line = bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        if kind == 1:
            for i in range(step, stride):
                line[i] = (line[i] + line[i - step]) & 0xFF
        elif kind == 2:
            for i in range(stride):
                line[i] = (line[i] + previous[i]) & 0xFF
        elif kind == 3:
            for i in range(stride):
                left = line[i - step] if i >= step else 0
                line[i] = (line[i] + ((left + previous[i]) >> 1)) & 0xFF
        elif kind == 4:
            for i in range(stride):
                a = line[i - step] if i >= step else 0
                b = previous[i]
                c = previous[i - step] if i >= step else 0
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 0xFF
        elif kind != 0:
            raise ValueError("bad filter")
        rows.append(line)
        previous = line
    return rows


def _samples(line, width, depth, channels):
    if depth == 8:
        return line[:width * channels]
    per_byte = 8 // depth
    mask = (1 << depth) - 1
    return bytes((line[i // per_byte] >> (8 - depth * (i % per_byte + 1))) & mask for i in range(width * channels))


def rgba(data):
    """(width, height, RGBA bytes) of the PNG bytes."""
    header, palette, transparency, compressed = None, b"", b"", []
    for kind, body in _chunks(data):
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"PLTE":
            palette = body
        elif kind == b"tRNS":
            transparency = body
        elif kind == b"IDAT":
            compressed.append(body)
    width, height, depth, colour, _, _, interlace = header
    if depth > 8 or interlace or colour not in CHANNELS:
        raise ValueError("unsupported PNG")
    channels = CHANNELS[colour]
    stride = (width * channels * depth + 7) // 8
    rows = _unfilter(zlib.decompress(b"".join(compressed)), height, stride, max(1, channels * depth // 8))
    scale = 255 // ((1 << depth) - 1)
    out = bytearray()
    for line in rows:
        values = _samples(line, width, depth, channels)
        for x in range(width):
            if colour == 3:
                index = values[x]
                alpha = transparency[index] if index < len(transparency) else 255
                out += palette[index * 3:index * 3 + 3] + bytes([alpha])
            elif colour in (0, 4):
                grey = values[x * channels] * scale
                opaque = colour == 4 or not transparency or values[x] != struct.unpack(">H", transparency[:2])[0]
                alpha = values[x * 2 + 1] if colour == 4 else (255 if opaque else 0)
                out += bytes([grey, grey, grey, alpha])
            elif colour == 2:
                pixel = values[x * 3:x * 3 + 3]
                key = transparency and bytes(pixel) == bytes(v & 0xFF for v in struct.unpack(">HHH", transparency))
                out += bytes(pixel) + bytes([0 if key else 255])
            else:
                out += values[x * 4:x * 4 + 4]
    return width, height, bytes(out)
