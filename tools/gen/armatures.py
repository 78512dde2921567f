"""Armature animations: each one's frames are drawn here, packed into its own sheet(s), and its
layers and key-framed movements written as an `.ExportJson` description. Movement 0 of every
effect finishes well inside a second; the level start "go" lasts one second.
"""
import json
import math

import cairo

import atlas
import canvas
import characters
import palette
import pictures
import symbols


# --- frame pictures ----------------------------------------------------------------------

def _frame(w, h, draw):
    s, ctx = canvas.surface(w, h)
    draw(ctx, w, h)
    return s


def glow(colour, alpha=1.0):
    return lambda ctx, w, h: canvas.radial_glow(ctx, w / 2, h / 2, w / 2, colour, alpha)


def ring(colour, width_ratio=0.12):
    def draw(ctx, w, h):
        r = w / 2 * (1 - width_ratio)
        g = cairo.RadialGradient(w / 2, h / 2, r * (1 - width_ratio * 1.5), w / 2, h / 2, w / 2)
        g.add_color_stop_rgba(0, colour[0], colour[1], colour[2], 0)
        g.add_color_stop_rgba(0.5, 1, 1, 1, 0.95)
        g.add_color_stop_rgba(0.7, colour[0], colour[1], colour[2], 0.9)
        g.add_color_stop_rgba(1, colour[0], colour[1], colour[2], 0)
        ctx.arc(w / 2, h / 2, w / 2, 0, 2 * math.pi)
        ctx.set_source(g)
        ctx.fill()
    return draw


def sparkle(colour):
    def draw(ctx, w, h):
        canvas.radial_glow(ctx, w / 2, h / 2, w / 2, colour, 0.6)
        canvas.sparkle_path(ctx, w / 2, h / 2, w / 2 * 0.95, 0.2)
        canvas.rgba(ctx, palette.WHITE)
        ctx.fill()
    return draw


def star(colour, edge):
    return lambda ctx, w, h: canvas.shiny_star(ctx, w / 2, h / 2, w * 0.45, colour, edge)


def word(text, size, fill=palette.GOLD, bottom=palette.FIRE):
    return lambda ctx, w, h: canvas.outlined_text(ctx, text, w / 2, h / 2, size, fill=fill,
                                                  fill_bottom=bottom, width=size * 0.09)


def rays(colour, count=12, spread=0.5, alpha=0.55):
    def draw(ctx, w, h):
        ctx.translate(w / 2, h / 2)
        r = min(w, h) / 2
        for i in range(count):
            a = i * 2 * math.pi / count
            ctx.move_to(0, 0)
            ctx.arc(0, 0, r, a, a + spread * 2 * math.pi / count)
            ctx.close_path()
        g = cairo.RadialGradient(0, 0, 0, 0, 0, r)
        g.add_color_stop_rgba(0, colour[0], colour[1], colour[2], alpha)
        g.add_color_stop_rgba(1, colour[0], colour[1], colour[2], 0)
        ctx.set_source(g)
        ctx.fill()
    return draw


def fan_rays(colour):
    """Light rays fanning upwards from the bottom middle (the basin burst)."""
    def draw(ctx, w, h):
        for i in range(7):
            a = -math.pi / 2 + (i - 3) * 0.28
            ctx.move_to(w / 2, h)
            ctx.arc(w / 2, h, h, a - 0.09, a + 0.09)
            ctx.close_path()
        g = cairo.RadialGradient(w / 2, h, 0, w / 2, h, h)
        g.add_color_stop_rgba(0, 1, 1, 1, 1.0)
        g.add_color_stop_rgba(0.45, colour[0], colour[1], colour[2], 0.9)
        g.add_color_stop_rgba(1, colour[0], colour[1], colour[2], 0)
        ctx.set_source(g)
        ctx.fill()
    return draw


def coin(ctx, w, h):
    r = w / 2 - 1.5
    ctx.arc(w / 2, h / 2, r, 0, 2 * math.pi)
    ctx.set_source(canvas.vertical_gradient(0, h, palette.lighter(palette.GOLD, 0.5),
                                            palette.GOLD_DARK))
    ctx.fill_preserve()
    canvas.rgba(ctx, palette.darker(palette.GOLD_DARK, 0.3))
    ctx.set_line_width(1.5)
    ctx.stroke()
    canvas.star_path(ctx, w / 2, h / 2, r * 0.5, r * 0.22)
    canvas.rgba(ctx, palette.WHITE, 0.85)
    ctx.fill()


def beam(ctx, w, h):
    g = cairo.LinearGradient(0, 0, 0, h)
    c = palette.LASER
    g.add_color_stop_rgba(0, c[0], c[1], c[2], 0)
    g.add_color_stop_rgba(0.3, c[0], c[1], c[2], 0.8)
    g.add_color_stop_rgba(0.5, 1, 1, 1, 1)
    g.add_color_stop_rgba(0.7, c[0], c[1], c[2], 0.8)
    g.add_color_stop_rgba(1, c[0], c[1], c[2], 0)
    ctx.rectangle(0, 0, w, h)
    ctx.set_source(g)
    ctx.fill()


def smoke(ctx, w, h):
    for dx, dy, r in ((0.5, 0.5, 0.32), (0.35, 0.6, 0.22), (0.66, 0.58, 0.24), (0.5, 0.34, 0.2)):
        canvas.radial_glow(ctx, w * dx, h * dy, w * r * 1.4, palette.SILVER_DARK,
                           0.9)


def heart(colour):
    def draw(ctx, w, h):
        symbols.draw_symbol(ctx, "heart", w / 2, h / 2, w * 0.4, colour, shade=palette.WHITE)
    return draw


def note(ctx, w, h):
    canvas.rgba(ctx, palette.INK)
    ctx.set_line_width(3)
    ctx.move_to(w * 0.62, h * 0.72)
    ctx.line_to(w * 0.62, h * 0.15)
    ctx.line_to(w * 0.85, h * 0.3)
    ctx.stroke()
    canvas.ellipse(ctx, w * 0.48, h * 0.74, w * 0.17, h * 0.12)
    ctx.fill()


def plus(colour):
    def draw(ctx, w, h):
        ctx.set_line_cap(cairo.LINE_CAP_ROUND)
        for width, c in ((w * 0.34, palette.INK), (w * 0.2, colour)):
            canvas.rgba(ctx, c)
            ctx.set_line_width(width)
            ctx.move_to(w / 2, h * 0.22)
            ctx.line_to(w / 2, h * 0.78)
            ctx.move_to(w * 0.22, h / 2)
            ctx.line_to(w * 0.78, h / 2)
            ctx.stroke()
    return draw


def banner(text):
    def draw(ctx, w, h):
        pictures.ribbon_title(text, palette.RED)(ctx, w, h)
    return draw


def centred(draw_part, scale=1.0, dy=0.0):
    """A character part drawn around the frame centre (its pivot)."""
    def draw(ctx, w, h):
        ctx.translate(w / 2, h / 2 + dy)
        ctx.scale(scale, scale)
        draw_part(ctx)
    return draw


# --- description ---------------------------------------------------------------------------

def key(frame, **pose):
    return dict(frame=frame, **pose)


class Armature:
    def __init__(self, name, folder):
        self.name = name
        self.folder = folder
        self.sheets = [{}]
        self.layers = []
        self.movements = []

    def frame(self, part, w, h, draw, sheet=0):
        # every sheet goes into one shared frame cache: the armature's name keeps names apart
        name = f"{self.name}_{part}.png"
        while len(self.sheets) <= sheet:
            self.sheets.append({})
        if not any(name in s for s in self.sheets):
            self.sheets[sheet][name] = _frame(w, h, draw)
        return name

    def layer(self, name, frame, **rest):
        self.layers.append(dict(name=name, frame=frame, **rest))

    def movement(self, name, duration, tracks, loop=False):
        self.movements.append({"name": name, "duration": duration, "loop": loop, "blend": 0,
                               "tracks": [{"layer": layer, "keys": keys}
                                          for layer, keys in tracks.items()]})

    def write(self, root):
        base = f"animation/{self.folder}/{self.name}"
        for i, frames in enumerate(self.sheets):
            atlas.write_sheet(root, f"{base}{i}.plist", frames)
        description = {"armatures": [{"name": self.name, "layers": self.layers,
                                      "movements": self.movements}]}
        atlas.write_text(root, f"{base}.ExportJson",
                         json.dumps(description, indent=1, sort_keys=True) + "\n")


def burst_tracks(layers, distance, duration, spin=180, start_scale=1.0, end_scale=0.3):
    """Pieces flying out evenly from the centre and fading."""
    tracks = {}
    for i, layer in enumerate(layers):
        a = i * 2 * math.pi / len(layers) + 0.3
        tracks[layer] = [key(0, x=0, y=0, scaleX=start_scale, scaleY=start_scale, opacity=255,
                             rotation=0),
                         key(duration, x=round(distance * math.cos(a), 1),
                             y=round(distance * math.sin(a), 1), scaleX=end_scale,
                             scaleY=end_scale, opacity=0, rotation=spin)]
    return tracks


def pop(duration, peak=1.3, start=0.3, end_opacity=0, at=None):
    at = at or duration // 3
    return [key(0, scaleX=start, scaleY=start, opacity=255),
            key(at, scaleX=peak, scaleY=peak, opacity=230),
            key(duration, scaleX=peak * 1.15, scaleY=peak * 1.15, opacity=end_opacity)]


# --- the armatures -----------------------------------------------------------------------

def clear_pop():
    a = Armature("xiaochu1", "xiaochu1")
    a.layer("flash", a.frame("flash", 80, 80, glow(palette.WHITE)), opacity=0)
    a.layer("ring", a.frame("ring", 96, 96, ring(palette.GLOW, 0.2)), opacity=0)
    shard = a.frame("shard", 30, 30, sparkle(palette.GLOW))
    shards = [f"shard{i}" for i in range(6)]
    for s in shards:
        a.layer(s, shard, opacity=0)
    tracks = {"flash": pop(12, peak=1.2, start=0.6), "ring": pop(22, peak=1.2)}
    tracks.update(burst_tracks(shards, 46, 22))
    a.movement("play", 22, tracks)
    return a


def colour_burst():
    a = Armature("xiaochu2", "xiaochu2")
    a.layer("glow", a.frame("glow", 96, 96, glow(palette.lighter(palette.BUBBLES[6][0], 0.4))),
            opacity=0)
    a.layer("ring", a.frame("ring", 100, 100, ring(palette.BUBBLES[7][0])), opacity=0)
    stars = [f"star{i}" for i in range(8)]
    colours = [palette.BUBBLES[i][0] for i in range(8)]
    for i, s in enumerate(stars):
        a.layer(s, a.frame(f"star{i}", 26, 26, sparkle(colours[i])), opacity=0)
    tracks = {"glow": pop(14, peak=1.1, start=0.5), "ring": pop(24, peak=1.25)}
    tracks.update(burst_tracks(stars, 58, 24, spin=240))
    a.movement("play", 24, tracks)
    return a


def row_laser():
    a = Armature("hengpaixiaochu", "hengpaixiaochu")
    a.layer("beam", a.frame("beam", 320, 56, beam), scaleX=2.1, scaleY=0.1, opacity=0)
    flare = a.frame("flare", 72, 72, sparkle(palette.LASER))
    a.layer("flareL", flare, opacity=0)
    a.layer("flareR", flare, opacity=0)
    beam_keys = [key(0, scaleY=0.1, opacity=255), key(6, scaleY=1.1, opacity=255),
                 key(20, scaleY=0.8, opacity=230), key(30, scaleY=0.05, opacity=0)]
    tracks = {"beam": beam_keys}
    for layer, sign in (("flareL", -1), ("flareR", 1)):
        tracks[layer] = [key(0, x=0, opacity=255, rotation=0), key(16, x=sign * 330, opacity=255,
                                                                  rotation=sign * 180),
                         key(17, opacity=0)]
    a.movement("play", 30, tracks)
    return a


def bomb_blast():
    a = Armature("zhadan", "zhadan")
    a.layer("flash", a.frame("flash", 180, 180, glow(palette.FIRE)), opacity=0)
    a.layer("core", a.frame("core", 110, 110, glow(palette.SPARK)), opacity=0)
    a.layer("ring", a.frame("ring", 200, 200, ring(palette.FIRE, 0.08)), opacity=0)
    puff = a.frame("smoke", 56, 56, smoke)
    puffs = [f"smoke{i}" for i in range(6)]
    for p in puffs:
        a.layer(p, puff, opacity=0)
    tracks = {"flash": pop(20, peak=1.3, start=0.4), "core": pop(12, peak=1.1, start=0.5),
              "ring": pop(30, peak=1.3, start=0.2)}
    tracks.update(burst_tracks(puffs, 90, 30, spin=90, start_scale=0.6, end_scale=1.4))
    a.movement("play", 30, tracks)
    return a


def lucky_sparkle():
    a = Armature("fuliqiu", "fuliqiu")
    a.layer("glow", a.frame("glow", 90, 90, glow(palette.GLOW)), opacity=140)
    star_frame = a.frame("star", 22, 22, sparkle(palette.SPARK))
    tracks = {"glow": [key(0, scaleX=0.95, scaleY=0.95, opacity=120),
                       key(20, scaleX=1.1, scaleY=1.1, opacity=220),
                       key(40, scaleX=0.95, scaleY=0.95, opacity=120)]}
    for i in range(3):
        name = f"star{i}"
        a.layer(name, star_frame)
        keys = []
        for step in range(9):
            ang = 2 * math.pi * (i / 3 + step / 8)
            scale = 0.7 + 0.4 * abs(math.sin(ang * 1.5))
            keys.append(key(step * 5, x=round(30 * math.cos(ang), 1),
                            y=round(30 * math.sin(ang), 1),
                            scaleX=round(scale, 2), scaleY=round(scale, 2),
                            rotation=step * 45))
        tracks[name] = keys
    a.movement("twinkle", 40, tracks, loop=True)
    return a


def touch_glow():
    a = Armature("xiaoqiujiacheng", "xiaoqiujiacheng")
    a.layer("ring", a.frame("ring", 84, 84, ring(palette.lighter(palette.GREEN, 0.2), 0.24)),
            opacity=230)
    a.layer("plus", a.frame("plus", 28, 28, plus(palette.GREEN)), x=20, y=20)
    a.movement("glow", 30, {
        "ring": [key(0, scaleX=0.9, scaleY=0.9, opacity=220), key(15, scaleX=1.1, scaleY=1.1,
                                                                  opacity=120),
                 key(30, scaleX=0.9, scaleY=0.9, opacity=220)],
        "plus": [key(0, y=14, opacity=255), key(24, y=38, opacity=0), key(30, y=14, opacity=0)],
    }, loop=True)
    return a


def basin_burst():
    a = Armature("jubaopeng", "jubaopeng")
    a.layer("rays", a.frame("rays", 180, 130, fan_rays(palette.GLOW)), y=60, opacity=0)
    coin_frame = a.frame("coin", 30, 30, coin)
    coins = [f"coin{i}" for i in range(5)]
    for c in coins:
        a.layer(c, coin_frame, y=20, opacity=0)
    tracks = {"rays": [key(0, scaleX=0.4, scaleY=0.2, opacity=255),
                       key(10, scaleX=1, scaleY=1, opacity=230),
                       key(36, scaleX=1.1, scaleY=1.15, opacity=0)]}
    for i, c in enumerate(coins):
        dx = (i - 2) * 22
        tracks[c] = [key(0, x=0, y=20, opacity=255, rotation=0),
                     key(16, x=dx, y=90 + (2 - abs(i - 2)) * 14, opacity=255, rotation=180),
                     key(36, x=dx * 1.3, y=40, opacity=0, rotation=360)]
    a.movement("burst", 36, tracks)
    return a


def cheer():
    a = Armature("yingyuantuan", "yingyuantuan")
    a.layer("burst", a.frame("burst", 120, 120, rays(palette.GLOW, 10, 0.5, 0.8), sheet=1),
            opacity=0)
    heart_frame = a.frame("heart", 38, 38, heart(palette.RED))
    note_frame = a.frame("note", 34, 40, note)
    pieces = []
    for i in range(4):
        name = f"piece{i}"
        a.layer(name, heart_frame if i % 2 == 0 else note_frame, opacity=0)
        pieces.append(name)
    tracks = {"burst": [key(0, scaleX=0.2, scaleY=0.2, opacity=255, rotation=0),
                        key(12, scaleX=1.1, scaleY=1.1, opacity=220, rotation=30),
                        key(36, scaleX=1.3, scaleY=1.3, opacity=0, rotation=60)]}
    for i, p in enumerate(pieces):
        dx = (i - 1.5) * 26
        tracks[p] = [key(0, x=0, y=10, opacity=255, scaleX=0.5, scaleY=0.5),
                     key(36, x=dx, y=70 + (i % 2) * 14, opacity=0, scaleX=1.1, scaleY=1.1)]
    a.movement("cheer", 36, tracks)
    return a


def level_won():
    a = Armature("guangqiashengli", "guangqiashengli")
    a.layer("rays", a.frame("rays", 300, 300, rays(palette.GLOW, 14, 0.5, 0.6)), y=10)
    a.layer("banner", a.frame("banner", 460, 110, banner("WELL DONE!")))
    star_frame = a.frame("star", 56, 56, star(palette.GOLD, palette.GOLD_DARK))
    places = ((-120, 64, 15), (0, 86, 0), (120, 64, -15))
    for i, (x, y, r) in enumerate(places):
        a.layer(f"star{i}", star_frame, x=x, y=y, rotation=r)
    tracks = {"rays": [key(0, rotation=0, scaleX=0.3, scaleY=0.3, opacity=0),
                       key(20, rotation=30, scaleX=1, scaleY=1, opacity=255),
                       key(40, rotation=60)],
              "banner": [key(0, scaleX=0, scaleY=0), key(12, scaleX=1.12, scaleY=1.12),
                         key(20, scaleX=1, scaleY=1)]}
    for i, (x, y, r) in enumerate(places):
        tracks[f"star{i}"] = [key(0, x=x, y=y - 40, scaleX=0, scaleY=0, rotation=r),
                              key(14 + i * 6, scaleX=0, scaleY=0),
                              key(24 + i * 6, y=y, scaleX=1.2, scaleY=1.2),
                              key(30 + i * 6, scaleX=1, scaleY=1)]
    a.movement("show", 42, tracks)
    return a


def upgrade_success():
    a = Armature("hechengchenggong", "shengjichenggong")
    a.layer("rays", a.frame("rays", 280, 280, rays(palette.GLOW, 12, 0.5, 0.6), sheet=1))
    a.layer("word", a.frame("word", 420, 110, word("UPGRADED!", 66)))
    star_frame = a.frame("star", 40, 40, sparkle(palette.SPARK), sheet=1)
    stars = [f"star{i}" for i in range(5)]
    for s in stars:
        a.layer(s, star_frame, opacity=0)
    tracks = {"rays": [key(0, rotation=0, scaleX=0.2, scaleY=0.2), key(40, rotation=45,
                                                                      scaleX=1, scaleY=1)],
              "word": [key(0, scaleX=0, scaleY=0), key(12, scaleX=1.15, scaleY=1.15),
                       key(20, scaleX=1, scaleY=1)]}
    tracks.update(burst_tracks(stars, 160, 40, start_scale=0.4, end_scale=1.0))
    a.movement("success", 40, tracks)
    return a


def level_select():
    a = Armature("guangqiaxuanze", "guangqiaxuanze")
    a.layer("ring", a.frame("ring", 130, 130, ring(palette.GOLD)), opacity=0)
    star_frame = a.frame("star", 26, 26, sparkle(palette.SPARK), sheet=1)
    stars = [f"star{i}" for i in range(6)]
    for s in stars:
        a.layer(s, star_frame, opacity=0)
    tracks = {"ring": pop(30, peak=1.1, start=0.4)}
    tracks.update(burst_tracks(stars, 70, 30))
    a.movement("select", 30, tracks)
    return a


def go_start():
    a = Armature("go", "go")
    a.layer("ready", a.frame("ready", 320, 100, word("READY", 76, palette.WHITE,
                                                     palette.lighter(palette.BLUE, 0.4)),
                             sheet=1), scaleX=0, scaleY=0)
    a.layer("ring", a.frame("ring", 280, 280, ring(palette.GOLD, 0.08), sheet=1), opacity=0)
    a.layer("word", a.frame("word", 300, 170, word("GO!", 150)), scaleX=0, scaleY=0)
    a.movement("start", 60, {
        "ready": [key(0, scaleX=0, scaleY=0, opacity=255), key(8, scaleX=1.15, scaleY=1.15),
                  key(12, scaleX=1, scaleY=1), key(24, scaleX=1, scaleY=1, opacity=255),
                  key(28, scaleX=1.3, scaleY=0, opacity=0)],
        "word": [key(0, scaleX=0, scaleY=0, opacity=255), key(28, scaleX=0, scaleY=0),
                 key(36, scaleX=1.25, scaleY=1.25), key(40, scaleX=1, scaleY=1),
                 key(50, scaleX=1.05, scaleY=1.05, opacity=255),
                 key(60, scaleX=1.7, scaleY=1.7, opacity=0)],
        "ring": [key(0, scaleX=0.2, scaleY=0.2, opacity=0), key(30, scaleX=0.3, scaleY=0.3,
                                                                 opacity=255),
                 key(54, scaleX=1.6, scaleY=1.6, opacity=0)],
    })
    return a


def squad_member(name):
    a = Armature(name, "ouEnDanAnimation")
    body = a.frame("body", 80, 84, centred(lambda ctx: characters.squad_member(ctx, name),
                                           dy=6))
    pom = a.frame("pom", 28, 28, centred(lambda ctx: characters.pom_pom(ctx, name)))
    a.layer("pomL", pom, x=-30, y=-2)
    a.layer("pomR", pom, x=30, y=-2)
    a.layer("body", body, y=-4)
    a.movement("cheer", 20, {
        "body": [key(0, scaleX=1, scaleY=1), key(4, scaleX=1.1, scaleY=0.86),
                 key(10, scaleX=0.94, scaleY=1.1), key(20, scaleX=1, scaleY=1)],
        "pomL": [key(0, x=-30, y=-2, rotation=0), key(10, x=-34, y=26, rotation=-30),
                 key(20, x=-30, y=-2, rotation=0)],
        "pomR": [key(0, x=30, y=-2, rotation=0), key(10, x=34, y=26, rotation=30),
                 key(20, x=30, y=-2, rotation=0)],
    })
    return a


HEROINE_SCALE = 1.8


def heroine():
    k = HEROINE_SCALE
    a = Armature("dorvanteel", "dorvanteel")
    arm = a.frame("arm", int(90 * k), int(90 * k),
                  centred(lambda ctx: characters.heroine_arm(ctx, 0), k))
    body = a.frame("body", int(76 * k), int(150 * k),
                   centred(characters.heroine_body, k))
    head = a.frame("head", int(110 * k), int(100 * k),
                   centred(lambda ctx: characters.heroine_head(ctx, False), k, dy=8 * k))
    happy = a.frame("head_cheer", int(110 * k), int(100 * k),
                    centred(lambda ctx: characters.heroine_head(ctx, True), k, dy=8 * k))
    glint = a.frame("sparkle", 40, 40, sparkle(palette.SPARK))
    # y up; the figure's middle is the origin
    shoulder = characters.SHOULDER * k
    hang, cheer_angle = characters.REST_ANGLE, characters.CHEER_ANGLE
    rest = {"body": dict(x=0, y=-8 * k),
            "armL": dict(x=-shoulder, y=-4 * k, rotation=hang),
            "armR": dict(x=shoulder, y=-4 * k, rotation=-hang),
            "head": dict(x=0, y=(34 - 8) * k)}
    for layer, frame in (("body", body), ("armL", arm), ("armR", arm), ("head", head)):
        a.layer(layer, frame, **{n: round(v, 1) for n, v in rest[layer].items()})
    a.layer("glint", glint, x=70, y=80, opacity=0)

    def dropped(layer, frame, dy, **extra):
        pose = dict(rest[layer])
        pose["y"] = round(pose["y"] + dy, 1)
        pose.update(extra)
        return key(frame, **pose)

    tracks = {}
    for layer in rest:
        tracks[layer] = [dropped(layer, 0, 420), dropped(layer, 22, 0), dropped(layer, 26, -10),
                         dropped(layer, 32, 0)]
    tracks["armR"] += [key(40, rotation=-cheer_angle), key(50, rotation=-cheer_angle + 30),
                       key(60, rotation=-cheer_angle), key(72, rotation=-hang)]
    tracks["armL"] += [key(40, rotation=cheer_angle), key(72, rotation=hang)]
    tracks["head"] += [key(36, rotation=-8, picture=happy), key(54, rotation=8),
                       key(72, rotation=0, picture=head)]
    tracks["glint"] = [key(0, opacity=0), key(36, opacity=0, scaleX=0.2, scaleY=0.2),
                       key(48, opacity=255, scaleX=1.3, scaleY=1.3, rotation=90),
                       key(66, opacity=0, scaleX=0.4, scaleY=0.4, rotation=180)]
    a.movement("intro", 72, tracks)
    return a


def all_armatures():
    return ([squad_member(n) for n in ("pollanu", "durmasto", "keffrida", "ormelvy")] +
            [heroine(), basin_burst(), clear_pop(), colour_burst(), row_laser(), bomb_blast(),
             lucky_sparkle(), cheer(), touch_glow(), level_select(), level_won(),
             upgrade_success(), go_start()])


def generate(root):
    for a in all_armatures():
        a.write(root)
