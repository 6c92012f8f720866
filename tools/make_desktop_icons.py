"""Writes src/client/DesktopIcons.cpp: the three PNG icons the desktop integration
hands to the desktop (a save file at 32 and 16 pixels, the program at 48), drawn
here as a falling heap of sand under a dark sky.

Run with /usr/bin/python3 (python3-pil) from the top of the tree.
"""
import io
import math

from PIL import Image


def heap(size, framed):
    image = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    pixels = image.load()
    for y in range(size):
        for x in range(size):
            u, v = (x + 0.5) / size, (y + 0.5) / size
            if framed and (x in (0, size - 1) or y in (0, size - 1)):
                pixels[x, y] = (40, 40, 60, 255)
                continue
            crest = 0.45 + 0.35 * math.sin(math.pi * u) ** 2
            if v > 1.25 - crest:
                grain = (x * 7 + y * 13) % 5
                pixels[x, y] = (230 - grain * 6, 190 - grain * 5, 110, 255)
            elif abs(u - 0.5) < 0.06 and v < 1.25 - crest:
                pixels[x, y] = (240, 210, 130, 255 if (y % 3) else 160)
            else:
                pixels[x, y] = (20, 24, 48, 255 if framed else 230)
    return image


def png_bytes(image):
    out = io.BytesIO()
    image.save(out, format="PNG", optimize=True)
    return out.getvalue()


def array(name, data):
    rows = [", ".join("0x%02x" % b for b in data[i : i + 16]) for i in range(0, len(data), 16)]
    return "const unsigned char %s[%d] = {\n\t%s,\n};\n" % (name, len(data), ",\n\t".join(rows))


def main():
    icons = [
        ("SaveIcon32", heap(32, True)),
        ("SaveIcon16", heap(16, True)),
        ("ProgramIcon48", heap(48, False)),
    ]
    text = [
        "// Made by tools/make_desktop_icons.py; edit that, not this.\n",
        '#include "client/DesktopIcons.h"\n\n',
        "namespace DesktopIcons\n{\n",
    ]
    for name, image in icons:
        text.append(array(name, png_bytes(image)))
    text.append("}\n")
    with open("src/client/DesktopIcons.cpp", "w") as out:
        out.write("".join(text))
    header = ["#pragma once\n// The PNG icons of the desktop integration, written out unchanged.\n",
              "namespace DesktopIcons\n{\n"]
    for name, image in icons:
        header.append("extern const unsigned char %s[%d];\n" % (name, len(png_bytes(image))))
    header.append("}\n")
    with open("src/client/DesktopIcons.h", "w") as out:
        out.write("".join(header))


if __name__ == "__main__":
    main()
