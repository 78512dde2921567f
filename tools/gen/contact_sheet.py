"""Overview pages of every resource: pictures, sheet frames, armature poses, a grey-scale
check of the bubbles, a mock-up of the level screen, and (when the preview tool is built)
every layout. Each tile is labelled with its file or frame name.
"""
import glob
import math
import os
import re
import json
import subprocess
import sys
import tempfile

import cairo

PAGE_W, PAGE_H = 1400, 1800
CELL, LABEL = 170, 28
MARGIN = 20


def load_picture(path, tmp):
    if path.endswith(".png"):
        return cairo.ImageSurface.create_from_png(path)
    out = os.path.join(tmp, re.sub(r"[^A-Za-z0-9]", "_", path) + ".png")
    subprocess.run(["convert", path, out], check=True)
    return cairo.ImageSurface.create_from_png(out)


def read_sheet(plist_path):
    """The frame rects of a format-2 sheet: {name: (x, y, w, h)} and its texture path."""
    text = open(plist_path, encoding="utf-8").read()
    frames = {}
    for name, x, y, w, h in re.findall(
            r"<key>([^<]+)</key>\s*<dict>\s*<key>frame</key>\s*"
            r"<string>\{\{(\d+),(\d+)\},\{(\d+),(\d+)\}\}</string>", text):
        frames[name] = tuple(int(v) for v in (x, y, w, h))
    texture = re.search(r"<key>textureFileName</key>\s*<string>([^<]+)</string>", text)
    return frames, os.path.join(os.path.dirname(plist_path), texture.group(1)) if texture else None


def crop(sheet, rect):
    x, y, w, h = rect
    s = cairo.ImageSurface(cairo.FORMAT_ARGB32, w, h)
    ctx = cairo.Context(s)
    ctx.set_source_surface(sheet, -x, -y)
    ctx.paint()
    return s


def checker(ctx, x, y, w, h, size=10):
    ctx.save()
    ctx.rectangle(x, y, w, h)
    ctx.clip()
    for j in range(int(h // size) + 1):
        for i in range(int(w // size) + 1):
            shade = 0.86 if (i + j) % 2 else 0.78
            ctx.set_source_rgb(shade, shade, shade + 0.04)
            ctx.rectangle(x + i * size, y + j * size, size, size)
            ctx.fill()
    ctx.restore()


def label(ctx, text, x, y, w):
    ctx.select_font_face("DejaVu Sans", cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_NORMAL)
    size = 12
    ctx.set_font_size(size)
    while ctx.text_extents(text).width > w - 4 and size > 7:
        size -= 0.5
        ctx.set_font_size(size)
    e = ctx.text_extents(text)
    ctx.set_source_rgb(0.1, 0.1, 0.15)
    ctx.move_to(x + (w - e.width) / 2 - e.x_bearing, y + 16)
    ctx.show_text(text)


def tiles_pages(title, items, out_prefix, cell=CELL):
    """items: list of (label, surface). Writes as many pages as needed; returns their paths."""
    cols = (PAGE_W - 2 * MARGIN) // cell
    rows = (PAGE_H - 2 * MARGIN - 40) // (cell + LABEL)
    per_page = cols * rows
    paths = []
    for page in range(max(1, math.ceil(len(items) / per_page))):
        s = cairo.ImageSurface(cairo.FORMAT_ARGB32, PAGE_W, PAGE_H)
        ctx = cairo.Context(s)
        ctx.set_source_rgb(1, 1, 1)
        ctx.paint()
        ctx.select_font_face("DejaVu Sans", cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
        ctx.set_font_size(22)
        ctx.set_source_rgb(0.1, 0.1, 0.2)
        ctx.move_to(MARGIN, MARGIN + 20)
        ctx.show_text(f"{title} ({page + 1})")
        for k, (name, pic) in enumerate(items[page * per_page:(page + 1) * per_page]):
            cx = MARGIN + (k % cols) * cell
            cy = MARGIN + 40 + (k // cols) * (cell + LABEL)
            checker(ctx, cx + 4, cy + 4, cell - 8, cell - 8)
            w, h = pic.get_width(), pic.get_height()
            scale = min(1.0, (cell - 12) / max(w, h))
            ctx.save()
            ctx.translate(cx + cell / 2 - w * scale / 2, cy + cell / 2 - h * scale / 2)
            ctx.scale(scale, scale)
            ctx.set_source_surface(pic, 0, 0)
            ctx.paint()
            ctx.restore()
            label(ctx, f"{name} {w}x{h}", cx, cy + cell - 6, cell)
        path = f"{out_prefix}-{page + 1}.png"
        s.write_to_png(path)
        paths.append(path)
    return paths


def sheet_textures(res):
    return {os.path.normpath(t) for p in glob.glob(os.path.join(res, "**/*.plist"), recursive=True)
            for t in [read_sheet(p)[1]] if t}


def picture_items(res, tmp):
    textures = sheet_textures(res)
    items = []
    for path in sorted(glob.glob(os.path.join(res, "**/*.png"), recursive=True) +
                       glob.glob(os.path.join(res, "**/*.jpg"), recursive=True)):
        if os.path.normpath(path) in textures:
            continue
        items.append((os.path.relpath(path, res), load_picture(path, tmp)))
    return items


def frame_items(res):
    items = []
    for plist in sorted(glob.glob(os.path.join(res, "**/*.plist"), recursive=True)):
        frames, texture = read_sheet(plist)
        if not frames or not texture:
            continue
        sheet = cairo.ImageSurface.create_from_png(texture)
        for name in sorted(frames):
            items.append((name, crop(sheet, frames[name])))
    return items


# --- armature poses ----------------------------------------------------------------------

POSE_FIELDS = ("x", "y", "rotation", "scaleX", "scaleY", "opacity")
POSE_DEFAULT = dict(x=0, y=0, rotation=0, scaleX=1, scaleY=1, opacity=255)


def pose_at(layer, track, frame):
    rest = {f: layer.get(f, POSE_DEFAULT[f]) for f in POSE_FIELDS}
    if not track:
        return rest, layer["frame"]
    keys, current, picture = [], dict(rest), layer["frame"]
    for k in sorted(track, key=lambda k: k["frame"]):
        current = {f: k.get(f, current[f]) for f in POSE_FIELDS}
        picture = k.get("picture", picture)
        keys.append((k["frame"], current, picture))
    if frame <= keys[0][0]:
        return keys[0][1], layer["frame"] if frame < keys[0][0] else keys[0][2]
    for (f0, p0, pic0), (f1, p1, _) in zip(keys, keys[1:]):
        if f0 <= frame < f1:
            t = (frame - f0) / (f1 - f0)
            return {f: p0[f] + (p1[f] - p0[f]) * t for f in POSE_FIELDS}, pic0
    return keys[-1][1], keys[-1][2]


def draw_armature(ctx, armature, frames, movement, frame):
    tracks = {}
    if movement is not None:
        tracks = {t["layer"]: t["keys"] for t in movement["tracks"]}
    for layer in armature["layers"]:
        pose, picture = pose_at(layer, tracks.get(layer["name"]), frame)
        pic = frames.get(picture)
        if pic is None or pose["opacity"] <= 0 or abs(pose["scaleX"] * pose["scaleY"]) < 1e-3:
            continue
        ctx.save()
        ctx.translate(pose["x"], -pose["y"])
        ctx.rotate(math.radians(pose["rotation"]))
        ctx.scale(pose["scaleX"], pose["scaleY"])
        ctx.set_source_surface(pic, -pic.get_width() / 2, -pic.get_height() / 2)
        ctx.paint_with_alpha(pose["opacity"] / 255)
        ctx.restore()


def armature_items(res, frames):
    items = []
    for path in sorted(glob.glob(os.path.join(res, "animation/**/*.ExportJson"), recursive=True)):
        for armature in json.load(open(path))["armatures"]:
            movement = armature["movements"][0]
            duration = movement["duration"]
            for step in range(6):
                f = round(duration * step / 5)
                s = cairo.ImageSurface(cairo.FORMAT_ARGB32, 320, 320)
                ctx = cairo.Context(s)
                ctx.translate(160, 160)
                scale = 0.5 if armature["name"] in ("hengpaixiaochu", "dorvanteel",
                                                      "guangqiashengli", "hechengchenggong") else 1
                ctx.scale(scale, scale)
                draw_armature(ctx, armature, frames, movement, f)
                items.append((f"{armature['name']} {movement['name']} f{f}/{duration}", s))
            s = cairo.ImageSurface(cairo.FORMAT_ARGB32, 320, 320)
            ctx = cairo.Context(s)
            ctx.translate(160, 160)
            ctx.scale(0.5, 0.5)
            draw_armature(ctx, armature, frames, None, 0)
            items.append((f"{armature['name']} rest", s))
    return items


# --- grey scale and level mock-up --------------------------------------------------------

def grey_page(frames, out):
    names = [f"bubble{i}.png" for i in list(range(1, 12)) + [100, 101, 102, 103]]
    s = cairo.ImageSurface(cairo.FORMAT_ARGB32, 1240, 420)
    ctx = cairo.Context(s)
    ctx.set_source_rgb(1, 1, 1)
    ctx.paint()
    for row, grey in enumerate((False, True)):
        for i, name in enumerate(names):
            pic = frames[name]
            x, y = 20 + (i % 15) * 80, 30 + row * 190
            ctx.save()
            ctx.translate(x, y)
            ctx.scale(1.2, 1.2)
            ctx.set_source_surface(pic, 0, 0)
            ctx.paint()
            ctx.restore()
            label(ctx, name.replace(".png", ""), x - 6, y + 76, 84)
    # grey scale of the lower row through luminance
    data = s.get_data()
    stride = s.get_stride()
    s.flush()
    for y in range(200, 420):
        for x in range(1240):
            o = y * stride + x * 4
            b, g, r = data[o], data[o + 1], data[o + 2]
            v = int(0.299 * r + 0.587 * g + 0.114 * b)
            data[o] = data[o + 1] = data[o + 2] = v
    s.mark_dirty()
    s.write_to_png(out)
    return [out]


def level_mock(res, frames, tmp, out):
    """The level screen put together at its positions, with a sample board."""
    def pic(name):
        return load_picture(os.path.join(res, name), tmp)

    s = cairo.ImageSurface(cairo.FORMAT_ARGB32, 640, 1136)
    ctx = cairo.Context(s)

    def put(surface, x, y, scale=1.0, anchor=(0.5, 0.5), flip=False):
        ctx.save()
        ctx.translate(x, 1136 - y)
        ctx.scale(-scale if flip else scale, scale)
        w, h = surface.get_width(), surface.get_height()
        ctx.set_source_surface(surface, -w * anchor[0], -h * (1 - anchor[1]))
        ctx.paint()
        ctx.restore()

    def put_digits(text, picture, w, h, x, y, scale=1.0):
        """A digit label: cells from "0" up, centred on (x, y); other characters stay blank.
        Glyphs advance as the picture's advances file says, else a whole cell each."""
        glyphs = pic(picture)
        count = glyphs.get_width() // w
        advances_file = os.path.join(res, os.path.splitext(picture)[0] + ".json")
        advances = json.load(open(advances_file))["advances"] if os.path.exists(advances_file) else {}
        steps = [advances.get(ch, w) * scale for ch in text]
        pen = x - sum(steps) / 2
        for ch, step in zip(text, steps):
            index = ord(ch) - ord("0")
            if 0 <= index < count:
                put(crop(glyphs, (index * w, 0, w, h)), pen + step / 2, y, scale)
            pen += step

    put(pic("GameScene/backGround.jpg"), 320, 0, anchor=(0.5, 0))
    put(pic("GameScene/yxjm-hhhhhh.png"), 205, 176)
    basins = [("pl", 66, 58, 0.88), ("pz", 202, 67, 0.88), ("ph", 320, 72, 0.7),
              ("pz", 438, 67, 0.88), ("pl", 574, 58, 0.88)]
    for kind, x, y, sc in basins:
        put(pic(f"GameScene/yxjm-{kind}2.png"), x, y, sc)
    put(pic("GameScene/znzn2.png"), 320, 215, 0.88)
    row_h = 30 * math.sqrt(3)
    colours = [1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10]
    top = 0
    for r in range(8, 15):
        for c in range(10 if r % 2 == 0 else 9):
            if (r * 7 + c * 3) % 11 == 0:
                continue
            t = colours[(r * 3 + c) % len(colours)]
            x = 60 * c + (50 if r % 2 == 0 else 80)
            y = 127 + 30 + r * row_h
            top = max(top, y)
            put(frames[f"bubble{t}.png"], x, y)
    put(frames["bubble11.png"], 440, 127 + 30 + 8 * row_h)
    bar = pic("GameScene/baffle.png")
    bar_y = top + 20
    put(bar, 320, bar_y, 0.88, anchor=(0.5, 0))
    link = pic("GameScene/obstacle.png")
    for n in range(20):
        ly = bar_y + (103 + 0.88 * 73 * n) * 0.88
        put(link, 55 * 0.88, ly, 0.88 * 0.88, anchor=(0, 0))
        put(link, 649 * 0.88, ly, 0.88 * 0.88, anchor=(0, 0), flip=True)
    for k in range(8):
        put(frames["pointLine.png"], 320 + k * 14, 210 + k * 50)
    put(frames["bubble3.png"], 320, 155)
    put(frames["bubble5.png"], 130, 200)
    for kind, x, y, sc in basins:
        put(pic(f"GameScene/yxjm-{kind}1.png"), x, y, sc)
    put(pic("GameScene/yxjm-xia-dikuang.png"), 320, 47, 0.88)
    for i, x in enumerate((125, 252, 379, 506)):
        put(pic("GameScene/yxjm-xia-djc.png"), x, 59, 0.88)
        put(frames[f"bubble{100 + i}.png"], x, 59)
        put_digits(str(i + 1), "Font/rw-zzzzz-3.png", 20, 26, x + 33, 25)
    put_digits("25", "Font/xs-zzzzzzz.png", 39, 51, 396, 179, 0.88)
    rail = pic("GameScene/wzqqqqqq.png")
    put(rail, 0, 270, anchor=(0, 0.5))
    put(rail, 0, 798, anchor=(0, 0.5))
    put(rail, 640, 798, anchor=(0, 0.5), flip=True)
    put(rail, 640, 270, anchor=(0, 0.5), flip=True)
    put(pic("GameScene/yxjm-shang-dikuang.png"), 319, 1067, 0.89)
    bar_fill = pic("GameScene/yxjm-shang-jdt.png")
    put(crop(bar_fill, (0, 0, int(bar_fill.get_width() * 0.6), bar_fill.get_height())), 202, 1085,
        0.88, anchor=(0, 0.5))
    for p, lit in ((33, True), (66, False), (100, False)):
        put(pic("GameScene/yxjm-shang-xxc.png"), p * 3.2 + 200, 1085)
        if lit:
            put(pic("GameScene/yxjm-shang-xx.png"), p * 3.2 + 200, 1085, 0.88)
    put_digits("score:12500", "Font/yxjm-zzzzzzz.png", 30, 43, 99, 1085, 0.7)
    put(pic("Image/LoginUI/szanniu.png"), 597, 1086, 0.6)
    put(pic("GameScene/ljljlj-zzzzzz1.png"), 320 - 40 * 0.88, 490, 0.88)
    put(pic("Image/Lobby/tb-zzlb.png"), 516, 188)
    s.write_to_png(out)
    return [out]


def preview_tool(res):
    """The most recently built layout_preview, or None."""
    tools = sorted(glob.glob(os.path.join(os.path.dirname(res), "build-*/layout_preview")),
                   key=os.path.getmtime, reverse=True)
    return tools[0] if tools else None


def layout_pages(res, out_dir, tmp):
    tool = preview_tool(res)
    if not tool:
        print("layout_preview is not built: layouts left out")
        return []
    items = []
    for layout in sorted(glob.glob(os.path.join(res, "*.csb"))):
        png = os.path.join(tmp, os.path.basename(layout) + ".png")
        result = subprocess.run([tool, res, os.path.basename(layout), png],
                                capture_output=True, text=True)
        if result.returncode != 0 or not os.path.exists(png):
            print(f"{os.path.basename(layout)}: preview failed: {result.stderr.strip()}")
            continue
        items.append((os.path.basename(layout), cairo.ImageSurface.create_from_png(png)))
    return tiles_pages("layouts", items, os.path.join(out_dir, "layouts"), cell=340)


# --- the lobby: screens as they stack at run time ------------------------------------------

LOBBY_SCREENS = [  # page name, layouts drawn over one another
    ("lobby-title-sign-in", ["StartNode.csb", "SignInNode.csb"]),
    ("lobby-menu", ["MenuNode.csb"]),
    ("lobby-menu-notice", ["MenuNode.csb", "OpenNewModeTimeState.csb"]),
    ("lobby-levels", ["NormalStateRoundNode.csb", "StateTopInforNoe.csb"]),
    ("lobby-select-item", ["NormalStateRoundNode.csb", "StateTopInforNoe.csb",
                           "NormalStateSelectItemNode.csb"]),
    ("lobby-add-life", ["NormalStateRoundNode.csb", "StateTopInforNoe.csb",
                        "ConfirmBuyPowerNode.csb"]),
    ("lobby-shop-diamonds", ["ShopNode.csb", "ShopDiamondsNode.csb"]),
    ("lobby-shop-goods", ["ShopNode.csb", "ShopGoodsNode.csb"]),
    ("lobby-shop-gold", ["ShopNode.csb", "ShopGoldNode.csb"]),
    ("lobby-chest-squad", ["MenuNode.csb", "PropNode.csb", "PropEndanUpNode.csb"]),
    ("lobby-chest-cornucopia", ["MenuNode.csb", "PropNode.csb", "PropCornucopiaUpNode.csb"]),
]


def level_map_page(res, out, tmp):
    """The whole scroll list of levels, its map pictures stacked, the buttons on it."""
    tree = json.load(open(os.path.join(res, "NormalStateRoundNode.csb")))["root"]
    scroll = next(c for c in tree["children"] if c.get("tag") == 28)
    width, height = scroll["inner"]
    s = cairo.ImageSurface(cairo.FORMAT_ARGB32, width, height)
    ctx = cairo.Context(s)
    for child in scroll["children"]:
        picture = child.get("picture") or child.get("normal")
        if not picture:
            continue
        pic = load_picture(os.path.join(res, picture), tmp)
        x, y = child["pos"]
        ctx.set_source_surface(pic, x - pic.get_width() / 2, height - y - pic.get_height() / 2)
        ctx.paint()
    small = cairo.ImageSurface(cairo.FORMAT_ARGB32, width // 2, height // 2)
    sctx = cairo.Context(small)
    sctx.scale(0.5, 0.5)
    sctx.set_source_surface(s, 0, 0)
    sctx.paint()
    small.write_to_png(out)
    return [out]


def lobby_pages(res, out_dir, tmp):
    tool = preview_tool(res)
    pages = level_map_page(res, os.path.join(out_dir, "lobby-level-map.png"), tmp)
    if not tool:
        return pages
    for name, stack in LOBBY_SCREENS:
        roots = [json.load(open(os.path.join(res, layout)))["root"] for layout in stack]
        draft = os.path.join(tmp, name + ".csb")
        with open(draft, "w") as f:
            json.dump({"version": 1, "root": {"type": "Node", "name": name, "size": [640, 1136],
                                              "children": roots}}, f)
        out = os.path.join(out_dir, name + ".png")
        subprocess.run([tool, res, draft, out], capture_output=True, check=True)
        pages.append(out)
    return pages


def main(argv):
    if len(argv) != 3:
        print(f"usage: {argv[0]} RES_DIR OUT_DIR", file=sys.stderr)
        return 2
    res, out_dir = os.path.abspath(argv[1]), argv[2]
    os.makedirs(out_dir, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        sheet_frames = frame_items(res)
        frames = dict(sheet_frames)
        pages = tiles_pages("pictures", picture_items(res, tmp), os.path.join(out_dir, "pictures"))
        pages += tiles_pages("sheet frames", sheet_frames, os.path.join(out_dir, "frames"))
        pages += tiles_pages("armatures: movement 0 and rest", armature_items(res, frames),
                             os.path.join(out_dir, "armatures"))
        pages += grey_page(frames, os.path.join(out_dir, "bubbles-grey.png"))
        pages += level_mock(res, frames, tmp, os.path.join(out_dir, "level.png"))
        pages += layout_pages(res, out_dir, tmp)
        pages += lobby_pages(res, out_dir, tmp)
    for page in pages:
        print(page)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
