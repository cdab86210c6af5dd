#!/usr/bin/env python3
"""Writes window/icon/DorvPlovex.ico, the program's icon group, from window/icon/DorvPlovex.svg.

Also writes DorvPlovex-16.png to DorvPlovex-64.png beside the .ico: the icon built into the
executable as a Qt resource where executables carry no icon of their own.

Usage: /usr/bin/python3 tools/make_icon.py [SVG [ICO]]
       (defaults: window/icon/DorvPlovex.svg and window/icon/DorvPlovex.ico next to this script's
       parent folder)

Needs rsvg-convert (Debian: librsvg2-bin) and Pillow (Debian: python3-pil). Regenerate the icon
after changing the picture and commit both files; the build only reads the .ico.

The group holds 13 images, in this order:
  - 256x256, 32-bit colour with alpha, stored as PNG;
  - then for 128, 64, 48, 32, 24 and 16 px: a 32-bit BGRA bitmap, then an 8-bit bitmap with a
    256-colour palette. Both bitmaps carry the 1-bit AND mask (set where the pixel is more than
    half transparent).
Each size is rendered from the picture itself rather than scaled down from a larger image. The
palette of an 8-bit image keeps entry 0 black for the masked pixels and holds the image's own
colours, picked by median cut without dithering. The same inputs and tools give the same bytes.
"""
import io
import pathlib
import struct
import subprocess
import sys

from PIL import Image

BITMAP_SIZES = (128, 64, 48, 32, 24, 16)
# The icon that the other systems' executables carry as a Qt resource: the sizes that window
# managers and task bars show, as PNG files, which the toolkit reads without a plugin.
RESOURCE_SIZES = (16, 24, 32, 48, 64)


def render(svg: pathlib.Path, size: int) -> Image.Image:
    png = subprocess.run(["rsvg-convert", "-w", str(size), "-h", str(size), str(svg)],
                         check=True, capture_output=True).stdout
    image = Image.open(io.BytesIO(png)).convert("RGBA")
    assert image.size == (size, size), f"rsvg-convert gave {image.size} for {size} px"
    return image


def png_image(image: Image.Image) -> bytes:
    out = io.BytesIO()
    image.save(out, "PNG", compress_level=9)
    return out.getvalue()


def rows_bottom_up(image: Image.Image):
    width, height = image.size
    pixels = list(image.getdata())
    for y in reversed(range(height)):
        yield pixels[y * width:(y + 1) * width]


def padded(row: bytes) -> bytes:
    return row + b"\0" * (-len(row) % 4)


def and_mask(image: Image.Image) -> bytes:
    out = bytearray()
    for row in rows_bottom_up(image):
        bits = bytearray((len(row) + 7) // 8)
        for x, (_, _, _, a) in enumerate(row):
            if a < 128:
                bits[x // 8] |= 0x80 >> (x % 8)
        out += padded(bytes(bits))
    return bytes(out)


def info_header(size: int, bit_count: int, image_bytes: int) -> bytes:
    # BITMAPINFOHEADER; an icon's height counts the colour bitmap and the AND mask.
    return struct.pack("<IiiHHIIiiII", 40, size, 2 * size, 1, bit_count, 0, image_bytes, 0, 0, 0, 0)


def dib32(image: Image.Image) -> bytes:
    colour = b"".join(bytes((b, g, r, a)) for row in rows_bottom_up(image) for r, g, b, a in row)
    mask = and_mask(image)
    return info_header(image.width, 32, len(colour) + len(mask)) + colour + mask


def dib8(image: Image.Image) -> bytes:
    pixels = list(image.getdata())
    shown = [i for i, (_, _, _, a) in enumerate(pixels) if a >= 128]
    strip = Image.new("RGB", (len(shown), 1))
    strip.putdata([pixels[i][:3] for i in shown])
    reduced = strip.quantize(colors=255, method=Image.Quantize.MEDIANCUT, dither=Image.Dither.NONE)
    colours = reduced.getpalette()[:3 * 255]
    palette = b"\0\0\0\0" + b"".join(bytes((colours[i + 2], colours[i + 1], colours[i], 0))
                                     for i in range(0, len(colours), 3))
    palette += b"\0" * (256 * 4 - len(palette))
    index = bytearray(len(pixels))  # 0: black, under the mask
    for i, q in zip(shown, reduced.getdata()):
        index[i] = q + 1
    width = image.width
    colour = b"".join(padded(bytes(index[y * width:(y + 1) * width])) for y in reversed(range(image.height)))
    mask = and_mask(image)
    return info_header(width, 8, len(colour) + len(mask)) + palette + colour + mask


def icon_group(svg: pathlib.Path) -> bytes:
    images = [(256, 32, png_image(render(svg, 256)))]
    for size in BITMAP_SIZES:
        image = render(svg, size)
        images += [(size, 32, dib32(image)), (size, 8, dib8(image))]
    head = struct.pack("<HHH", 0, 1, len(images))
    offset = len(head) + 16 * len(images)
    entries, data = b"", b""
    for size, bit_count, body in images:
        # ICONDIRENTRY: 0 stands for 256 px; the colour count is 0 from 8 bits on.
        entries += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, bit_count, len(body), offset)
        offset += len(body)
        data += body
    return head + entries + data


def main(argv):
    folder = pathlib.Path(__file__).resolve().parent.parent / "window" / "icon"
    svg = pathlib.Path(argv[1]) if len(argv) > 1 else folder / "DorvPlovex.svg"
    ico = pathlib.Path(argv[2]) if len(argv) > 2 else folder / "DorvPlovex.ico"
    ico.write_bytes(icon_group(svg))
    print(f"wrote {ico}")
    for size in RESOURCE_SIZES:
        png = ico.with_name(f"{ico.stem}-{size}.png")
        png.write_bytes(png_image(render(svg, size)))
        print(f"wrote {png}")


if __name__ == "__main__":
    main(sys.argv)
