"""Screenshots for the Windows player's test: the X screen as xwd dumps it,
read into rows of RGB pixels, searched by colour and written out as PNG."""
import struct
import subprocess
import zlib


class Screen:
    def __init__(self, width, height, rgb):
        self.width, self.height, self.rgb = width, height, rgb

    def pixel(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self.rgb[i:i + 3])

    def row(self, y, left=0, right=None):
        right = self.width if right is None else right
        i = y * self.width * 3
        return [tuple(self.rgb[i + 3 * x:i + 3 * x + 3]) for x in range(left, right)]

    def row_bytes(self, y):
        return self.rgb[y * self.width * 3:(y + 1) * self.width * 3]

    def columns_of(self, y, colour, left=0, right=None):
        """Columns of row y, from left up to right, whose pixel is exactly `colour`."""
        right = self.width if right is None else right
        row, pattern, found = self.row_bytes(y), bytes(colour), []
        at = row.find(pattern, 3 * left)
        while 0 <= at < 3 * right:
            if at % 3 == 0:
                found.append(at // 3)
                at = row.find(pattern, at + 3)
            else:
                at = row.find(pattern, at + 1)
        return found

    def box_of(self, colour, area=None):
        """Bounding box (left, top, right, bottom; right and bottom exclusive) of
        the pixels of exactly `colour`, and their count."""
        left, top, right, bottom = area or (0, 0, self.width, self.height)
        box, count = None, 0
        for y in range(max(top, 0), min(bottom, self.height)):
            columns = self.columns_of(y, colour, max(left, 0), min(right, self.width))
            if not columns:
                continue
            count += len(columns)
            if box is None:
                box = [columns[0], y, columns[-1] + 1, y + 1]
            else:
                box = [min(box[0], columns[0]), box[1], max(box[2], columns[-1] + 1), y + 1]
        return (tuple(box) if box else None), count

    def save_png(self, path):
        raw = b"".join(b"\0" + bytes(self.rgb[y * self.width * 3:(y + 1) * self.width * 3])
                       for y in range(self.height))

        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

        with open(path, "wb") as f:
            f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0))
                    + chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b""))


def parse_xwd(data):
    """A ZPixmap dump of a TrueColor screen of 24 or 32 bits per pixel."""
    fields = struct.unpack(">25I", data[:100])
    header_size, version, pixmap_format = fields[0], fields[1], fields[2]
    width, height = fields[4], fields[5]
    byte_order, bits_per_pixel, bytes_per_line = fields[7], fields[11], fields[12]
    red_mask, green_mask, blue_mask = fields[14], fields[15], fields[16]
    colour_count = fields[19]
    if version != 7 or pixmap_format != 2 or bits_per_pixel not in (24, 32):
        raise ValueError("unexpected xwd dump: version %d, format %d, %d bits" % (version, pixmap_format, bits_per_pixel))
    start = header_size + 12 * colour_count
    step = bits_per_pixel // 8
    order = "<" if byte_order == 0 else ">"

    def shift_of(mask):
        return (mask & -mask).bit_length() - 1

    shifts = [shift_of(m) for m in (red_mask, green_mask, blue_mask)]
    rgb = bytearray(width * height * 3)
    for y in range(height):
        line = data[start + y * bytes_per_line:start + y * bytes_per_line + width * step]
        if step == 4:
            values = struct.unpack(order + "%dI" % width, line)
        else:
            values = [int.from_bytes(line[i:i + 3], "little" if byte_order == 0 else "big") for i in range(0, len(line), 3)]
        o = y * width * 3
        for x, v in enumerate(values):
            rgb[o + 3 * x] = (v >> shifts[0]) & 0xFF
            rgb[o + 3 * x + 1] = (v >> shifts[1]) & 0xFF
            rgb[o + 3 * x + 2] = (v >> shifts[2]) & 0xFF
    return Screen(width, height, rgb)


def capture(display, env, window="root"):
    """The whole screen, or one X window (an id as xdotool gives it) as it has drawn itself."""
    target = ["-root"] if window == "root" else ["-id", str(window)]
    data = subprocess.run(["xwd", "-silent", "-display", display] + target, env=env, check=True,
                          stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, timeout=30).stdout
    return parse_xwd(data)
