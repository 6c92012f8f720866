#!/usr/bin/python3
"""Draws the two 200 x 200 pictures of the save dialogs.

Each file holds a width byte, a height byte, then red, green, blue and alpha bytes row
by row, top row first: the form the canvas's additive blit reads. The shapes are drawn
four times larger and scaled down, so their edges are smooth. The files are committed;
the build only embeds them.

Usage: tools/make_save_pictures.py [folder]   (default: src/screens/save)
"""
import os
import sys

from PIL import Image, ImageDraw

SIZE = 200
SCALE = 4


def canvas():
    image = Image.new("RGBA", (SIZE * SCALE, SIZE * SCALE), (0, 0, 0, 0))
    return image, ImageDraw.Draw(image)


def box(x0, y0, x1, y1):
    return [x0 * SCALE, y0 * SCALE, x1 * SCALE, y1 * SCALE]


def points(*pairs):
    return [(x * SCALE, y * SCALE) for x, y in pairs]


def framed_picture(image, x0, y0, x1, y1, sky, ground):
    """A small landscape in a light frame: sky, a hill and a sun, cut to the frame."""
    inner = Image.new("RGBA", ((x1 - x0 - 6) * SCALE, (y1 - y0 - 6) * SCALE), sky)
    draw = ImageDraw.Draw(inner)
    w, h = x1 - x0 - 6, y1 - y0 - 6
    draw.ellipse(box(5, h - 15, w + 13, h + 23), fill=ground)
    draw.ellipse(box(w - 17, 4, w - 7, 14), fill=(255, 230, 90, 255))
    ImageDraw.Draw(image).rectangle(box(x0, y0, x1, y1), fill=(200, 200, 200, 255))
    image.paste(inner, (x0 * SCALE + 3 * SCALE, y0 * SCALE + 3 * SCALE))


def upload_picture():
    """A grey cloud with a green arrow pointing up out of it, above a framed picture."""
    image, draw = canvas()
    grey = (170, 170, 180, 235)
    for ellipse in ((30, 40, 100, 100), (70, 20, 150, 95), (120, 45, 180, 100), (45, 65, 165, 110)):
        draw.ellipse(box(*ellipse), fill=grey)
    green = (60, 210, 80, 255)
    draw.rectangle(box(91, 62, 109, 120), fill=green)
    draw.polygon(points((70, 66), (100, 32), (130, 66)), fill=green)
    framed_picture(image, 62, 128, 138, 182, (70, 120, 210, 255), (60, 150, 60, 255))
    return image


def local_picture():
    """A film frame holding a fiery picture, a green arrow down, and a grey disc below."""
    image, draw = canvas()
    draw.rectangle(box(50, 10, 150, 80), fill=(40, 40, 40, 255))
    for x in range(54, 146, 12):
        draw.rectangle(box(x, 13, x + 6, 18), fill=(0, 0, 0, 0))
        draw.rectangle(box(x, 72, x + 6, 77), fill=(0, 0, 0, 0))
    draw.rectangle(box(56, 22, 144, 68), fill=(170, 20, 0, 255))
    for i, colour in enumerate(((230, 70, 0, 255), (255, 150, 0, 255), (255, 225, 60, 255))):
        inset = 8 + 8 * i
        draw.polygon(points((56 + inset, 68), (100, 24 + 6 * i + 4), (144 - inset, 68)), fill=colour)
    green = (60, 210, 80, 255)
    draw.rectangle(box(91, 88, 109, 122), fill=green)
    draw.polygon(points((72, 120), (100, 150), (128, 120)), fill=green)
    draw.ellipse(box(55, 152, 145, 196), fill=(150, 150, 155, 240))
    draw.ellipse(box(88, 166, 112, 182), fill=(95, 95, 100, 240))
    return image


def write(image, path):
    small = image.resize((SIZE, SIZE), Image.LANCZOS)
    data = bytearray([SIZE, SIZE])
    for r, g, b, a in small.getdata():
        data += bytes((r, g, b, a) if a else (0, 0, 0, 0))
    with open(path, "wb") as out:
        out.write(data)


def main(argv):
    folder = argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "src", "screens", "save")
    write(upload_picture(), os.path.join(folder, "UploadPicture.rgba"))
    write(local_picture(), os.path.join(folder, "LocalSavePicture.rgba"))


if __name__ == "__main__":
    main(sys.argv)
