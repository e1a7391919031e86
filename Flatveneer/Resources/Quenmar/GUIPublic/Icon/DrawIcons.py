#!/usr/bin/env python3
"""Draws the skin's 16x16 status and resource icons (our own shapes) into
Images/GuiPublic/Icon/ beside this script. Run it again after a change."""
import math
import os
import struct
import zlib

SIZE = 16
SS = 4  # samples per pixel and axis

GREEN = (46, 160, 67)
YELLOW = (230, 170, 20)
RED = (217, 80, 70)
GREY = (120, 120, 120)
DARK = (70, 70, 70)
BLUE = (40, 110, 200)
WHITE = (255, 255, 255)


def rect(x0, y0, x1, y1):
    return lambda x, y: x0 <= x <= x1 and y0 <= y <= y1


def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ring(cx, cy, r0, r1, a0=None, a1=None):
    def inside(x, y):
        d = math.hypot(x - cx, y - cy)
        if not r0 <= d <= r1:
            return False
        if a0 is None:
            return True
        a = math.degrees(math.atan2(cy - y, x - cx)) % 360
        return a0 <= a <= a1 if a0 <= a1 else a >= a0 or a <= a1
    return inside


def segment(x0, y0, x1, y1, w):
    def inside(x, y):
        dx, dy = x1 - x0, y1 - y0
        t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy)))
        return math.hypot(x - (x0 + t * dx), y - (y0 + t * dy)) <= w / 2
    return inside


def polygon(points):
    def inside(x, y):
        hit = False
        j = len(points) - 1
        for i, (xi, yi) in enumerate(points):
            xj, yj = points[j]
            if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                hit = not hit
            j = i
        return hit
    return inside


def draw(layers):
    """layers: list of (shape, colour); later layers paint over earlier ones."""
    rows = []
    for py in range(SIZE):
        row = bytearray([0])
        for px in range(SIZE):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SS):
                for sx in range(SS):
                    x = px + (sx + 0.5) / SS
                    y = py + (sy + 0.5) / SS
                    colour = None
                    for shape, c in layers:
                        if shape(x, y):
                            colour = c
                    if colour is not None:
                        acc[0] += colour[0]
                        acc[1] += colour[1]
                        acc[2] += colour[2]
                        acc[3] += 1
            n = acc[3]
            if n:
                row += bytes([int(acc[0] / n), int(acc[1] / n), int(acc[2] / n), int(255 * n / (SS * SS))])
            else:
                row += bytes(4)
        rows.append(bytes(row))
    return rows


def png(rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(b"".join(rows), 9))
            + chunk(b"IEND", b""))


def monitor(colour):
    return [(rect(1.5, 2.5, 14.5, 11), colour), (rect(3, 4, 13, 9.5), WHITE), (rect(7, 11, 9, 13), colour),
            (rect(4.5, 13, 11.5, 14.5), colour)]


def cross(colour):
    return [(segment(8.5, 8.5, 15, 15, 2.2), colour), (segment(15, 8.5, 8.5, 15, 2.2), colour)]


def bars(colour):
    return [(rect(1.5, 11, 4, 14.5), colour), (rect(5.5, 8, 8, 14.5), colour), (rect(9.5, 5, 12, 14.5), colour),
            (rect(13, 1.5, 15.5, 14.5), colour)]


def record(colour):
    return [(ring(8, 8, 5.8, 7.2), colour), (circle(8, 8, 4), colour)]


def chip(colour):
    layers = [(rect(3.5, 3.5, 12.5, 12.5), colour), (rect(6, 6, 10, 10), WHITE)]
    for p in (5, 8, 11):
        layers += [(rect(p - 0.6, 1, p + 0.6, 3.5), colour), (rect(p - 0.6, 12.5, p + 0.6, 15), colour),
                   (rect(1, p - 0.6, 3.5, p + 0.6), colour), (rect(12.5, p - 0.6, 15, p + 0.6), colour)]
    return layers


def memory(colour):
    layers = [(rect(1, 4.5, 15, 11), colour)]
    for x in (3, 6, 9, 12):
        layers.append((rect(x, 6.5, x + 1.5, 9), WHITE))
    for x in (2.5, 5, 7.5, 10, 12.5):
        layers.append((rect(x, 11, x + 1, 13), colour))
    return layers


def disk(colour):
    return [(rect(1.5, 4, 14.5, 12), colour), (rect(3, 9, 9, 10.3), WHITE), (circle(12, 9.6, 1.1), GREEN
            if colour != RED else WHITE)]


ICONS = {
    "NetworkNormal": monitor(GREEN),
    "NetworkOffline": monitor(GREY) + cross(RED),
    "SignalNormal": bars(GREEN),
    "SignalAbnormalRed": bars(RED),
    "RecordInformation": record(DARK),
    "RecordInformationRed": record(RED),
    "CPUGreen": chip(GREEN),
    "CPUYellow": chip(YELLOW),
    "CPURed": chip(RED),
    "RAMGreen": memory(GREEN),
    "RAMYellow": memory(YELLOW),
    "RAMRed": memory(RED),
    "Refresh": [(ring(8, 8, 4.6, 6.4, 60, 350), BLUE), (polygon([(10.5, 1.0), (15.0, 4.2), (10.0, 6.8)]), BLUE)],
    "HardDiskInformation": disk(DARK),
    "HardDiskInformationRed": disk(RED),
    "Site": [(polygon([(1, 8), (8, 1.5), (15, 8)]), BLUE), (rect(3, 8, 13, 14.5), BLUE), (rect(6.5, 10, 9.5, 14.5),
                                                                                         WHITE)],
    "Area": [(rect(1, 3, 7, 5), YELLOW), (rect(1, 4.5, 15, 13.5), YELLOW), (rect(2.5, 6.5, 13.5, 12), (245, 205, 90))],
    "Camera": [(rect(1, 5, 11, 12), DARK), (polygon([(11, 8.5), (15, 5.5), (15, 11.5)]), DARK), (circle(5, 8.5, 2),
                                                                                             WHITE)],
    "Device": [(rect(1, 4, 15, 12), DARK)] + [(rect(x, 9, x + 1.5, 10.5), GREEN) for x in (3, 6, 9, 12)],
    "Server": [(rect(2, 1.5, 14, 5), DARK), (rect(2, 6.5, 14, 10), DARK), (rect(2, 11.5, 14, 15), DARK),
               (circle(11.5, 3.3, 0.9), GREEN), (circle(11.5, 8.3, 0.9), GREEN), (circle(11.5, 13.3, 0.9), GREEN)],
    "AlarmInput": [(polygon([(8, 1.5), (15, 14), (1, 14)]), RED), (rect(7.2, 5.5, 8.8, 10), WHITE),
                   (rect(7.2, 11.2, 8.8, 12.6), WHITE)],
}

if __name__ == "__main__":
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "Images", "GuiPublic", "Icon")
    os.makedirs(out, exist_ok=True)
    for name, layers in ICONS.items():
        with open(os.path.join(out, name + ".png"), "wb") as f:
            f.write(png(draw(layers)))
