"""Particle effects in the property-list format particle editors export, each with its small
texture beside it. Bursts are short; the title dust drifts for a few seconds.
"""
import os

import atlas
import canvas
import palette


def soft_dot(ctx, w, h):
    canvas.radial_glow(ctx, w / 2, h / 2, w / 2, palette.WHITE)


def twinkle(ctx, w, h):
    canvas.radial_glow(ctx, w / 2, h / 2, w / 2, palette.WHITE, 0.5)
    canvas.sparkle_path(ctx, w / 2, h / 2, w / 2 * 0.95, 0.2)
    canvas.rgba(ctx, palette.WHITE)
    ctx.fill()


def small_star(ctx, w, h):
    canvas.star_path(ctx, w / 2, h / 2 + 1, w * 0.48, w * 0.22)
    canvas.rgba(ctx, palette.WHITE)
    ctx.fill()


def _colour(prefix, rgb, alpha):
    return {f"{prefix}Red": rgb[0], f"{prefix}Green": rgb[1], f"{prefix}Blue": rgb[2],
            f"{prefix}Alpha": alpha}


BASE = {
    "emitterType": 0, "maxParticles": 40, "duration": 0.3, "particleLifespan": 0.6,
    "particleLifespanVariance": 0.2, "angle": 90, "angleVariance": 180, "speed": 150,
    "speedVariance": 60, "gravityx": 0, "gravityy": 0, "radialAcceleration": 0,
    "radialAccelVariance": 0, "tangentialAcceleration": 0, "tangentialAccelVariance": 0,
    "sourcePositionVariancex": 6, "sourcePositionVariancey": 6, "startParticleSize": 24,
    "startParticleSizeVariance": 8, "finishParticleSize": 6, "finishParticleSizeVariance": 2,
    "rotationStart": 0, "rotationStartVariance": 180, "rotationEnd": 180,
    "rotationEndVariance": 90, "blendFuncSource": 770, "blendFuncDestination": 1,
    "maxRadius": 0, "maxRadiusVariance": 0, "minRadius": 0, "rotatePerSecond": 0,
    "rotatePerSecondVariance": 0,
    **_colour("startColor", palette.SPARK, 1.0), **_colour("startColorVariance", (0.1,) * 3, 0),
    **_colour("finishColor", palette.GOLD, 0.0), **_colour("finishColorVariance", (0,) * 3, 0),
}

INTEGER_KEYS = {"emitterType", "maxParticles", "blendFuncSource", "blendFuncDestination"}

EFFECTS = [
    # file, texture drawing, texture size, overrides
    ("animation/jubaopen01/jubaopen010.plist", small_star, 24,
     dict(maxParticles=36, duration=0.25, angle=90, angleVariance=40, speed=260, speedVariance=80,
          gravityy=-520, particleLifespan=0.7, startParticleSize=22,
          **_colour("startColor", palette.GOLD, 1.0),
          **_colour("finishColor", palette.lighter(palette.GOLD, 0.6), 0.0))),
    ("animation/dorvanteel1/fenchen4.plist", soft_dot, 32,
     dict(maxParticles=60, duration=3.0, particleLifespan=1.6, particleLifespanVariance=0.5,
          angle=90, angleVariance=70, speed=40, speedVariance=20, gravityy=15,
          sourcePositionVariancex=120, sourcePositionVariancey=110, startParticleSize=16,
          finishParticleSize=4, **_colour("startColor", palette.WHITE, 0.9),
          **_colour("finishColor", palette.SPARK, 0.0))),
    ("animation/xiaochu2/xiaochuxing6.plist", twinkle, 28,
     dict(maxParticles=24, duration=0.2, speed=170, particleLifespan=0.45)),
    ("animation/hengpaixiaochu/jiguangdian.plist", soft_dot, 24,
     dict(maxParticles=60, duration=0.3, angle=0, angleVariance=180, speed=360, speedVariance=120,
          sourcePositionVariancex=300, sourcePositionVariancey=8, particleLifespan=0.4,
          **_colour("startColor", palette.LASER, 1.0),
          **_colour("finishColor", palette.WHITE, 0.0))),
    ("animation/zhadan/zhaxing1.plist", twinkle, 32,
     dict(maxParticles=50, duration=0.25, speed=300, speedVariance=100, particleLifespan=0.5,
          startParticleSize=30, **_colour("startColor", palette.FIRE, 1.0),
          **_colour("finishColor", palette.GOLD, 0.0))),
    ("animation/fuliqiu/xingx2.plist", twinkle, 24,
     dict(maxParticles=12, duration=-1, speed=30, speedVariance=10, particleLifespan=0.8,
          sourcePositionVariancex=24, sourcePositionVariancey=24, startParticleSize=16,
          **_colour("startColor", palette.WHITE, 1.0),
          **_colour("finishColor", palette.GOLD, 0.0))),
    ("animation/yingyuantuan/guangdian.plist", soft_dot, 24,
     dict(maxParticles=30, duration=0.3, angle=90, angleVariance=60, speed=160,
          particleLifespan=0.6, gravityy=-200, **_colour("startColor", palette.GLOW, 1.0),
          **_colour("finishColor", palette.WHITE, 0.0))),
    ("animation/xiaoqiujiacheng/jiachengxing10.plist", small_star, 20,
     dict(maxParticles=14, duration=0.2, speed=90, particleLifespan=0.4, startParticleSize=16,
          **_colour("startColor", palette.lighter(palette.GREEN, 0.4), 1.0),
          **_colour("finishColor", palette.WHITE, 0.0))),
]


def _value(v):
    if isinstance(v, int):
        return f"<integer>{v}</integer>"
    return f"<real>{round(v, 4):g}</real>"


def plist_text(values):
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" '
             '"http://www.apple.com/DTDs/PropertyList-1.0.dtd">',
             '<plist version="1.0">', '<dict>']
    for k in sorted(values):
        v = values[k]
        lines.append(f"    <key>{k}</key>")
        lines.append(f"    <string>{v}</string>" if isinstance(v, str) else f"    {_value(v)}")
    lines += ['</dict>', '</plist>', '']
    return "\n".join(lines)


def generate(root):
    for name, texture, size, overrides in EFFECTS:
        picture = os.path.splitext(name)[0] + ".png"
        s, ctx = canvas.surface(size, size)
        texture(ctx, size, size)
        canvas.save_png(s, root, picture)
        values = {k: v if k in INTEGER_KEYS else float(v)
                  for k, v in dict(BASE, **overrides).items()}
        values["textureFileName"] = os.path.basename(picture)
        atlas.write_text(root, name, plist_text(values))
