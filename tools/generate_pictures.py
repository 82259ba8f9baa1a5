#!/usr/bin/python3
"""Draws every picture of もじふる procedurally.

Usage: generate_pictures.py [ASSETS_DIR]   (default: the repository's assets/)
Set ONLY=balls,papers,lettering,background,about,icons to redraw just some of them.

All geometry is laid out in 1x pixel units and every random choice comes from
fixed seeds, so the @2x pictures are rendered natively from the very same
parameters and re-running reproduces identical files.
"""

import math
import os
import sys

import numpy as np
from PIL import Image, ImageDraw, ImageFont

FONT_MINCHO = "/usr/share/fonts/opentype/ipafont-mincho/ipam.ttf"
FONT_PGOTHIC = "/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf"

F32 = np.float32


# ---------------------------------------------------------------------------
# small numeric helpers

def clamp01(a):
    return np.clip(a, 0.0, 1.0)


def smoothstep(e0, e1, x):
    t = clamp01((x - e0) / (e1 - e0))
    return t * t * (3.0 - 2.0 * t)


def lerp(a, b, t):
    return a + (b - a) * t


def to_lin(c):
    return (np.asarray(c, F32) / 255.0) ** 2.2


def to_srgb(c):
    return np.clip(c, 0.0, 1.0) ** (1.0 / 2.2) * 255.0


def palette_map(t, stops):
    """Piecewise-linear colour ramp; stops are (position, (r, g, b))."""
    t = np.asarray(t, F32)
    pos = np.array([p for p, _ in stops], F32)
    cols = np.array([c for _, c in stops], F32)
    out = np.empty(t.shape + (3,), F32)
    for ch in range(3):
        out[..., ch] = np.interp(t, pos, cols[:, ch])
    return out


def _box1d(a, r, axis):
    if r < 1:
        return a
    pad = [(0, 0)] * a.ndim
    pad[axis] = (r + 1, r)
    c = np.cumsum(np.pad(a, pad, mode="edge"), axis=axis, dtype=np.float64)
    n = a.shape[axis]
    hi = np.take(c, np.arange(2 * r + 1, 2 * r + 1 + n), axis=axis)
    lo = np.take(c, np.arange(0, n), axis=axis)
    return ((hi - lo) / (2 * r + 1)).astype(F32)


def blur(a, sigma):
    """Gaussian-like blur (three box passes) of a 2-D or 3-D float array."""
    r = int(round((math.sqrt(4.0 * sigma * sigma + 1.0) - 1.0) / 2.0))
    for _ in range(3):
        a = _box1d(_box1d(a, r, 0), r, 1)
    return a


def reduce(a, k):
    """Box-downsample the first two axes by an integer factor."""
    h, w = a.shape[0] // k, a.shape[1] // k
    return a[: h * k, : w * k].reshape((h, k, w, k) + a.shape[2:]).mean(axis=(1, 3))


class Noise:
    """Seeded value noise; coordinates are in lattice cells."""

    def __init__(self, seed, n=256):
        r = np.random.default_rng(seed)
        self.n = n
        self.t = r.random((n, n)).astype(F32)
        self.offs = r.random((12, 2)).astype(F32) * n
        self.rot = r.random(12) * math.pi

    def value(self, x, y):
        x0 = np.floor(x)
        y0 = np.floor(y)
        fx = (x - x0).astype(F32)
        fy = (y - y0).astype(F32)
        fx = fx * fx * fx * (fx * (fx * 6 - 15) + 10)
        fy = fy * fy * fy * (fy * (fy * 6 - 15) + 10)
        n = self.n
        xi = x0.astype(np.int64) % n
        yi = y0.astype(np.int64) % n
        xj = (xi + 1) % n
        yj = (yi + 1) % n
        t = self.t
        a = t[yi, xi] + (t[yi, xj] - t[yi, xi]) * fx
        b = t[yj, xi] + (t[yj, xj] - t[yj, xi]) * fx
        return a + (b - a) * fy

    def fbm(self, x, y, octaves=4, gain=0.5, lac=2.0):
        total = 0.0
        amp = 1.0
        norm = 0.0
        f = 1.0
        for i in range(octaves):
            # rotating each octave hides the lattice axes
            c, s = math.cos(self.rot[i]), math.sin(self.rot[i])
            xr = (x * c - y * s) * f + self.offs[i, 0]
            yr = (x * s + y * c) * f + self.offs[i, 1]
            total = total + amp * self.value(xr, yr)
            norm += amp
            amp *= gain
            f *= lac
        return total / norm


def ellipse_pts(cx, cy, rx, ry, n=64, a0=0.0, a1=2 * math.pi, rot=0.0):
    pts = []
    cr, sr = math.cos(rot), math.sin(rot)
    for i in range(n + 1):
        a = a0 + (a1 - a0) * i / n
        x, y = rx * math.cos(a), ry * math.sin(a)
        pts.append((cx + x * cr - y * sr, cy + x * sr + y * cr))
    return pts


def interp_line(pts, x):
    pts = sorted(pts)
    xs = [p[0] for p in pts]
    ys = [p[1] for p in pts]
    return float(np.interp(x, xs, ys))


def rough_line(pts, amp, step, seed, scale=14.0, persp=True):
    """Subdivides a polyline and pushes it sideways by smooth noise, so a
    drawn shore becomes a ragged rocky one."""
    nz = Noise(seed)
    out = []
    dist = 0.0
    for (x0, y0), (x1, y1) in zip(pts[:-1], pts[1:]):
        L = math.hypot(x1 - x0, y1 - y0)
        nx_, ny_ = -(y1 - y0) / L, (x1 - x0) / L
        n = max(1, int(L / step))
        for i in range(n):
            t = i / n
            d = dist + L * t
            k = float(nz.fbm(np.array([d / scale]), np.array([0.5]), 4)[0]) - 0.5
            k += 0.25 * (float(nz.fbm(np.array([d / 5.0 + 50]), np.array([0.5]), 2)[0]) - 0.5)
            y = y0 + (y1 - y0) * t
            a = amp * min(1.0, max(0.15, (y - HOR) / 250.0)) if persp else amp   # nearer shores look rougher
            out.append((x0 + (x1 - x0) * t + nx_ * k * a, y + ny_ * k * a))
        dist += L
    out.append(pts[-1])
    return out


class Canvas:
    """Float RGB image (0..255) addressed in 1x units at scale s."""

    def __init__(self, w, h, s, fill=(0, 0, 0), ss=4):
        self.w, self.h, self.s, self.ss = w, h, s, ss
        self.W, self.H = w * s, h * s
        self.img = np.empty((self.H, self.W, 3), F32)
        self.img[:] = fill
        xs = (np.arange(self.W, dtype=F32) + 0.5) / s
        ys = (np.arange(self.H, dtype=F32) + 0.5) / s
        self.u, self.v = np.meshgrid(xs, ys)

    def coverage(self, pts):
        s, ss = self.s, self.ss
        P = [(x * s, y * s) for x, y in pts]
        x0 = max(int(math.floor(min(p[0] for p in P))) - 1, 0)
        x1 = min(int(math.ceil(max(p[0] for p in P))) + 1, self.W)
        y0 = max(int(math.floor(min(p[1] for p in P))) - 1, 0)
        y1 = min(int(math.ceil(max(p[1] for p in P))) + 1, self.H)
        if x1 <= x0 or y1 <= y0:
            return None
        im = Image.new("L", ((x1 - x0) * ss, (y1 - y0) * ss), 0)
        ImageDraw.Draw(im).polygon([((x - x0) * ss, (y - y0) * ss) for x, y in P], fill=255)
        cov = reduce(np.asarray(im, F32) / 255.0, ss)
        return x0, y0, cov

    def full_coverage(self, pts):
        out = np.zeros((self.H, self.W), F32)
        r = self.coverage(pts)
        if r is not None:
            x0, y0, cov = r
            out[y0:y0 + cov.shape[0], x0:x0 + cov.shape[1]] = cov
        return out

    def paint(self, x0, y0, a, colour):
        h, w = a.shape
        reg = self.img[y0:y0 + h, x0:x0 + w]
        if callable(colour):
            c = colour(self.u[y0:y0 + h, x0:x0 + w], self.v[y0:y0 + h, x0:x0 + w])
        else:
            c = np.asarray(colour, F32)
        reg += (c - reg) * a[..., None]

    def fill(self, pts, colour, alpha=1.0):
        r = self.coverage(pts)
        if r is None:
            return
        x0, y0, cov = r
        self.paint(x0, y0, cov * alpha, colour)

    def blend(self, alpha, colour):
        """Full-frame blend with a per-pixel alpha map."""
        self.paint(0, 0, alpha.astype(F32), colour)

    def to_image(self):
        return Image.fromarray(np.clip(np.round(self.img), 0, 255).astype(np.uint8), "RGB")


# ---------------------------------------------------------------------------
# glossy balls

BALL_COLOURS = [(255, 184, 22), (238, 50, 150), (148, 204, 34), (134, 70, 212)]
GLYPH_PURPLE = (118, 10, 128)
WHITE = (255, 255, 255)


def glyph_mask(ch, font_path, px, n, stroke, target_ink=None):
    """Anti-aliased glyph coverage on an n x n grid, optically centred."""
    font = ImageFont.truetype(font_path, int(round(px)))
    big = Image.new("L", (n * 2, n * 2), 0)
    ImageDraw.Draw(big).text((n // 2, n // 2), ch, font=font, fill=255,
                             stroke_width=int(round(stroke)), stroke_fill=255)
    a = np.asarray(big, F32) / 255.0
    ys, xs = np.nonzero(a > 0.5)
    bx = (xs.min() + xs.max()) / 2.0
    by = (ys.min() + ys.max()) / 2.0
    w = a.sum()
    gy, gx = np.mgrid[0:a.shape[0], 0:a.shape[1]]
    cx = (gx * a).sum() / w
    cy = (gy * a).sum() / w
    # halfway between box centre and ink centroid reads as centred for kana
    ox = 0.5 * bx + 0.5 * cx
    oy = 0.5 * by + 0.5 * cy
    shift_x = int(round(n / 2.0 - ox))
    shift_y = int(round(n / 2.0 - oy))
    out = Image.new("L", (n, n), 0)
    out.paste(big, (shift_x, shift_y))
    return np.asarray(out, F32) / 255.0, (xs.max() - xs.min(), ys.max() - ys.min())


def render_ball(D, colour, glyph=None, glyph_colour=None, ss=4, alpha_bg=False, radius=0.492):
    """Returns (rgb uint8 DxDx3, coverage DxD) of a glossy ball.

    The edge is resolved against the ball's own mid-tone, never against the
    background, because the game keys out black and a dark fringe would show.
    """
    n = D * ss
    k = (np.arange(n, dtype=F32) + 0.5) / ss
    X, Y = np.meshgrid(k, k)
    c = D / 2.0
    R = D * radius
    nx = (X - c) / R
    ny = (Y - c) / R
    r2 = nx * nx + ny * ny
    inside = (r2 <= 1.0).astype(F32)
    nz = np.sqrt(clamp01(1.0 - r2))
    base = to_lin(colour)
    light = np.array([-0.45, -0.6, 0.66], F32)
    light /= np.linalg.norm(light)
    diff = clamp01(nx * light[0] + ny * light[1] + nz * light[2])
    col = base * (0.16 + 0.92 * diff ** 1.1)[..., None]
    # cool ambient from the top keeps the shadow side from going muddy
    col += base * (0.10 * clamp01(-ny * 0.5 + 0.5))[..., None]
    # saturated bounce light on the lower right rim, typical of glossy candy
    bounce = clamp01(nx * 0.55 + ny * 0.75) * (1.0 - nz) ** 1.6
    bright = clamp01(base * 1.6 + 0.08)
    col += bright * (0.85 * bounce)[..., None]
    # slight edge darkening gives the round volume
    col *= (0.72 + 0.28 * nz ** 0.35)[..., None]
    # broad soft sheen
    sheen = np.exp(-((nx + 0.32) ** 2 + (ny + 0.38) ** 2) / 0.10)
    col += (0.16 * sheen)[..., None]

    if glyph is not None:
        g, _ = glyph
        gcol = to_lin(glyph_colour)
        sh = np.roll(np.roll(g, int(round(0.022 * n)), axis=0), int(round(0.016 * n)), axis=1)
        sh = blur(sh, 0.012 * n)
        dark = base * 0.25
        col = col + (dark - col) * (0.45 * sh)[..., None]
        gshade = (0.82 + 0.26 * diff)[..., None]
        gc = gcol * gshade
        col = col + (gc - col) * g[..., None]

    # tight glossy window sits in the upper-left, away from the middle
    # where the game writes its character
    rx, ry = nx + 0.47, ny + 0.52
    a = math.radians(40)
    p = rx * math.cos(a) + ry * math.sin(a)
    q = -rx * math.sin(a) + ry * math.cos(a)
    gloss = np.exp(-(p * p / 0.018 + q * q / 0.0075))
    gloss = smoothstep(0.15, 0.75, gloss)
    col = col + (1.0 - col) * (0.92 * gloss)[..., None]
    col = to_srgb(col)

    cov = reduce(inside, ss)
    pre = reduce(col * inside[..., None], ss)
    avg = pre / np.maximum(cov, 1e-6)[..., None]
    if alpha_bg:
        rgb = np.clip(np.round(avg), 0, 255).astype(np.uint8)
        return rgb, cov
    mid = to_srgb(base * 0.55)
    rgb = avg * cov[..., None] + mid * (1.0 - cov)[..., None]
    keep = cov >= 0.5
    rgb = np.clip(np.round(rgb), 0, 255).astype(np.uint8)
    rgb[~keep] = 0
    black_inside = keep & (rgb.max(axis=-1) == 0)
    rgb[black_inside] = 1
    return rgb, keep


TITLE_CHARS = "もじふる"


def title_glyph(i, D, ss=4):
    n = D * ss
    # about 70% of the ball; IPA Mincho has no bold, so a stroke thickens it
    px = 0.80 * D * ss
    return glyph_mask(TITLE_CHARS[i], FONT_MINCHO, px, n, stroke=0.021 * D * ss)


def title_ball(i, D, alpha_bg=False, radius=0.492):
    colour = BALL_COLOURS[i]
    gcol = GLYPH_PURPLE if i in (0, 2) else WHITE
    return render_ball(D, colour, glyph=title_glyph(i, D), glyph_colour=gcol, alpha_bg=alpha_bg, radius=radius)


def save_bmp24(rgb, path):
    Image.fromarray(rgb, "RGB").save(path, format="BMP")


def make_balls(outdir):
    for s in (1, 2):
        suffix = "" if s == 1 else "@2x"
        for i, col in enumerate(BALL_COLOURS):
            rgb, _ = render_ball(50 * s, col)
            save_bmp24(rgb, os.path.join(outdir, f"ball{i}{suffix}.bmp"))
        for i in range(4):
            rgb, _ = title_ball(i, 100 * s)
            save_bmp24(rgb, os.path.join(outdir, f"title{i + 1}{suffix}.bmp"))
        icon = np.zeros((100 * s, 100 * s, 3), np.uint8)
        for i in range(4):
            # a hair smaller, so the black between the four balls stays one ground
            rgb, _ = title_ball(i, 50 * s, radius=0.475)
            y, x = divmod(i, 2)
            icon[y * 50 * s:(y + 1) * 50 * s, x * 50 * s:(x + 1) * 50 * s] = rgb
        save_bmp24(icon, os.path.join(outdir, f"icon{suffix}.bmp"))
    app_icon(256).save(os.path.join(outdir, "icon.png"))


def app_icon(size):
    """The four title balls on a transparent ground, size x size pixels."""
    half = size // 2
    rgba = np.zeros((size, size, 4), np.uint8)
    for i in range(4):
        rgb, cov = title_ball(i, half, alpha_bg=True, radius=0.475)
        y, x = divmod(i, 2)
        rgba[y * half:(y + 1) * half, x * half:(x + 1) * half, :3] = rgb
        rgba[y * half:(y + 1) * half, x * half:(x + 1) * half, 3] = np.round(cov * 255).astype(np.uint8)
    return Image.fromarray(rgba, "RGBA")


def make_icons(outdir):
    # Drawn at each size rather than scaled, so the glyphs stay sharp in a menu.
    for size in (48, 64, 128, 256):
        folder = os.path.join(outdir, f"{size}x{size}", "apps")
        os.makedirs(folder, exist_ok=True)
        app_icon(size).save(os.path.join(folder, "mojifuru.png"))


# ---------------------------------------------------------------------------
# paper textures

def washi(w, h, s, seed, base, fleck=(250, 206, 196), fibres=1.0, flecks=1.0):
    """Red washi: mottled fibrous ground with light fibres and flecks."""
    cv = Canvas(w, h, s)
    u, v = cv.u, cv.v
    nz = Noise(seed)
    big = nz.fbm(u / 70.0, v / 70.0, 4)
    mid = nz.fbm(u / 9.0 + 50, v / 9.0, 3)
    # cloudy density typical of hand-made paper
    cloud = nz.fbm(u / 22.0 + 99, v / 28.0, 4)
    shade = 1.0 + 0.16 * (big - 0.5) + 0.10 * (mid - 0.5) + 0.10 * (cloud - 0.5)
    cv.img[:] = np.asarray(base, F32) * shade[..., None]

    r = np.random.default_rng(seed + 1)
    k = 3 * s
    area = w * h
    layer_l = Image.new("L", (w * k, h * k), 0)
    layer_d = Image.new("L", (w * k, h * k), 0)
    dl = ImageDraw.Draw(layer_l)
    dd = ImageDraw.Draw(layer_d)
    nfib = int(area / 130 * fibres)
    for i in range(nfib):
        x = r.uniform(-30, w + 30)
        y = r.uniform(-30, h + 30)
        ang = r.uniform(0, 2 * math.pi)
        length = r.uniform(8, 45)
        bend = r.normal(0, 0.08)
        width = r.uniform(0.3, 0.7)
        strength = r.uniform(25, 100)
        dark = r.random() < 0.2
        pts = []
        for j in range(10):
            pts.append((x * k, y * k))
            ang += bend + r.normal(0, 0.05)
            x += math.cos(ang) * length / 9
            y += math.sin(ang) * length / 9
        (dd if dark else dl).line(pts, fill=int(strength * (0.6 if dark else 1.0)),
                                  width=max(1, int(round(width * k))), joint="curve")
    nfl = int(area / 320 * flecks)
    for i in range(nfl):
        x = r.uniform(0, w)
        y = r.uniform(0, h)
        rr = r.uniform(0.35, 1.3) if r.random() < 0.85 else r.uniform(1.2, 2.2)
        ex = rr * r.uniform(0.6, 1.6)
        ey = rr * r.uniform(0.6, 1.6)
        strength = int(r.uniform(90, 230))
        dl.ellipse([(x - ex) * k, (y - ey) * k, (x + ex) * k, (y + ey) * k], fill=strength)
    lt = reduce(np.asarray(layer_l, F32) / 255.0, 3)
    dk = reduce(np.asarray(layer_d, F32) / 255.0, 3)
    # fibres are half-buried in the pulp: a soft halo under a sharper core
    cv.blend(blur(lt, 0.9 * s) * 0.35, np.asarray(fleck, F32) * 0.8 + np.asarray(base, F32) * 0.2)
    cv.blend(lt * 0.7, np.asarray(fleck, F32))
    cv.blend(dk * 0.45, np.asarray(base, F32) * 0.6)
    relief = blur(lt - dk, 0.8 * s)
    gy, gx = np.gradient(relief)
    cv.img *= (1.0 + 0.35 * s * (-gx - gy))[..., None]
    grain = nz.value(u * 1.3 + 7, v * 1.3 + 3)
    cv.img *= (0.96 + 0.08 * grain)[..., None]
    return cv


def facet_slopes(cv, cell, amp, seed, box=None, stretch=1.0):
    """Slopes of a random piecewise-planar surface over a jittered, randomly
    triangulated grid; its creases are where neighbouring facets meet."""
    r = np.random.default_rng(seed)
    bx0, by0, bx1, by1 = box if box else (0, 0, cv.w, cv.h)
    cy_ = cell * stretch
    gw = int((bx1 - bx0) / cell) + 3
    gh = int((by1 - by0) / cy_) + 3
    px = bx0 + (np.arange(gw)[None, :] - 1 + r.uniform(-0.35, 0.35, (gh, gw))) * cell
    py = by0 + (np.arange(gh)[:, None] - 1 + r.uniform(-0.35, 0.35, (gh, gw))) * cy_
    hz = r.normal(0, amp * cell, (gh, gw))
    slopes = Canvas(cv.w, cv.h, cv.s, ss=2)
    for j in range(gh - 1):
        for i in range(gw - 1):
            quad = [(j, i), (j, i + 1), (j + 1, i + 1), (j + 1, i)]
            if r.random() < 0.5:
                tris = [(quad[0], quad[1], quad[2]), (quad[0], quad[2], quad[3])]
            else:
                tris = [(quad[0], quad[1], quad[3]), (quad[1], quad[2], quad[3])]
            for t in tris:
                P = np.array([[px[k], py[k], hz[k]] for k in t])
                e1 = P[1] - P[0]
                e2 = P[2] - P[0]
                nrm = np.cross(e1, e2)
                if abs(nrm[2]) < 1e-9:
                    continue
                gx = -nrm[0] / nrm[2]
                gy = -nrm[1] / nrm[2]
                slopes.fill([tuple(p[:2]) for p in P], (gx, gy, 0.0))
    return slopes.img[..., 0], slopes.img[..., 1]


def crumpled(w, h, s, seed, base):
    """Crumpled paper: two scales of random facets lit from the upper left."""
    cv = Canvas(w, h, s)
    u, v = cv.u, cv.v
    nz = Noise(seed + 5)
    gx1, gy1 = facet_slopes(cv, 34.0, 0.32, seed)
    gx2, gy2 = facet_slopes(cv, 13.0, 0.22, seed + 1)
    gx = gx1 + gx2
    gy = gy1 + gy2
    # a few long folds cross the small crumples
    r = np.random.default_rng(seed + 2)
    for i in range(7):
        ang = r.uniform(0, math.pi)
        nx_, ny_ = -math.sin(ang), math.cos(ang)
        d = (u - r.uniform(0, w)) * nx_ + (v - r.uniform(0, h)) * ny_
        k = r.uniform(0.12, 0.3) * (1 if r.random() < 0.5 else -1)
        side = np.tanh(d * s * 1.5)
        gx += k * side * nx_
        gy += k * side * ny_
    lx, ly = -0.6, -0.8
    lam = gx * lx + gy * ly
    shade = 1.0 + 0.17 * np.tanh(lam * 1.3)
    # paper is never glass-sharp: round the creases off slightly
    shade = blur(shade, 0.5 * s)
    shade += 0.16 * (nz.fbm(u / 90.0, v / 90.0, 3) - 0.5)
    fine = nz.fbm(u / 1.8, v / 1.8, 2)
    shade *= 0.975 + 0.05 * fine
    cv.img[:] = np.asarray(base, F32) * shade[..., None]
    # a faint warm/cool split between lit and shaded facets, as on real paper
    t = np.tanh(lam)
    cv.img[..., 0] += 4 * t
    cv.img[..., 2] -= 3 * t
    return cv


def make_papers(outdir):
    for s in (1, 2):
        suffix = "" if s == 1 else "@2x"
        fr = crumpled(220, 460, s, 310, (142, 134, 160))
        save_jpeg(fr.to_image(), os.path.join(outdir, f"frame{suffix}.jpg"))
        pit = washi(480, 640, s, 420, (176, 26, 34))
        save_jpeg(pit.to_image(), os.path.join(outdir, f"pit{suffix}.jpg"))
        save_jpeg(logo(s).to_image(), os.path.join(outdir, f"logo{suffix}.jpg"))


def save_jpeg(im, path):
    im.save(path, format="JPEG", quality=93, subsampling=0, optimize=True)


# ---------------------------------------------------------------------------
# lettering

def enclosed(ground):
    """Cells of a boolean mask not 4-connected to the image border."""
    reach = np.zeros_like(ground)
    reach[0, :] = ground[0, :]
    reach[-1, :] = ground[-1, :]
    reach[:, 0] |= ground[:, 0]
    reach[:, -1] |= ground[:, -1]
    while True:
        grow = reach.copy()
        grow[1:, :] |= reach[:-1, :]
        grow[:-1, :] |= reach[1:, :]
        grow[:, 1:] |= reach[:, :-1]
        grow[:, :-1] |= reach[:, 1:]
        grow &= ground
        if np.array_equal(grow, reach):
            return ground & ~reach
        reach = grow


def text_mask(text, font_path, px, size, pos, stroke, ss):
    im = Image.new("L", (size[0] * ss, size[1] * ss), 0)
    font = ImageFont.truetype(font_path, int(round(px * ss)))
    ImageDraw.Draw(im).text((pos[0] * ss, pos[1] * ss), text, font=font, fill=255,
                            stroke_width=int(round(stroke * ss)), stroke_fill=255)
    return im


def skew_img(im, k):
    """Shear to the right by k (x += k * (h - y)), keeping the size."""
    w, h = im.size
    return im.transform((w, h), Image.AFFINE, (1, k, -k * h, 0, 1, 0), resample=Image.BILINEAR)


def logo(s):
    w, h = 250, 30
    cv = washi(w, h, s, 77, (160, 22, 30), fibres=0.8, flecks=0.6)
    # darker edges frame the banner
    vx = np.minimum(cv.u, w - cv.u) / 12.0
    vy = np.minimum(cv.v, h - cv.v) / 6.0
    cv.img *= (0.72 + 0.28 * smoothstep(0, 1, np.minimum(vx, vy)))[..., None]
    text = "© 2026 もじふる製作委員会"
    ss = 4
    px = 17.0
    font = ImageFont.truetype(FONT_PGOTHIC, int(round(px * s * ss)))
    bb = font.getbbox(text, stroke_width=int(round(0.6 * s * ss)))
    tw = (bb[2] - bb[0]) / (s * ss)
    th = (bb[3] - bb[1]) / (s * ss)
    x = (w - tw) / 2.0 - bb[0] / (s * ss)
    y = (h - th) / 2.0 - bb[1] / (s * ss)
    size = (w * s, h * s)
    pos = (x * s, y * s)
    fill = reduce(np.asarray(text_mask(text, FONT_PGOTHIC, px * s, size, pos, 0.55 * s, ss), F32) / 255, ss)
    edge = reduce(np.asarray(text_mask(text, FONT_PGOTHIC, px * s, size, pos, 2.0 * s, ss), F32) / 255, ss)
    shadow = np.roll(np.roll(edge, s, 0), s, 1)
    cv.blend(blur(shadow, 0.8 * s) * 0.55, (40, 0, 5))
    cv.blend(edge, (8, 48, 14))
    grad = palette_map(clamp01((cv.v - (y + bb[1] / (s * ss))) / th), [(0.0, (190, 255, 150)), (0.45, (70, 230, 80)), (1.0, (20, 160, 50))])
    cv.blend(fill, lambda uu, vv: grad)
    return cv


def lettering(text, size, fill_stops, outline, outer, shadow, skew=0.0, sparkle=0, seed=0,
              bevel=0.35):
    """Big outlined lettering on pure black for the result banners."""
    W, H = size
    ss = 4
    font_px = 100.0
    b1, o1, o2 = 0.030, 0.085, 0.125   # stroke widths relative to font size
    # fit the outer outline into the box with a margin
    font = ImageFont.truetype(FONT_PGOTHIC, int(font_px * ss))
    bb = font.getbbox(text, stroke_width=int(o2 * font_px * ss))
    tw = (bb[2] - bb[0]) / ss + abs(skew) * font_px
    th = (bb[3] - bb[1]) / ss
    scale = min((W - 24) / tw, (H - 26) / th)
    px = font_px * scale
    font = ImageFont.truetype(FONT_PGOTHIC, int(px * ss))
    bb = font.getbbox(text, stroke_width=int(o2 * px * ss))
    tw = (bb[2] - bb[0]) / ss
    th = (bb[3] - bb[1]) / ss
    x = (W - tw) / 2.0 - bb[0] / ss - 2
    y = (H - th) / 2.0 - bb[1] / ss - 2
    top = y + bb[1] / ss + o2 * px
    bottom = top + th - 2 * o2 * px

    def mask(stroke):
        im = text_mask(text, FONT_PGOTHIC, px, (W, H), (x, y), stroke * px, ss)
        if skew:
            im = skew_img(im, skew)
        return np.asarray(im, F32) / 255.0

    m_fill = mask(b1)
    m_line = mask(o1)
    m_outer = mask(o2)
    d = int(round(0.05 * px * ss))
    # an extruded shadow leaves no gap between the letters and their shade
    m_shadow = np.zeros_like(m_outer)
    for k in range(1, d + 1):
        m_shadow[k:, k:] = np.maximum(m_shadow[k:, k:], m_outer[:-k, :-k])

    n = H * ss
    yy = (np.arange(n, dtype=F32)[:, None] + 0.5) / ss
    t = clamp01((yy - top) / (bottom - top))
    grad = np.broadcast_to(palette_map(t, fill_stops), (n, W * ss, 3)).copy()
    # bevel: light from the upper left on a blurred height of the letters
    hgt = blur(m_fill, 0.035 * px * ss)
    gy, gx = np.gradient(hgt)
    lam = (gx * 0.6 + gy * 0.8) * (px * ss * 0.05)
    grad *= (1.0 + bevel * np.tanh(-lam * 3.0))[..., None]
    grad += (255 * 0.35 * clamp01(-lam * 2.0) ** 2)[..., None]

    col = np.zeros((n, W * ss, 3), F32)
    alpha = np.zeros((n, W * ss), F32)

    def over(a, c):
        nonlocal col, alpha
        c = np.asarray(c, F32)
        col = col * (1 - a)[..., None] + c * a[..., None]
        alpha = alpha * (1 - a) + a

    over(m_shadow, shadow)
    over(m_outer, outer)
    over(m_line, outline)
    over(m_fill, np.clip(grad, 0, 255))

    if sparkle:
        r = np.random.default_rng(seed)
        sp = Image.new("L", (W * ss, H * ss), 0)
        dr = ImageDraw.Draw(sp)
        ys_, xs_ = np.nonzero(m_outer > 0.5)
        for i in range(sparkle):
            j = r.integers(len(xs_))
            cx, cy = xs_[j] / ss, ys_[j] / ss
            if cy > top + 0.45 * (bottom - top):
                cy = top + r.uniform(0, 0.3) * (bottom - top)
            R = r.uniform(0.2, 0.3) * px
            rr = R * 0.13
            pts = []
            for kk in range(8):
                a = kk * math.pi / 4
                rad = R if kk % 2 == 0 else rr
                if kk % 4 == 2:
                    rad = R * 0.7
                pts.append(((cx + rad * math.cos(a)) * ss, (cy + rad * math.sin(a)) * ss))
            dr.polygon(pts, fill=255)
            dr.ellipse([(cx - rr * 1.6) * ss, (cy - rr * 1.6) * ss, (cx + rr * 1.6) * ss, (cy + rr * 1.6) * ss], fill=255)
        m_sp = np.asarray(sp, F32) / 255.0
        over(m_sp, (255, 252, 225))

    cov = reduce(alpha, ss)
    pre = reduce(col * alpha[..., None], ss)
    rgb = pre / np.maximum(cov, 1e-6)[..., None]
    keep = cov >= 0.45
    # pockets of ground fully enclosed by lettering would read as black
    # holes once keyed, so they take the shadow colour
    holes = enclosed(~keep)
    rgb[holes] = np.asarray(shadow, F32)
    keep |= holes
    rgb = np.clip(np.round(rgb), 0, 255).astype(np.uint8)
    rgb[~keep] = 0
    rgb[keep & (rgb.max(axis=-1) == 0)] = 1
    return rgb


def make_lettering(datadir):
    over = lettering(
        "ゲームオーバー", (480, 124),
        [(0.0, (238, 244, 252)), (0.38, (170, 188, 214)), (0.5, (88, 104, 140)),
         (0.62, (120, 140, 178)), (1.0, (205, 218, 238))],
        outline=(18, 26, 58), outer=(150, 168, 205), shadow=(14, 14, 30))
    save_bmp24(over, os.path.join(datadir, "GameOver.bmp"))
    stage = lettering(
        "ステージクリア！", (500, 124),
        [(0.0, (255, 252, 190)), (0.35, (255, 214, 60)), (0.7, (255, 128, 24)), (1.0, (236, 60, 30))],
        outline=(112, 18, 8), outer=(255, 250, 235), shadow=(40, 10, 6), skew=0.12)
    save_bmp24(stage, os.path.join(datadir, "StageClear.bmp"))
    clear = lettering(
        "ゲームクリア！", (480, 132),
        [(0.0, (255, 250, 210)), (0.3, (255, 222, 110)), (0.52, (214, 150, 24)),
         (0.6, (186, 118, 14)), (1.0, (255, 214, 96))],
        outline=(82, 40, 0), outer=(255, 238, 180), shadow=(34, 18, 2), skew=0.12,
        sparkle=6, seed=9)
    save_bmp24(clear, os.path.join(datadir, "GameClear.bmp"))


# ---------------------------------------------------------------------------
# background: a walled old town on a rocky coast, seen from the sea side

HOR = 212.0
FRONT_TOP = [(-5, 398), (60, 396), (130, 392), (210, 388), (290, 384), (360, 378),
             (420, 370), (475, 360), (528, 349)]
EAST_TOP = [(560, 321), (546, 296), (531, 273), (516, 255), (504, 242)]
BACK_TOP = [(-5, 236), (40, 232), (100, 238), (170, 242), (260, 246), (360, 248),
            (450, 247), (504, 242)]
SEA_LINE = [(-5, 478), (80, 476), (170, 472), (260, 468), (340, 462), (420, 452),
            (480, 441), (530, 428), (574, 408), (596, 378), (594, 340), (580, 306),
            (563, 280), (546, 259), (532, 243), (522, 231), (514, 221), (508, 214)]
FOREGROUND = [(-5, 552), (30, 546), (70, 556), (110, 566), (150, 590), (190, 612),
              (220, 634), (250, 652)]
RIDGE = [(-5, 48), (30, 44), (80, 52), (140, 66), (200, 88), (262, 112), (326, 138),
         (388, 163), (438, 184), (476, 198), (500, 206), (514, 213)]
RIDGE = [(x, y + 26 * (1 - x / 514.0)) for x, y in RIDGE]
SUN = np.array([-0.72, -0.55], F32)   # screen direction towards the sun


def facet_light(cv, layers, seed, box, stretch):
    """How much a faceted rock surface faces the sun, -1..1."""
    gx = np.zeros((cv.H, cv.W), F32)
    gy = np.zeros((cv.H, cv.W), F32)
    for k, (cell, amp) in enumerate(layers):
        a, b = facet_slopes(cv, cell, amp, seed + k, box, stretch)
        gx += a
        gy += b
    return np.tanh(-(gx * SUN[0] + gy * SUN[1]) * 1.4)


def front_h(x):
    return 42.0 - 11.0 * clamp01(x / 530.0)


def east_h(y):
    return 14.0 + 14.0 * clamp01((y - 242.0) / 80.0)


def relief(nz, u, v, sx, sy, octaves, k):
    """Lambert-ish shading of an fbm height field, lit from the upper left."""
    e = 0.7
    h0 = nz.fbm(u / sx, v / sy, octaves)
    hx = nz.fbm((u + e) / sx, v / sy, octaves) - h0
    hy = nz.fbm(u / sx, (v + e) / sy, octaves) - h0
    return h0, np.tanh((hx * SUN[0] + hy * SUN[1]) * -k)


class Town:
    """Geometry helpers shared by the background passes."""

    def __init__(self):
        self.nz = Noise(2024)
        self.nz2 = Noise(77)

    def yb(self, x):
        return interp_line(BACK_TOP, x) + 7

    def yf(self, x):
        return interp_line(FRONT_TOP, x)

    @staticmethod
    def xr(y):
        ys = [240, 255, 273, 296, 321, 345, 400]
        xs = [502, 514, 529, 544, 557, 546, 536]
        return float(np.interp(y, ys, xs))


def sky(cv):
    u, v = cv.u, cv.v
    nz = Noise(11)
    t = clamp01(v / HOR)
    col = palette_map(t, [(0.0, (46, 98, 176)), (0.5, (98, 148, 208)), (0.82, (160, 192, 224)),
                          (1.0, (206, 220, 230))])
    glow = np.exp(-np.hypot(u + 60, v + 80) / 300.0)
    col += np.array([255, 230, 190], F32) * (0.16 * glow)[..., None]
    cv.img[:] = col
    # cumulus banks low over the sea, lit from the upper left
    band = smoothstep(70, 150, v) * (1 - smoothstep(185, HOR, v))

    def dens(uu, vv):
        return smoothstep(0.5, 0.78, nz.fbm(uu / 120.0, vv / 30.0, 5)) * band

    d0 = dens(u, v)
    d1 = dens(u - 5, v - 7)
    lit = clamp01(0.75 - (d1 - d0) * 2.5)
    ccol = palette_map(lit, [(0.0, (168, 180, 202)), (0.6, (222, 228, 236)), (1.0, (255, 253, 248))])
    cv.blend(clamp01(d0 * 1.4) * 0.9, lambda uu, vv: ccol)
    # thin high cirrus
    cirrus = smoothstep(0.56, 0.82, nz.fbm(u / 240.0 + 30, v / 12.0, 4)) * (1 - smoothstep(40, 140, v))
    cv.blend(cirrus * 0.45, (236, 242, 250))


def sea(cv):
    u, v = cv.u, cv.v
    nz = Noise(31)
    dy = np.maximum(v - HOR, 0.35)
    t = clamp01(dy / (cv.h - HOR))
    col = palette_map(t ** 0.6, [(0.0, (128, 156, 182)), (0.05, (66, 110, 162)), (0.28, (28, 80, 150)),
                                 (0.65, (16, 58, 126)), (1.0, (9, 38, 96))])
    # waves on a ground plane seen in foreshortening
    X = (u - 520.0) / dy * 24.0
    Z = 36000.0 / dy
    fade = smoothstep(3, 70, dy)
    w = nz.fbm(X / 3.6, Z / 6.0, 4)
    w2 = nz.fbm(X / 3.6, (Z + 1.5) / 6.0, 4)
    slope = (w - w2) * 6.0
    col *= (1.0 + fade * (0.18 * (w - 0.5) + 0.2 * np.tanh(slope)))[..., None]
    sky_ref = np.array([130, 166, 204], F32)
    crest = smoothstep(0.35, 1.0, slope) * fade * 0.28
    col += (sky_ref - col) * crest[..., None]
    # sparse sun glints on the nearer swell
    g = smoothstep(0.8, 0.95, nz.fbm(X * 1.3 + 9, Z / 3.0, 3)) * smoothstep(30, 200, dy)
    col += (np.array([235, 240, 245], F32) - col) * (g * 0.5)[..., None]
    horizon = clamp01((v - HOR) * cv.s + 0.5)
    cv.blend(horizon, lambda uu, vv: col)


def distant_coast(cv):
    pts = [(498, HOR + 1), (520, 208), (560, 205), (600, 206), (640, 209), (680, HOR + 0.5), (680, HOR + 2), (498, HOR + 2)]
    cv.fill(pts, (146, 166, 184))
    pts = [(610, HOR + 1), (636, 207.5), (660, 208.5), (700, 210.5), (720, HOR + 1)]
    cv.fill(pts, (156, 174, 190))


def mountain(cv, town):
    nz = town.nz
    ridge = rough_line(RIDGE, 5.0, 1.5, 406, scale=10.0, persp=False)
    pts = ridge + [(508, 216), (504, 242), (-5, 300)]
    u, v = cv.u, cv.v
    # height: broad swells plus ribs and gullies running down the fall line
    xs = u + 0.25 * v
    rib = 1 - np.abs(2 * nz.fbm(xs / 30.0, v / 80.0, 4) - 1)
    hgt = 50 * nz.fbm(u / 170.0, v / 90.0, 3) + 14 * nz.fbm(u / 45.0 + 3, v / 30.0, 3) + 4 * rib + 2 * nz.fbm(u / 10.0, v / 10.0, 3)
    gy, gx = np.gradient(hgt, 1.0 / cv.s)
    lit = np.tanh(-(gx * SUN[0] + gy * SUN[1]) * 1.6)
    lower = clamp01((v - interp_ridge(ridge, u)) / 140.0)
    # scrub grows thicker low down and in the gullies
    density = 0.3 + 0.45 * lower + 0.15 * (1 - rib) + 0.4 * (nz.fbm(u / 40.0 + 7, v / 30.0, 3) - 0.5)
    dots = nz.fbm(u / 2.6 + 31, v / 2.0, 3)
    scrub = blur(smoothstep(1.02 - density - 0.06, 1.02 - density + 0.06, dots), 0.45 * cv.s)
    col = lerp(np.array([168, 162, 136], F32), np.array([62, 84, 50], F32), scrub[..., None])
    col *= (0.82 + 0.3 * lit)[..., None]
    # aerial haze grows with height on the slope
    haze = 0.2 + 0.32 * clamp01((235 - v) / 170.0)
    col = lerp(col, np.array([168, 186, 204], F32), haze[..., None])
    cv.fill(pts, lambda uu, vv: col[(vv * cv.s).astype(int).clip(0, cv.H - 1), (uu * cv.s).astype(int).clip(0, cv.W - 1)])
    # the old fort on the summit
    fx = 150.0
    fy = interp_line(RIDGE, fx) + 1
    cv.fill([(fx - 9, fy + 2), (fx + 9, fy + 2), (fx + 9, fy - 5), (fx - 9, fy - 5)], (196, 198, 196))
    cv.fill([(fx + 5, fy + 2), (fx + 9, fy + 2), (fx + 9, fy - 5), (fx + 5, fy - 5)], (150, 160, 170))
    cv.fill([(fx - 0.3, fy - 5), (fx + 0.3, fy - 5), (fx + 0.3, fy - 13), (fx - 0.3, fy - 13)], (90, 96, 104))
    # scattered houses and cypresses on the slope outside the walls
    r = np.random.default_rng(5)
    items = []
    for i in range(60):
        x = r.uniform(0, 500)
        ytop = interp_line(RIDGE, x)
        y = interp_line(BACK_TOP, x) - 4 - r.exponential(14)
        if y <= ytop + 20:
            continue
        items.append((y, x, r.random() < 0.55, r.random(), r.random()))
    items.sort()
    for y, x, is_house, a, b in items:
        haze = 0.25 + 0.25 * clamp01((230 - y) / 60)
        if is_house:
            w = 6 + 4 * a
            fac = lerp(np.array([226, 214, 190], F32), np.array([168, 186, 204], F32), haze)
            roof = lerp(np.array([196, 96, 58], F32), np.array([168, 186, 204], F32), haze)
            cv.fill([(x, y), (x + w, y), (x + w, y + 4), (x, y + 4)], fac)
            cv.fill([(x - 0.5, y + 0.3), (x + w + 0.5, y + 0.3), (x + w - 1.5, y - 2.5), (x + 1.5, y - 2.5)], roof)
        else:
            g = lerp(np.array([44, 66, 40], F32), np.array([168, 186, 204], F32), haze * 0.8)
            hgt = 7 + 6 * b
            cv.fill(ellipse_pts(x, y - hgt / 2, 1.6, hgt / 2, 16), g)


def interp_ridge(ridge, u):
    xs = np.array([p[0] for p in ridge], F32)
    ys = np.array([p[1] for p in ridge], F32)
    order = np.argsort(xs)
    return np.interp(u, xs[order], ys[order]).astype(F32)


def house_list(town):
    r = np.random.default_rng(7)
    roof_pal = [(206, 98, 54), (214, 112, 64), (196, 90, 52), (188, 104, 70),
                (166, 96, 68), (178, 110, 80), (152, 92, 68), (220, 124, 76), (170, 120, 96)]
    fac_pal = [(228, 216, 190), (216, 198, 162), (236, 228, 208), (204, 188, 154),
               (222, 202, 170), (194, 180, 154), (232, 210, 176), (212, 206, 190)]
    houses = []
    n_rows = 21
    for i in range(n_rows):
        t = (i / (n_rows - 1)) ** 1.3
        x = -18 + r.uniform(0, 8)
        while True:
            sc = 0.55 + 0.5 * t
            w = r.uniform(14, 27) * sc
            xc = x + w / 2
            ye = lerp(town.yb(xc) + 4, town.yf(xc) - 3, t) + r.normal(0, 1.4 * sc)
            if x + w > town.xr(ye) - 2:
                break
            h = dict(x0=x, x1=x + w, ye=ye, sc=sc, t=t,
                     kind="gable" if r.random() < 0.3 else "hip",
                     dp=r.uniform(0.32, 0.55) * w, hp=r.uniform(0.16, 0.28) * w,
                     hf=r.uniform(10, 17) * sc,
                     roof=roof_pal[r.integers(len(roof_pal))],
                     fac=fac_pal[r.integers(len(fac_pal))],
                     shutter=r.random(), floors=r.random(), seed=int(r.integers(1 << 30)))
            houses.append(h)
            gap = r.uniform(-2.5, 1.5) * sc if r.random() < 0.85 else r.uniform(2, 5) * sc
            x += w + gap
    return houses


def haze_mix(c, t):
    """Farther (small t) parts of the town take on a little of the air's blue."""
    amt = 0.16 * (1 - t)
    return tuple(np.asarray(c, F32) * (1 - amt) + np.array([172, 188, 204], F32) * amt)


def dp_top(h):
    if h["kind"] == "hip":
        return max(h["dp"], h["dp"] / 2 + h["hp"])
    return 0.3 * (h["x1"] - h["x0"]) + h["dp"]


def draw_house(cv, town, h):
    nz = town.nz
    x0, x1, ye, sc, t = h["x0"], h["x1"], h["ye"], h["sc"], h["t"]
    w = x1 - x0
    fac = np.asarray(haze_mix(h["fac"], t), F32)
    roof = np.asarray(haze_mix(h["roof"], t), F32)
    hf = h["hf"]

    def facade(uu, vv, shade=0.92):
        n = nz.fbm(uu / 4.0 + 5, vv / 4.0, 2)
        eave = 1 - 0.38 * np.exp(-np.maximum(vv - ye, 0) / (1.6 * sc))
        return fac * (shade * (0.93 + 0.14 * n) * eave)[..., None]

    # the sun is on the left, so each block throws a shadow to its right
    top = ye - dp_top(h)
    cv.fill([(x1, top), (x1 + 0.45 * w, top + 2 * sc), (x1 + 0.45 * w, ye + hf * 0.6), (x1, ye + hf * 0.6)],
            (40, 30, 36), alpha=0.28)
    cv.fill([(x0, ye), (x1, ye), (x1, ye + hf), (x0, ye + hf)], facade)
    # a darker sliver of the side wall gives each block some depth
    cv.fill([(x1 - 1.4 * sc, ye), (x1, ye), (x1, ye + hf), (x1 - 1.4 * sc, ye + hf)], fac * 0.62)
    # windows with shutters
    nwin = max(1, int(w / (6.5 * sc)))
    shutter = [(60, 92, 70), (72, 62, 52), (110, 76, 50), (64, 58, 56)][int(h["shutter"] * 4)]
    for row in range(1 + (h["floors"] > 0.4)):
        wy = ye + (3.2 + 6.0 * row) * sc
        if wy + 2.8 * sc > ye + hf:
            break
        for k in range(nwin):
            wx = x0 + (k + 0.5) * w / nwin - 0.9 * sc
            cv.fill([(wx, wy), (wx + 1.8 * sc, wy), (wx + 1.8 * sc, wy + 2.8 * sc), (wx, wy + 2.8 * sc)], shutter)

    period = 2.6 * sc
    seed_off = (h["seed"] % 997) * 0.37

    def roof_fn(shade, vertical=True):
        def f(uu, vv):
            ph = uu if vertical else vv
            tile = np.sin(ph * (2 * math.pi / period))
            n = nz.fbm(uu / 6.0 + seed_off, vv / 6.0, 3)
            return roof * (shade * (0.97 + 0.06 * tile + 0.26 * (n - 0.5)))[..., None]
        return f

    ov = 0.9 * sc
    dp, hp = h["dp"], h["hp"]
    if h["kind"] == "hip":
        yr = ye - dp / 2 - hp
        ins = min(dp * 0.55, w / 2 - 1.0)
        yb_ = ye - dp
        L, R = x0 - ov, x1 + ov
        cv.fill([(L, yb_), (R, yb_), (x1 - ins, yr), (x0 + ins, yr)], roof_fn(0.66))
        cv.fill([(L, ye), (L, yb_), (x0 + ins, yr)], roof_fn(1.14, False))
        cv.fill([(R, ye), (R, yb_), (x1 - ins, yr)], roof_fn(0.6, False))
        cv.fill([(L, ye + 0.4), (R, ye + 0.4), (x1 - ins, yr), (x0 + ins, yr)], roof_fn(0.95))
        # ridge catches the light
        cv.fill([(x0 + ins, yr - 0.35), (x1 - ins, yr - 0.35), (x1 - ins, yr + 0.45), (x0 + ins, yr + 0.45)], roof * 1.12)
    else:
        xm = (x0 + x1) / 2
        hg = 0.3 * w
        L, R = x0 - ov, x1 + ov
        top = ye - hg
        cv.fill([(L, ye + 0.5), (xm, top - ov), (xm, top - ov - dp), (L, ye - dp)], roof_fn(1.08, False))
        cv.fill([(R, ye + 0.5), (xm, top - ov), (xm, top - ov - dp), (R, ye - dp)], roof_fn(0.62, False))
        cv.fill([(x0 + ov, ye + 0.2), (x1 - ov, ye + 0.2), (xm, top + ov * 0.8)],
                lambda uu, vv: fac * (0.86 + 0.1 * nz.fbm(uu / 4.0 + 5, vv / 4.0, 2))[..., None])


def draw_tree(cv, x, y, size, nz, kind):
    dark = np.array([40, 66, 38], F32)

    def foliage(cx, cy, rx, ry):
        def f(uu, vv):
            nxp = (uu - cx) / rx
            nyp = (vv - cy) / ry
            lit = clamp01(-(nxp * 0.7 + nyp * 0.6) * 0.8 + 0.45)
            n = nz.fbm(uu / 1.6, vv / 1.6, 2)
            return dark * (0.7 + 0.75 * lit + 0.35 * (n - 0.5))[..., None]
        return f

    if kind == "cypress":
        cv.fill(ellipse_pts(x, y - size, size * 0.22, size, 24), foliage(x, y - size, size * 0.22, size))
    else:
        cv.fill([(x - 0.5, y), (x + 0.5, y), (x + 0.4, y - size * 0.6), (x - 0.4, y - size * 0.6)], (70, 56, 44))
        for dx, dy, rr in ((-0.35, -0.75, 0.4), (0.3, -0.8, 0.42), (0.0, -1.0, 0.45)):
            cx, cy = x + dx * size, y + dy * size
            cv.fill(ellipse_pts(cx, cy, rr * size, rr * size * 0.7, 20), foliage(cx, cy, rr * size, rr * size * 0.7))


def stone_fn(nz, shade, course=3.1, tint=(216, 200, 170)):
    base = np.asarray(tint, F32)

    def f(uu, vv):
        n = nz.fbm(uu / 3.0, vv / 2.2, 3)
        courses = np.abs(np.sin(vv * (math.pi / course)))
        joints = smoothstep(0.0, 0.25, courses)
        stains = smoothstep(0.5, 0.8, nz.fbm(uu / 7.0 + 40, vv / 26.0, 3))
        k = shade * (0.9 + 0.22 * (n - 0.5)) * (0.9 + 0.1 * joints) * (1 - 0.16 * stains)
        return base * k[..., None]
    return f


def merlons(cv, line, x_from, x_to, h, shade_col, step=5.0, lift=0.0):
    x = x_from
    while x < x_to - 2:
        y0 = interp_line(line, x) - lift
        y1 = interp_line(line, x + step * 0.55) - lift
        cv.fill([(x, y0), (x + step * 0.55, y1), (x + step * 0.55, y1 - h), (x, y0 - h)], shade_col)
        x += step


def round_tower(cv, nz, cx, top, bottom, r_top, r_bot, crown=True, tint=(214, 198, 166)):
    base = np.asarray(tint, F32)

    def f(uu, vv):
        rr = lerp(r_top, r_bot, clamp01((vv - top) / (bottom - top)) ** 2.5)
        nx_ = clamp01((uu - cx) / rr * 0.5 + 0.5) * 2 - 1
        nz_ = np.sqrt(clamp01(1 - nx_ * nx_))
        lit = clamp01(-nx_ * 0.75 + nz_ * 0.55)
        n = nz.fbm(uu / 3.0, vv / 2.2, 3)
        joints = smoothstep(0.0, 0.25, np.abs(np.sin(vv * math.pi / 3.1)))
        stains = smoothstep(0.5, 0.8, nz.fbm(uu / 7.0 + 40, vv / 26.0, 3))
        k = (0.42 + 0.7 * lit) * (0.9 + 0.2 * (n - 0.5)) * (0.92 + 0.08 * joints) * (1 - 0.14 * stains)
        return base * k[..., None]

    pts = []
    steps = 24
    for i in range(steps + 1):
        y = top + (bottom - top) * i / steps
        rr = lerp(r_top, r_bot, (i / steps) ** 2.5)
        pts.append((cx + rr, y))
    for i in range(steps, -1, -1):
        y = top + (bottom - top) * i / steps
        rr = lerp(r_top, r_bot, (i / steps) ** 2.5)
        pts.append((cx - rr, y))
    # the rounded bottom edge of the top ring seen from above
    cv.fill(pts, f)
    cv.fill(ellipse_pts(cx, top, r_top, r_top * 0.28, 48), f)
    if crown:
        cv.fill(ellipse_pts(cx, top - 0.6, r_top - 2.2, r_top * 0.22, 48), base * 0.45)
        # merlons around the visible front half of the parapet
        n = int(r_top * 0.9)
        for i in range(n + 1):
            a = math.pi * (i + 0.5) / (n + 1)
            x = cx + r_top * math.cos(a) * 0.96
            y = top + r_top * 0.28 * math.sin(a)
            wdt = 1.6 * math.sin(a) + 0.4
            lit = clamp01(-math.cos(a) * 0.75 + math.sin(a) * 0.55)
            cv.fill([(x - wdt / 2, y), (x + wdt / 2, y), (x + wdt / 2, y - 3.0), (x - wdt / 2, y - 3.0)],
                    base * (0.45 + 0.7 * lit))


def square_tower(cv, nz, x, w, top, bottom, side=5.0):
    cv.fill([(x + w, top), (x + w + side, top - 2.5), (x + w + side, bottom - 2.5), (x + w, bottom)], stone_fn(nz, 0.58))
    cv.fill([(x, top), (x + w, top), (x + w, bottom), (x, bottom)], stone_fn(nz, 0.9))
    cv.fill([(x - 1, top - 1.2), (x + w + 1, top - 1.2), (x + w + 1, top + 1.0), (x - 1, top + 1.0)], (236, 224, 198))
    k = x - 0.5
    while k < x + w:
        cv.fill([(k, top - 1.0), (k + 2.6, top - 1.0), (k + 2.6, top - 4.0), (k, top - 4.0)], (226, 212, 184))
        k += 4.4
    for sx in (x + w * 0.3, x + w * 0.7):
        cv.fill([(sx - 0.6, top + 8), (sx + 0.6, top + 8), (sx + 0.6, top + 13), (sx - 0.6, top + 13)], (70, 60, 52))


def bell_tower(cv, nz, cx, base_y, top_y, w, cap="pyramid"):
    x0, x1 = cx - w / 2, cx + w / 2
    cv.fill([(x0, top_y), (x1, top_y), (x1, base_y), (x0, base_y)], stone_fn(nz, 0.92, tint=(222, 208, 180)))
    cv.fill([(x1 - w * 0.28, top_y), (x1, top_y), (x1, base_y), (x1 - w * 0.28, base_y)], stone_fn(nz, 0.62, tint=(222, 208, 180)))
    # belfry arches
    by = top_y + 3.0
    for k in range(2):
        ax = x0 + w * (0.27 + 0.46 * k)
        cv.fill([(ax - 1.2, by + 6), (ax - 1.2, by + 2)] + ellipse_pts(ax, by + 2, 1.2, 1.4, 8, math.pi, 2 * math.pi) + [(ax + 1.2, by + 6)], (56, 48, 44))
    cv.fill([(x0 - 1, top_y - 0.6), (x1 + 1, top_y - 0.6), (x1 + 1, top_y + 0.8), (x0 - 1, top_y + 0.8)], (238, 228, 204))
    if cap == "pyramid":
        cv.fill([(x0 - 0.5, top_y - 0.5), (cx, top_y - w * 0.95), (cx, top_y - 0.5)], (200, 108, 66))
        cv.fill([(cx, top_y - 0.5), (cx, top_y - w * 0.95), (x1 + 0.5, top_y - 0.5)], (140, 72, 46))
    else:
        cv.fill(ellipse_pts(cx, top_y - 0.5, w / 2 + 0.3, w * 0.55, 24, math.pi, 2 * math.pi), (126, 138, 128))
        cv.fill(ellipse_pts(cx - w * 0.15, top_y - w * 0.25, w * 0.16, w * 0.12, 12), (176, 188, 176))
        cv.fill([(cx - 0.35, top_y - w * 0.55), (cx + 0.35, top_y - w * 0.55), (cx + 0.35, top_y - w * 0.95), (cx - 0.35, top_y - w * 0.95)], (90, 90, 86))


def dome(cv, nz, cx, base_y, r):
    drum_top = base_y - r * 0.7
    cv.fill([(cx - r * 0.95, drum_top), (cx + r * 0.95, drum_top), (cx + r * 0.95, base_y + 6), (cx - r * 0.95, base_y + 6)], stone_fn(nz, 0.9, tint=(226, 214, 190)))
    cv.fill([(cx + r * 0.45, drum_top), (cx + r * 0.95, drum_top), (cx + r * 0.95, base_y + 6), (cx + r * 0.45, base_y + 6)], stone_fn(nz, 0.62, tint=(226, 214, 190)))
    for k in range(4):
        wx = cx - r * 0.7 + k * r * 0.42
        cv.fill([(wx, drum_top + 2.5), (wx + 1.4, drum_top + 2.5), (wx + 1.4, drum_top + 5.5), (wx, drum_top + 5.5)], (70, 62, 58))
    base = np.array([140, 150, 140], F32)

    def f(uu, vv):
        nx_ = (uu - cx) / r
        ny_ = (vv - drum_top) / (r * 0.95)
        nz_ = np.sqrt(clamp01(1 - nx_ * nx_ - ny_ * ny_))
        lit = clamp01(-nx_ * 0.6 - ny_ * 0.5 + nz_ * 0.6)
        ribs = 0.94 + 0.06 * np.cos(np.arcsin(np.clip(nx_, -1, 1)) * 10)
        return base * ((0.38 + 0.85 * lit) * ribs)[..., None]

    cv.fill([(cx - r, drum_top)] + ellipse_pts(cx, drum_top, r, r * 0.95, 40, math.pi, 2 * math.pi), f)
    cv.fill([(cx - r - 0.6, drum_top - 0.6), (cx + r + 0.6, drum_top - 0.6), (cx + r + 0.6, drum_top + 0.8), (cx - r - 0.6, drum_top + 0.8)], (236, 226, 204))
    lt = drum_top - r * 0.95
    cv.fill([(cx - 2.2, lt + 1), (cx + 2.2, lt + 1), (cx + 2.2, lt - 3.5), (cx - 2.2, lt - 3.5)], stone_fn(nz, 0.9, tint=(226, 214, 190)))
    cv.fill(ellipse_pts(cx, lt - 3.5, 2.6, 2.0, 16, math.pi, 2 * math.pi), base * 0.9)
    cv.fill([(cx - 0.3, lt - 5), (cx + 0.3, lt - 5), (cx + 0.3, lt - 8.5), (cx - 0.3, lt - 8.5)], (80, 80, 76))


def background(s):
    W, H = 800, 649
    cv = Canvas(W, H, s)
    town = Town()
    nz = town.nz
    sky(cv)
    sea(cv)
    distant_coast(cv)

    # water close to the rocks: shallower turquoise and breaking foam
    shore = rough_line(SEA_LINE, 16.0, 1.5, 404)
    fg = rough_line(FOREGROUND, 20.0, 1.5, 405, scale=20.0)
    fg_pts = fg + [(260, 660), (-5, 660)]
    land = np.maximum(cv.full_coverage(shore + [(508, 150), (-5, 150)]), cv.full_coverage(fg_pts))
    near = blur(land, 5 * s)
    close = blur(land, 1.6 * s)
    u, v = cv.u, cv.v
    # far shores are too distant to show surf
    sea_only = (1 - land) * smoothstep(HOR + 4, HOR + 40, v)
    cv.blend(clamp01(near * 1.6) * 0.55 * sea_only, (40, 118, 134))
    fn = nz.fbm(u / 3.0, v / 1.6, 4)
    foam = clamp01(smoothstep(0.06, 0.4, close) * 1.2 + smoothstep(0.03, 0.3, near) * smoothstep(0.5, 0.68, fn) * 0.9)
    foam *= smoothstep(0.4, 0.6, nz.fbm(u / 9.0 + 3, v / 4.0, 3) + 0.2)
    cv.blend(foam * sea_only * 0.9, (236, 244, 246))

    mountain(cv, town)

    # dark alleys show wherever roofs leave a gap
    town_pts = BACK_TOP + EAST_TOP[::-1] + [(528, 349)] + FRONT_TOP[::-1]
    cv.fill(town_pts, (92, 74, 62))

    # landward walls on the hill with the great round fortress at the corner
    back_face = [(x, y) for x, y in BACK_TOP] + [(x, y + 12) for x, y in BACK_TOP[::-1]]
    cv.fill(back_face, stone_fn(nz, 0.78, tint=(208, 196, 172)))
    merlons(cv, BACK_TOP, 0, 500, 2.6, (214, 202, 178), step=4.6)
    round_tower(cv, nz, 60, 206, 262, 19, 27, tint=(212, 198, 170))
    round_tower(cv, nz, 60, 190, 208, 12, 12.5, tint=(214, 200, 172))

    houses = house_list(town)
    landmarks = [
        (0.40, lambda: dome(cv, nz, 418, lerp(town.yb(418), town.yf(418), 0.40), 13)),
        (0.50, lambda: bell_tower(cv, nz, 470, lerp(town.yb(470), town.yf(470), 0.5) + 6, 256, 10, "dome")),
        (0.62, lambda: bell_tower(cv, nz, 112, lerp(town.yb(112), town.yf(112), 0.62), 282, 9, "pyramid")),
        (0.22, lambda: bell_tower(cv, nz, 300, lerp(town.yb(300), town.yf(300), 0.22) + 6, 240, 8, "pyramid")),
    ]
    r = np.random.default_rng(99)
    trees = []
    for i in range(26):
        t = r.uniform(0.05, 0.95)
        x = r.uniform(5, 480)
        trees.append((t, x, r.uniform(5, 9) * (0.55 + 0.5 * t), "cypress" if r.random() < 0.4 else "pine"))
    items = [(h["t"], 0, h) for h in houses] + [(t, 1, f) for t, f in landmarks] + [(tr[0], 2, tr) for tr in trees]
    items.sort(key=lambda it: (it[0], it[1]))
    for t, kind, obj in items:
        if kind == 0:
            draw_house(cv, town, obj)
        elif kind == 1:
            obj()
        else:
            tt, x, size, tk = obj
            y = lerp(town.yb(x), town.yf(x), tt) + 3
            draw_tree(cv, x, y, size, town.nz2, tk)

    # rocks from the wall feet down to the water
    upper = [(x, y + front_h(x) - 3) for x, y in FRONT_TOP] + [(560, 372)] + \
            [(x + 1, y + east_h(y) - 3) for x, y in EAST_TOP]
    rock_pts = upper + shore[::-1]
    h0, lit = relief(nz, u, v, 26.0, 11.0, 5, 70.0)
    _, lit2 = relief(town.nz2, u, v, 8.0, 5.0, 3, 40.0)
    crack = 1 - smoothstep(0.0, 0.03, np.abs(town.nz2.fbm(u / 16.0 + 7, v / 7.0, 3) - 0.5))
    # angular limestone blocks: random facets at two sizes
    fa = facet_light(cv, ((16.0, 0.5), (6.0, 0.35)), 501, (-10, 300, 610, 500), 0.6)
    rcol = lerp(np.array([150, 140, 122], F32), np.array([208, 198, 176], F32), smoothstep(0.3, 0.7, h0)[..., None])
    rcol *= (0.8 + 0.26 * fa + 0.12 * lit + 0.06 * lit2)[..., None]
    rcol *= (1 - 0.25 * crack * smoothstep(0.2, 0.6, lit + 0.5))[..., None]
    # dark wet stone and a band of weed at the waterline
    wet = clamp01(blur(1 - land, 2.5 * s) * 2.6)
    rcol = lerp(rcol, rcol * np.array([0.46, 0.45, 0.4], F32), wet[..., None])
    rock_at = lambda uu, vv: rcol[(vv * s).astype(int).clip(0, cv.H - 1), (uu * s).astype(int).clip(0, cv.W - 1)]
    cv.fill(rock_pts, rock_at)
    h1, lit1 = relief(town.nz2, u, v, 60.0, 30.0, 5, 60.0)
    fb = facet_light(cv, ((40.0, 0.45), (15.0, 0.35), (6.0, 0.2)), 502, (-10, 520, 270, 660), 0.7)
    fcol = lerp(np.array([118, 108, 94], F32), np.array([192, 180, 158], F32), smoothstep(0.25, 0.75, h1)[..., None])
    fcol *= (0.72 + 0.36 * fb + 0.1 * lit1 + 0.06 * lit2)[..., None]
    fcol *= (1 - 0.3 * crack)[..., None]
    fcol = lerp(fcol, fcol * 0.45, wet[..., None])
    cv.fill(fg_pts, lambda uu, vv: fcol[(vv * s).astype(int).clip(0, cv.H - 1), (uu * s).astype(int).clip(0, cv.W - 1)])
    # spray where the swell hits the rocks
    spray = smoothstep(0.2, 0.5, close) * (1 - land) + \
        smoothstep(0.6, 0.8, fn) * land * (1 - smoothstep(0.7, 0.97, near)) * 0.7
    cv.blend(clamp01(spray * smoothstep(HOR + 4, HOR + 40, v)) * 0.85, (240, 246, 248))

    # east wall, turned away from the sun
    east_face = EAST_TOP + [(x, y + east_h(y)) for x, y in EAST_TOP[::-1]]
    cv.fill(east_face, stone_fn(nz, 0.6))
    merlons(cv, EAST_TOP, 504, 560, 2.6, (160, 148, 126), step=4.4)
    # front (sea) wall with its square towers
    front_face = FRONT_TOP + [(x, y + front_h(x)) for x, y in FRONT_TOP[::-1]]
    fx_ = np.array([p[0] for p in FRONT_TOP], F32)
    fy_ = np.array([p[1] for p in FRONT_TOP], F32)
    stone = stone_fn(nz, 0.94, tint=(222, 204, 172))

    def front_wall(uu, vv):
        top = np.interp(uu, fx_, fy_)
        rel = (vv - top) / front_h(uu)
        # a moulded string course, and the foot darkened by the rocks around it
        cord = np.exp(-((rel - 0.3) / 0.035) ** 2)
        under = np.exp(-((rel - 0.36) / 0.04) ** 2)
        k = (1 - 0.22 * smoothstep(0.55, 1.0, rel)) * (1 + 0.12 * cord - 0.14 * under)
        return stone(uu, vv) * k[..., None]

    cv.fill(front_face, front_wall)
    cv.fill([(x, y - 0.8) for x, y in FRONT_TOP] + [(x, y + 1.0) for x, y in FRONT_TOP[::-1]], (238, 226, 200))
    merlons(cv, FRONT_TOP, -5, 528, 2.8, (228, 214, 186), step=5.0, lift=0.6)
    for tx in (150, 340):
        top = town.yf(tx) - 15
        square_tower(cv, nz, tx, 24, top, town.yf(tx) + front_h(tx) + 2)
    # the round fort at the tip of the walls
    round_tower(cv, nz, 552, 318, 402, 26, 33)

    boats(cv, nz)
    finish(cv)
    return cv


def boats(cv, nz):
    for (x, y, sz, ang) in ((688, 520, 1.0, 0.28), (652, 318, 0.5, 0.2), (742, 268, 0.32, 0.1)):
        u, v = cv.u, cv.v
        # wake fanning out behind the boat
        dx, dy = u - x, v - y
        along = -(dx * math.cos(ang) + dy * math.sin(ang) * 3.0) / sz
        across = (-dx * math.sin(ang) + dy * math.cos(ang) * 3.0) / sz
        trail = np.exp(-(across / (1.5 + along * 0.12)) ** 2) * np.exp(-np.maximum(along, 0) / 60.0) * (along > 0)
        vee = np.exp(-((np.abs(across) - along * 0.35) / 1.6) ** 2) * np.exp(-np.maximum(along, 0) / 45.0) * (along > 0)
        n = nz.fbm(u / 2.0, v / 1.2, 3)
        a = clamp01((trail * 0.9 + vee * 0.6) * (0.5 + n))
        cv.blend(a * 0.85, (226, 236, 240))
        L = 11 * sz
        hull = [(x - L, y - 1.5 * sz), (x + L * 0.9, y - 1.5 * sz), (x + L * 1.1, y - 2.8 * sz), (x + L * 0.8, y + 1.6 * sz), (x - L * 0.9, y + 1.6 * sz)]
        cv.fill(hull, (244, 246, 244))
        cv.fill([(x - L * 0.95, y + 0.5 * sz), (x + L * 0.85, y + 0.5 * sz), (x + L * 0.8, y + 1.6 * sz), (x - L * 0.9, y + 1.6 * sz)], (150, 160, 170))
        cv.fill([(x - L * 0.5, y - 1.5 * sz), (x + L * 0.2, y - 1.5 * sz), (x + L * 0.15, y - 4.5 * sz), (x - L * 0.45, y - 4.5 * sz)], (226, 230, 232))
        cv.fill([(x - L * 0.3, y - 3.6 * sz), (x + L * 0.1, y - 3.6 * sz), (x + L * 0.1, y - 2.6 * sz), (x - L * 0.3, y - 2.6 * sz)], (60, 80, 100))


def finish(cv):
    """Photographic touches: gentle contrast curve, vignette and grain."""
    u, v = cv.u, cv.v
    img = cv.img / 255.0
    img = img + 0.06 * (img - 0.5) * (1 - np.abs(img - 0.5) * 2)
    rr = ((u - cv.w * 0.45) / cv.w) ** 2 + ((v - cv.h * 0.5) / cv.h) ** 2
    img *= (1 - 0.3 * rr)[..., None]
    g = np.random.default_rng(3).normal(0, 0.008, img.shape[:2]).astype(F32)
    img += g[..., None]
    cv.img = img * 255.0


def make_background(outdir):
    for s in (1, 2):
        suffix = "" if s == 1 else "@2x"
        save_jpeg(background(s).to_image(), os.path.join(outdir, f"background{suffix}.jpg"))


# ---------------------------------------------------------------------------
# the "about" screen: a night sky with a banded gas giant

def splat(img, x, y, sigma, colour, amp):
    """Adds a Gaussian spot (in pixels) to a float image."""
    r = int(math.ceil(sigma * 3.5)) + 1
    H, W = img.shape[:2]
    x0, x1 = max(int(x) - r, 0), min(int(x) + r + 2, W)
    y0, y1 = max(int(y) - r, 0), min(int(y) + r + 2, H)
    if x1 <= x0 or y1 <= y0:
        return
    yy, xx = np.mgrid[y0:y1, x0:x1].astype(F32)
    g = np.exp(-((xx + 0.5 - x) ** 2 + (yy + 0.5 - y) ** 2) / (2 * sigma * sigma)) * amp
    img[y0:y1, x0:x1] += g[..., None] * np.asarray(colour, F32)


def about_background():
    W, H = 800, 600
    cv = Canvas(W, H, 1)
    u, v = cv.u, cv.v
    nz = Noise(808)
    # deep night gradient
    t = clamp01((v + u * 0.3) / (H + W * 0.3))
    img = palette_map(t, [(0.0, (2, 3, 12)), (0.5, (4, 8, 26)), (1.0, (8, 16, 42))]) / 255.0
    # dark blue nebulae: soft clouds with darker dust lanes through them
    neb = nz.fbm(u / 180.0, v / 140.0, 6)
    neb = smoothstep(0.42, 0.85, neb) * (0.6 + 0.4 * nz.fbm(u / 50.0 + 9, v / 50.0, 4))
    dust = smoothstep(0.55, 0.75, nz.fbm(u / 90.0 + 40, v / 35.0, 5))
    img += (np.array([0.04, 0.09, 0.26], F32) * (neb * (1 - 0.7 * dust))[..., None])
    wisp = smoothstep(0.55, 0.9, nz.fbm(u / 70.0 + 70, v / 110.0, 5)) * smoothstep(0.3, 0.8, neb + 0.2)
    img += np.array([0.08, 0.06, 0.2], F32) * (0.5 * wisp)[..., None]
    img += np.array([0.03, 0.12, 0.2], F32) * (0.5 * smoothstep(0.6, 0.95, nz.fbm(u / 40.0 + 3, v / 40.0, 5)) * neb)[..., None]

    # stars: the density follows the nebula a little, like a milky band
    r = np.random.default_rng(909)
    stars = np.zeros_like(img)
    for i in range(2600):
        x, y = r.uniform(0, W), r.uniform(0, H)
        m = r.random() ** 4 if r.random() < 0.95 else r.uniform(0.5, 1.0)
        tint = [(1.0, 1.0, 1.0), (0.8, 0.88, 1.0), (1.0, 0.92, 0.8), (0.75, 0.85, 1.0)][r.integers(4)]
        splat(stars, x, y, 0.45 + 0.5 * m * m, tint, 0.1 + 1.1 * m)
    for i in range(14):
        x, y = r.uniform(0, W), r.uniform(0, H)
        tint = [(0.8, 0.9, 1.0), (1.0, 0.95, 0.85), (0.85, 0.85, 1.0)][r.integers(3)]
        size = r.uniform(0.7, 1.4)
        splat(stars, x, y, 0.9 * size, tint, 1.4)
        splat(stars, x, y, 4.0 * size, tint, 0.16)
        splat(stars, x, y, 10.0 * size, tint, 0.04)
        # diffraction spikes
        for k in range(1, int(16 * size)):
            a = 0.5 * (1 - k / (16 * size)) ** 2
            for dx, dy in ((k, 0), (-k, 0), (0, k), (0, -k)):
                splat(stars, x + dx, y + dy, 0.55, tint, a)
    img += stars

    def sphere(cx, cy, R):
        nx_ = (u - cx) / R
        ny_ = (v - cy) / R
        r2 = nx_ * nx_ + ny_ * ny_
        return nx_, ny_, np.sqrt(clamp01(1 - r2)), r2

    light = np.array([-0.78, -0.38, 0.5], F32)
    light /= np.linalg.norm(light)

    # the big banded planet, slightly tilted
    cx, cy, R = 585.0, 420.0, 250.0
    nx_, ny_, nz_, r2 = sphere(cx, cy, R)
    tilt = math.radians(-14)
    yr = nx_ * math.sin(tilt) + ny_ * math.cos(tilt)
    xr = nx_ * math.cos(tilt) - ny_ * math.sin(tilt)
    lat = np.arcsin(np.clip(yr, -1, 1))
    lon = np.arctan2(xr, np.maximum(nz_, 1e-3))
    turb = nz.fbm(lon * 5.0 + 20, lat * 18.0, 5) - 0.5
    lat_t = lat + 0.03 * turb + 0.006 * np.sin(lon * 12 + lat * 40)
    bands = (0.5 + 0.2 * np.sin(lat_t * 13.0) + 0.13 * np.sin(lat_t * 29.0 + 1.3)
             + 0.08 * np.sin(lat_t * 61.0 + 0.4) + 0.05 * np.sin(lat_t * 97.0 + 2.0)
             + 0.1 * (nz.fbm(lon * 3.0, lat * 60.0, 4) - 0.5))
    pcol = palette_map(clamp01(bands), [(0.0, (18, 38, 96)), (0.25, (36, 78, 160)), (0.45, (70, 124, 204)),
                                         (0.62, (128, 172, 230)), (0.8, (188, 214, 246)), (1.0, (222, 236, 252))]) / 255.0
    # a pale storm oval
    sx, sy = lon + 0.35, lat - 0.3
    storm = np.exp(-((sx / 0.2) ** 2 + (sy / 0.06) ** 2))
    pcol = lerp(pcol, np.array([0.85, 0.92, 1.0], F32), (0.7 * storm)[..., None])
    pcol = lerp(pcol, np.array([0.2, 0.35, 0.7], F32), (0.5 * np.exp(-((sx / 0.12) ** 2 + (sy / 0.035) ** 2)))[..., None])
    ndl = nx_ * light[0] + ny_ * light[1] + nz_ * light[2]
    shade = smoothstep(-0.15, 0.75, ndl) ** 1.2
    limb = nz_ ** 0.35
    body = pcol * (0.02 + 1.05 * shade * limb)[..., None]
    # atmosphere: blue scattering along the lit limb
    rim = (1 - nz_) ** 3 * smoothstep(-0.2, 0.6, ndl)
    body += np.array([0.25, 0.5, 1.0], F32) * (0.55 * rim)[..., None]
    rr = np.sqrt(r2)
    cover = clamp01((1 - rr) * R + 0.5)
    halo = np.exp(-np.maximum(rr - 1, 0) * R / 9.0) * (rr > 1) * smoothstep(-0.4, 0.8, (nx_ * light[0] + ny_ * light[1]) / np.maximum(rr, 1e-3))
    img = img * (1 - cover)[..., None] + body * cover[..., None]
    img += np.array([0.2, 0.45, 1.0], F32) * (0.45 * halo)[..., None]

    # the small orange planet
    cx, cy, R = 165.0, 150.0, 42.0
    nx_, ny_, nz_, r2 = sphere(cx, cy, R)
    lon = np.arctan2(nx_, np.maximum(nz_, 1e-3))
    lat = np.arcsin(np.clip(ny_, -1, 1))
    surf = nz.fbm(lon * 3 + 50, lat * 3, 6)
    craters = smoothstep(0.62, 0.7, nz.fbm(lon * 9 + 5, lat * 9, 3))
    ocol = palette_map(clamp01(surf * 1.4 - 0.2), [(0.0, (140, 52, 18)), (0.5, (222, 110, 40)), (0.8, (246, 168, 86)),
                                                   (1.0, (255, 214, 150))]) / 255.0
    ocol *= (1 - 0.25 * craters)[..., None]
    ndl = nx_ * light[0] + ny_ * light[1] + nz_ * light[2]
    body = ocol * (0.015 + 1.05 * smoothstep(-0.1, 0.8, ndl) * nz_ ** 0.3)[..., None]
    body += np.array([1.0, 0.6, 0.3], F32) * (0.3 * (1 - nz_) ** 3 * smoothstep(0, 0.6, ndl))[..., None]
    rr = np.sqrt(r2)
    cover = clamp01((1 - rr) * R + 0.5)
    img = img * (1 - cover)[..., None] + body * cover[..., None]
    halo = np.exp(-np.maximum(rr - 1, 0) * R / 5.0) * (rr > 1) * smoothstep(-0.3, 0.8, (nx_ * light[0] + ny_ * light[1]) / np.maximum(rr, 1e-3))
    img += np.array([1.0, 0.55, 0.25], F32) * (0.25 * halo)[..., None]

    # tone map softly so bright stars roll off instead of clipping hard
    img = 1 - np.exp(-img * 1.15)
    rgb = np.clip(np.round(img * 255 / (1 - math.exp(-1.15))), 0, 255).astype(np.uint8)
    return Image.fromarray(rgb, "RGB")


def make_about(outdir):
    im = about_background()
    pal = im.quantize(colors=256, method=Image.Quantize.LIBIMAGEQUANT, dither=Image.Dither.FLOYDSTEINBERG)
    pal.save(os.path.join(outdir, "about_background.bmp"), format="BMP")


# ---------------------------------------------------------------------------

def main():
    here = os.path.dirname(os.path.abspath(__file__))
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "assets")
    pics = os.path.join(root, "pictures")
    data = os.path.join(root, "data")
    os.makedirs(pics, exist_ok=True)
    os.makedirs(data, exist_ok=True)
    only = os.environ.get("ONLY")
    steps = {"balls": lambda: make_balls(pics), "papers": lambda: make_papers(pics),
             "lettering": lambda: make_lettering(data), "background": lambda: make_background(pics), "about": lambda: make_about(pics),
             "icons": lambda: make_icons(os.path.join(root, "icons", "hicolor"))}
    for name, step in steps.items():
        if not only or name in only.split(","):
            step()


if __name__ == "__main__":
    main()
