"""Packs named frame surfaces into one sheet picture and writes its property-list description
(texture-packer format 2). Frames keep their full size (no trimming) so offsets stay zero.
"""
import os

import canvas

PADDING = 2


def _next_pow2(n):
    p = 64
    while p < n:
        p *= 2
    return p


def _shelf_pack(sizes, width):
    """Places (name, w, h) on shelves, tallest first; returns positions and the height used."""
    order = sorted(sizes, key=lambda s: (-s[2], -s[1], s[0]))
    x = y = shelf = PADDING
    shelf = 0
    places = {}
    for name, w, h in order:
        if x + w + PADDING > width:
            x = PADDING
            y += shelf + PADDING
            shelf = 0
        places[name] = (x, y)
        x += w + PADDING
        shelf = max(shelf, h)
    return places, y + shelf + PADDING


def pack(frames):
    """frames: dict name -> cairo surface. Returns (sheet surface, {name: (x, y, w, h)})."""
    sizes = [(n, f.get_width(), f.get_height()) for n, f in frames.items()]
    widest = max(w for _, w, _ in sizes) + 2 * PADDING
    area = sum((w + PADDING) * (h + PADDING) for _, w, h in sizes)
    width = _next_pow2(max(widest, int(area ** 0.5)))
    places, used = _shelf_pack(sizes, width)
    height = _next_pow2(used)
    sheet, ctx = canvas.surface(width, height)
    rects = {}
    for name, w, h in sizes:
        x, y = places[name]
        ctx.set_source_surface(frames[name], x, y)
        ctx.paint()
        rects[name] = (x, y, w, h)
    return sheet, rects


def plist_text(rects, texture_name, size):
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" '
             '"http://www.apple.com/DTDs/PropertyList-1.0.dtd">',
             '<plist version="1.0">', '<dict>', '    <key>frames</key>', '    <dict>']
    for name in sorted(rects):
        x, y, w, h = rects[name]
        lines += [f'        <key>{name}</key>', '        <dict>',
                  '            <key>frame</key>',
                  f'            <string>{{{{{x},{y}}},{{{w},{h}}}}}</string>',
                  '            <key>offset</key>', '            <string>{0,0}</string>',
                  '            <key>rotated</key>', '            <false/>',
                  '            <key>sourceColorRect</key>',
                  f'            <string>{{{{0,0}},{{{w},{h}}}}}</string>',
                  '            <key>sourceSize</key>', f'            <string>{{{w},{h}}}</string>',
                  '        </dict>']
    lines += ['    </dict>', '    <key>metadata</key>', '    <dict>',
              '        <key>format</key>', '        <integer>2</integer>',
              '        <key>textureFileName</key>', f'        <string>{texture_name}</string>',
              '        <key>size</key>', f'        <string>{{{size[0]},{size[1]}}}</string>',
              '    </dict>', '</dict>', '</plist>', '']
    return "\n".join(lines)


def write_sheet(root, plist_name, frames):
    """Writes `plist_name` and the picture beside it with the same stem."""
    sheet, rects = pack(frames)
    png_name = os.path.splitext(plist_name)[0] + ".png"
    canvas.save_png(sheet, root, png_name)
    write_text(root, plist_name,
               plist_text(rects, os.path.basename(png_name), (sheet.get_width(),
                                                              sheet.get_height())))
    return rects


def write_text(root, name, text):
    path = os.path.join(root, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)
