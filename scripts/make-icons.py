#!/usr/bin/env python3
"""Draws the program's icon set as SVG into resources/icons/<resource path>.svg.

One line style for all of them: dark round-capped strokes on a 32-unit grid,
blue, red, yellow and green accents, rendered at twice the grid (64 pixels) by
the build. Families share their drawing and differ by a modifier: "_bright"
(dark theme: light strokes), "_white" (selected rows), "_off" (struck through),
"_blue"/"_red"/"_red_locked" (marker states).

Run it after changing a drawing: python3 scripts/make-icons.py
"""
import math
import os
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'resources', 'icons')

INK = '#3c4650'
BLUE = '#3b78c4'
RED = '#d0453a'
YELLOW = '#f2c14e'
GREEN = '#3f9a5b'
GREY = '#9aa3ab'
PAPER = '#ffffff'
LIGHT = '#e6eaee'


# --- primitives -------------------------------------------------------------------------

def path(d, stroke=INK, fill='none', width=2):
    s = f'stroke="{stroke}" stroke-width="{width}"' if stroke else 'stroke="none"'
    return f'<path d="{d}" {s} fill="{fill}" stroke-linecap="round" stroke-linejoin="round"/>'


def circle(cx, cy, r, stroke=INK, fill='none', width=2):
    s = f'stroke="{stroke}" stroke-width="{width}"' if stroke else 'stroke="none"'
    return f'<circle cx="{cx}" cy="{cy}" r="{r}" {s} fill="{fill}"/>'


def rect(x, y, w, h, stroke=INK, fill='none', rx=0, width=2):
    s = f'stroke="{stroke}" stroke-width="{width}"' if stroke else 'stroke="none"'
    return f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{rx}" {s} fill="{fill}" stroke-linejoin="round"/>'


def text(x, y, size, s, fill=INK, weight='bold', style='normal', anchor='middle'):
    return (f'<text x="{x}" y="{y}" font-family="DejaVu Sans, sans-serif" font-size="{size}" '
            f'font-weight="{weight}" font-style="{style}" text-anchor="{anchor}" fill="{fill}">{s}</text>')


def group(body, transform):
    return f'<g transform="{transform}">{body}</g>'


def svg(body, w=32, h=32, scale=2):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w * scale}" height="{h * scale}" '
            f'viewBox="0 0 {w} {h}">{body}</svg>\n')


# --- shared glyphs ----------------------------------------------------------------------

def arrow(direction, c=INK):
    d = {'right': 'M6 16 H25 M18 9 L25 16 L18 23', 'left': 'M26 16 H7 M14 9 L7 16 L14 23',
         'up': 'M16 26 V7 M9 14 L16 7 L23 14', 'down': 'M16 6 V25 M9 18 L16 25 L23 18'}[direction]
    return path(d, c, width=3)


def chevron(direction, c=INK):
    d = {'right': 'M12 7 L21 16 L12 25', 'left': 'M20 7 L11 16 L20 25',
         'up': 'M7 20 L16 11 L25 20', 'down': 'M7 12 L16 21 L25 12'}[direction]
    return path(d, c, width=3)


def plus(c=INK, cx=16, cy=16, r=9, w=3):
    return path(f'M{cx} {cy - r} V{cy + r} M{cx - r} {cy} H{cx + r}', c, width=w)


def minus(c=INK):
    return path('M7 16 H25', c, width=3)


def cross(c=INK, r=8):
    return path(f'M{16 - r} {16 - r} L{16 + r} {16 + r} M{16 + r} {16 - r} L{16 - r} {16 + r}', c, width=3)


def check(c=GREEN):
    return path('M6 17 L13 24 L26 8', c, width=3.5)


def gear(c=INK, cx=16, cy=16, r=9):
    teeth = []
    for i in range(8):
        a = i * math.pi / 4
        teeth.append(f'M{cx + (r - 2) * math.cos(a):.2f} {cy + (r - 2) * math.sin(a):.2f} '
                     f'L{cx + (r + 2.5) * math.cos(a):.2f} {cy + (r + 2.5) * math.sin(a):.2f}')
    return circle(cx, cy, r - 2, c) + path(' '.join(teeth), c, width=3.5) + circle(cx, cy, 2.5, c)


def magnifier(c=INK):
    return circle(13, 13, 8, c, width=2.5) + path('M19 19 L27 27', c, width=3.5)


def chain(c=INK):
    return (path('M14 18 L18 14', c, width=2.5) +
            path('M12.5 15.5 L9 19 A4 4 0 0 0 13 23 L16.5 19.5', c, width=2.5) +
            path('M19.5 16.5 L23 13 A4 4 0 0 0 19 9 L15.5 12.5', c, width=2.5))


def eye(c=INK):
    return path('M3 16 Q16 4 29 16 Q16 28 3 16 Z', c) + circle(16, 16, 4, None, c)


def lock(c=INK, x=8, y=14, s=1.0):
    return group(rect(0, 6, 16, 12, c, c, rx=2) + path('M3 6 V3 A5 5 0 0 1 13 3 V6', c, width=2.5),
                 f'translate({x} {y - 4 * s}) scale({s})')


def lock_badge(c=INK):
    return group(rect(0, 5, 12, 9, PAPER, c, rx=1.5, width=1.5) + path('M2.5 5 V3 A3.5 3.5 0 0 1 9.5 3 V5', c, width=2),
                 'translate(19 17)')


def camera(c=INK, fill='none'):
    return path('M4 11 H10 L12 8 H20 L22 11 H28 V25 H4 Z', c, fill) + circle(16, 17.5, 5, c, PAPER if fill != 'none' else 'none')


def film(c=INK, fill='none'):
    return rect(4, 8, 18, 16, c, fill, rx=2) + path('M22 13 L28 9 V23 L22 19 Z', c, fill)


def note(c=INK):
    return path('M12 23 V7 L25 4 V20', c, width=2.5) + circle(9, 23, 3.5, c, c) + circle(22, 20, 3.5, c, c)


def picture(c=INK, fill='none'):
    return rect(4, 7, 24, 18, c, fill, rx=1.5) + path('M6 22 L12 15 L17 20 L21 16 L26 22', c) + circle(21, 11.5, 2, c)


def globe(c=INK):
    return (circle(16, 16, 11, c) + path('M5 16 H27 M16 5 Q9 16 16 27 Q23 16 16 5', c))


def pin(c=RED, dot=PAPER):
    return path('M16 29 C16 29 7 19 7 13 A9 9 0 0 1 25 13 C25 19 16 29 16 29 Z', INK, c) + circle(16, 13, 3.5, None, dot)


def folded_map(c=INK, fill='none'):
    return path('M4 8 L11 5 L21 9 L28 6 V24 L21 27 L11 23 L4 26 Z M11 5 V23 M21 9 V27', c, fill)


def cloud(c=INK, fill='none'):
    return path('M9 24 A6 6 0 0 1 8.5 12.2 A8 8 0 0 1 23.5 11 A6.5 6.5 0 0 1 23 24 Z', c, fill)


def page(c=INK, fill=PAPER):
    return path('M8 4 H19 L25 10 V28 H8 Z M19 4 V10 H25', c, fill)


def disk(c=INK, fill=BLUE):
    return path('M5 5 H23 L27 9 V27 H5 Z', c, fill) + rect(10, 5, 11, 7, c, PAPER) + rect(9, 17, 14, 10, c, PAPER)


def trash(c=INK):
    return path('M7 9 H25 M13 9 V6 H19 V9 M9 9 L10 27 H22 L23 9 M14 13 V23 M18 13 V23', c)


def two_pages(c=INK):
    return rect(10, 10, 16, 18, c, PAPER, rx=1.5) + path('M6 22 V5 H20', c)


def clock(c=INK, fill='none'):
    return circle(16, 16, 11, c, fill) + path('M16 9 V16 L21 19', c)


def star(c=YELLOW, stroke=INK):
    pts = []
    for i in range(10):
        r = 12 if i % 2 == 0 else 5
        a = -math.pi / 2 + i * math.pi / 5
        pts.append(f'{16 + r * math.cos(a):.2f} {16.5 + r * math.sin(a):.2f}')
    return path('M' + ' L'.join(pts) + ' Z', stroke, c)


def diamond(c=YELLOW, stroke=INK, r=9):
    return path(f'M16 {16 - r} L{16 + r} 16 L16 {16 + r} L{16 - r} 16 Z', stroke, c)


def speaker(c=INK):
    return path('M5 12 H10 L17 6 V26 L10 20 H5 Z', c, c)


def slash(c=RED):
    return path('M5 5 L27 27', PAPER, width=5) + path('M5 5 L27 27', c, width=2.5)


def sun(c=YELLOW, r=5, rays=9):
    out = circle(16, 16, r, INK, c)
    for i in range(8):
        a = i * math.pi / 4
        out += path(f'M{16 + (r + 2.5) * math.cos(a):.2f} {16 + (r + 2.5) * math.sin(a):.2f} '
                    f'L{16 + rays * math.cos(a) * 1.3:.2f} {16 + rays * math.sin(a) * 1.3:.2f}', INK)
    return out


def patch(c=INK, fill='none'):
    return (rect(6, 6, 20, 20, c, fill) + path('M6 13 H26 M6 19 H26 M13 6 V26 M19 6 V26', c, width=1.2))


def point_hs(c=INK, fill=BLUE):
    return circle(16, 16, 10, c, fill) + circle(16, 16, 3.5, None, PAPER)


def polygon_hs(c=INK, fill=BLUE):
    return path('M5 10 L17 4 L28 13 L23 27 L8 24 Z', c, fill, width=2)


def lensflare(c=YELLOW):
    return sun(c, 4, 8) + circle(25, 25, 2.5, INK, c, width=1.5) + circle(21, 21, 1.3, None, INK)


def cube(c=INK, fill='none'):
    return path('M16 4 L27 9 V23 L16 28 L5 23 V9 Z', c, fill) + path('M5 9 L16 14 L27 9 M16 14 V28', c)


def camera_point(c=INK):
    return camera(c, BLUE) + path('M16 29 V27', c)


def web_element(c=INK):
    return rect(4, 6, 24, 20, c, PAPER, rx=2) + path('M4 11 H28', c) + circle(8, 8.5, 0.8, None, c) + \
        group(globe(c), 'translate(9.5 11.5) scale(0.45)')


def clip(c=INK):
    return rect(4, 7, 24, 18, c, 'none', rx=2) + path('M13 12 L20 16 L13 20 Z', c, c)


def tag(c=INK, fill=YELLOW):
    return path('M4 15 V5 H14 L28 19 L18 29 Z', c, fill) + circle(9, 10, 1.8, c, PAPER)


def hourglass(c=INK):
    return path('M8 4 H24 M8 28 H24 M10 4 C10 12 22 12 22 16 C22 20 10 20 10 28 M22 4 C22 12 10 12 10 16 '
                'C10 20 22 20 22 28', c) + path('M12 26 Q16 21 20 26 Z', None, YELLOW)


def warning(c=YELLOW):
    return path('M16 4 L29 27 H3 Z', INK, c) + path('M16 11 V19', INK, width=3) + circle(16, 23.5, 1.6, None, INK)


def question(c=BLUE):
    return circle(16, 16, 13, INK, c) + path('M12 12.5 A4 4 0 1 1 17.5 16 Q16 17 16 19.5', PAPER, width=3) + \
        circle(16, 24, 1.7, None, PAPER)


def text_t(c=INK):
    return path('M7 8 H25 M16 8 V26', c, width=3.5)


def code(c=INK):
    return path('M11 9 L4 16 L11 23 M21 9 L28 16 L21 23 M18 7 L14 25', c, width=2.5)


def play(c=INK, fill=None):
    return path('M10 6 L25 16 L10 26 Z', c, fill or c)


def stop(c=INK):
    return rect(8, 8, 16, 16, c, c, rx=1.5)


def pause(c=INK):
    return rect(8, 7, 5, 18, c, c, rx=1) + rect(19, 7, 5, 18, c, c, rx=1)


def arc_arrow(clockwise=True, c=INK):
    if clockwise:
        return path('M25 17 A9 9 0 1 1 20 8.5', c, width=2.5) + path('M18 4 L21.5 9 L16 11', c, width=2.5)
    return path('M7 17 A9 9 0 1 0 12 8.5', c, width=2.5) + path('M14 4 L10.5 9 L16 11', c, width=2.5)


def compass_rose(c=RED):
    return circle(16, 16, 13, INK, PAPER) + path('M16 5 L20 16 H12 Z', INK, c, width=1.5) + \
        path('M16 27 L20 16 H12 Z', INK, LIGHT, width=1.5)


def grid_glyph(c=INK):
    return rect(5, 5, 22, 22, c) + path('M12.3 5 V27 M19.6 5 V27 M5 12.3 H27 M5 19.6 H27', c, width=1.5)


def person(c=INK):
    return circle(16, 9, 4, c, c) + path('M8 28 V22 A8 6 0 0 1 24 22 V28', c, c)


def palette(c=INK):
    return path('M16 4 A12 12 0 1 0 16 28 C19 28 19 24 17 23 C15 21 17 19 20 19 H24 A4 4 0 0 0 28 15 '
                'C28 9 22 4 16 4 Z', c, PAPER) + circle(10, 13, 2, None, RED) + circle(15, 9, 2, None, YELLOW) + \
        circle(21, 11, 2, None, GREEN) + circle(10, 20, 2, None, BLUE)


def door_exit(c=INK):
    return path('M18 5 H7 V27 H18', c, width=2.5) + arrow('right', c)


def box_arrow(c=INK):
    return path('M14 6 H6 V26 H26 V18', c, width=2.5) + path('M17 5 H27 V15 M27 5 L15 17', c, width=2.5)


# Helper for "state" families: draw the glyph in a colour, with a lock badge for locked ones.
def states(glyph, prefix, out):
    out[f'{prefix}_blue.png'] = glyph(BLUE)
    out[f'{prefix}_red.png'] = glyph(RED)
    out[f'{prefix}_red_locked.png'] = glyph(RED) + lock_badge()


# --- the set ----------------------------------------------------------------------------

def icons():
    i = {}
    sizes = {}

    # actions/
    a = {
        'add': plus(GREEN), 'cancel': cross(RED), 'check': check(), 'configure': gear(),
        'congrats': star(), 'display': rect(4, 5, 24, 17, INK, LIGHT, rx=2) + path('M12 27 H20 M16 22 V27', INK),
        'down': arrow('down'), 'edit_remove': cross(RED, 7), 'gears2': group(gear(), 'translate(-3 -3) scale(0.8)') + group(gear(BLUE), 'translate(14 14) scale(0.55)'),
        'generate_output': path('M4 16 H17 M12 10 L18 16 L12 22', INK, width=3) + rect(20, 7, 8, 18, INK, BLUE, rx=1.5),
        'link': chain(), 'link_back': chain() + path('M5 27 L5 21 M5 27 L11 27', RED, width=2.5),
        'next': chevron('right'), 'openinbrowser': box_arrow(), 'previous': chevron('left'),
        'redo': path('M26 13 H12 A7 7 0 0 0 12 27 H18', INK, width=3) + path('M20 7 L26 13 L20 19', INK, width=3),
        'refresh': arc_arrow(True), 'remove': minus(RED), 'search': magnifier(),
        'select_all': rect(4, 4, 24, 24, INK, 'none', rx=2).replace('stroke-width="2"', 'stroke-width="2" stroke-dasharray="3 3"') + check(BLUE),
        'swap': path('M6 11 H24 M19 6 L24 11 L19 16 M26 21 H8 M13 16 L8 21 L13 26', INK, width=2.5),
        'target': circle(16, 16, 9) + circle(16, 16, 3, None, RED) + path('M16 3 V9 M16 23 V29 M3 16 H9 M23 16 H29', INK),
        'template': rect(5, 4, 22, 24, INK, PAPER, rx=2) + rect(9, 8, 14, 6, BLUE, BLUE) + path('M9 18 H23 M9 23 H18', INK),
        'tool': path('M20 5 A6 6 0 0 0 14 13 L5 22 A2.5 2.5 0 0 0 10 27 L19 18 A6 6 0 0 0 27 12 L23 15 L19 13 L17 9 Z', INK, LIGHT),
        'undo': path('M6 13 H20 A7 7 0 0 1 20 27 H14', INK, width=3) + path('M12 7 L6 13 L12 19', INK, width=3),
        'up': arrow('up'),
    }
    for k, v in a.items():
        i[f'actions/{k}.png'] = v

    # outline/ (line-only)
    o = {
        'camera': camera(), 'copy': two_pages().replace(PAPER, 'none'),
        'edit': path('M7 25 L9 18 L21 6 L26 11 L14 23 Z M18 9 L23 14', INK, width=2.5), 'delta': path('M16 5 L28 27 H4 Z', INK, width=2.5),
        'expandwindow': path('M5 12 V5 H12 M20 5 H27 V12 M27 20 V27 H20 M12 27 H5 V20', INK, width=2.5),
        'gear': gear(), 'measure': path('M3 21 L21 3 L29 11 L11 29 Z M9 15 L12 18 M13 11 L15 13 M17 7 L20 10', INK),
        'play': play(INK, 'none'), 'share': circle(24, 7, 3.5) + circle(8, 16, 3.5) + circle(24, 25, 3.5) + path('M11 14.3 L21 8.7 M11 17.7 L21 23.3', INK),
        'stop': rect(8, 8, 16, 16, INK, 'none', rx=1.5), 'trash': trash(),
    }
    for k, v in o.items():
        i[f'outline/{k}.png'] = v

    # cursors/
    cur = {
        'addTagCursor': group(tag(), 'scale(0.8) translate(6 6)') + plus(GREEN, 8, 8, 5, 2.5),
        'removeTagCursor': group(tag(), 'scale(0.8) translate(6 6)') + path('M3 8 H13', RED, width=2.5),
        'landmark': pin(YELLOW), 'maplimits': path('M4 4 H12 M4 4 V12 M28 28 H20 M28 28 V20', INK, width=3) + rect(9, 9, 14, 14, BLUE),
        'protractor': path('M3 24 A13 13 0 0 1 29 24 Z', INK, LIGHT) + path('M16 24 L9 14 M16 24 V11', INK, width=1.5),
        'tape': circle(13, 16, 9, INK, YELLOW) + circle(13, 16, 3, INK, PAPER) + path('M13 25 H29 V21', INK, width=2.5),
    }
    for k, v in cur.items():
        i[f'cursors/{k}.png'] = v

    # viewer settings tool bar: on/off pairs
    viewer = {
        'centermarker': circle(16, 16, 3, None, RED) + path('M16 4 V11 M16 21 V28 M4 16 H11 M21 16 H28', INK, width=2.5),
        'compass': compass_rose(), 'connections': circle(7, 24, 3.5, INK, BLUE) + circle(25, 8, 3.5, INK, BLUE) + circle(24, 24, 3.5, INK, BLUE) + path('M9.5 21.5 L22.5 10.5 M10.5 24 H20.5', INK),
        'ghosths': point_hs(INK, LIGHT).replace('stroke-width="2"', 'stroke-width="2" stroke-dasharray="3 2"'),
        'grid': grid_glyph(), 'ignore_limits': path('M4 6 V26 M28 6 V26', RED, width=2.5) + path('M8 16 H24 M12 12 L8 16 L12 20 M20 12 L24 16 L20 20', INK, width=2.5),
        'node_defaultview': camera(INK, LIGHT) + path('M16 15 V20 M13.5 17.5 H18.5', INK),
        'patches': patch(INK, LIGHT),
    }
    for k, v in viewer.items():
        i[f'viewer_{k}.png'] = v
        i[f'viewer_{k}_off.png'] = f'<g opacity="0.55">{v}</g>' + slash()
    i['viewer_camera_fly.png'] = path('M4 18 L28 8 L20 26 L16 19 Z M16 19 L28 8', INK, LIGHT)
    i['viewer_camera_orbit.png'] = cube(INK, LIGHT) + path('M3 20 A14 6 0 0 0 29 20', BLUE, width=2.5) + path('M25 16 L29 20 L24 23', BLUE, width=2.5)
    i['viewer_camera_over.png'] = group(camera(INK, LIGHT), 'translate(0 4) scale(1 0.85)') + path('M16 1 V6 M13 3 L16 6 L19 3', BLUE, width=2)
    i['viewer_camera_panorama.png'] = path('M3 9 Q16 4 29 9 V23 Q16 18 3 23 Z', INK, LIGHT) + path('M5 20 L11 14 L16 18 L21 13 L27 19', INK)
    i['viewer_camera_walk.png'] = circle(17, 5, 2.5, None, INK) + path('M16 9 L13 17 L17 21 L15 28 M13 17 L9 27 M15 11 L21 16 M15 11 L10 14', INK, width=2.5)
    i['viewer_colors.png'] = palette()
    i['viewer_exposure.png'] = circle(16, 16, 12) + path('M16 4 A12 12 0 0 1 16 28 Z', None, INK) + path('M7 16 H12 M9.5 13.5 V18.5', INK) + path('M20 16 H25', PAPER)
    i['viewer_mode_continuous.png'] = path('M5 16 H27 M21 10 L27 16 L21 22', INK, width=3) + path('M5 10 V22', GREY, width=3)
    i['viewer_mode_drag.png'] = path('M11 28 C7 23 6 19 6 16 C6 14 9 14 10 16 V7 A2 2 0 0 1 14 7 V14 V5 A2 2 0 0 1 18 5 V14 V7 A2 2 0 0 1 22 7 V15 V10 A2 2 0 0 1 26 10 V19 C26 24 24 26 22 28 Z', INK, PAPER)
    i['viewer_projections_fisheye.png'] = circle(16, 16, 12, INK, LIGHT) + path('M4 16 H28 M16 4 V28 M8 8 Q16 14 24 8 M8 24 Q16 18 24 24', INK, width=1.2)
    i['viewer_projections_rectilinear.png'] = rect(4, 6, 24, 20, INK, LIGHT) + path('M4 16 H28 M16 6 V26 M10 6 V26 M22 6 V26', INK, width=1.2)
    i['viewer_projections_stereographic.png'] = circle(16, 16, 12, INK, LIGHT) + path('M16 4 V28 M4 16 H28', INK, width=1.2) + circle(16, 16, 6, INK, 'none', 1.2)

    # panorama element lists and their "_white" twins
    lists = {
        'camerapoint': camera_point(), 'clip': clip(), 'image': picture(INK, LIGHT), 'lensflare': lensflare(),
        'lock': lock(INK, 8, 14), 'map': folded_map(INK, LIGHT), 'patch': patch(INK, LIGHT),
        'point_hs': point_hs(), 'polygon_hs': polygon_hs(), 'sound': note(), 'video': film(INK, LIGHT),
        'web_element': web_element(),
    }
    for k, v in lists.items():
        i[f'list_{k}.png'] = v
        i[f'list_{k}_white.png'] = whiten(v)

    # skin editor elements
    el = {
        'button': rect(3, 9, 26, 14, INK, BLUE, rx=4) + path('M9 16 H23', PAPER, width=2.5),
        'cloner': rect(4, 4, 16, 12, INK, LIGHT, rx=1.5) + rect(8, 10, 16, 12, INK, LIGHT, rx=1.5) + rect(12, 16, 16, 12, INK, BLUE, rx=1.5),
        'code': code(), 'container': path('M4 9 V25 H28 V11 H15 L12 7 H4 Z', INK, LIGHT),
        'container_starred': path('M4 9 V25 H28 V11 H15 L12 7 H4 Z', INK, LIGHT) + group(star(), 'translate(9 10) scale(0.55)'),
        'external': box_arrow(), 'hotspot': point_hs(), 'image': picture(INK, LIGHT),
        'lottie': rect(4, 4, 24, 24, INK, LIGHT, rx=4) + path('M8 22 C12 6 14 6 16 16 C18 26 20 26 24 10', BLUE, width=2.5),
        'map': folded_map(INK, LIGHT), 'marker': pin(), 'model': cube(INK, LIGHT),
        'nodeimage': rect(4, 7, 24, 18, INK, LIGHT, rx=1.5) + path('M4 20 Q16 14 28 20', INK) + circle(16, 13, 2.5, None, BLUE),
        'pdf': page() + text(16.5, 23, 7, 'PDF', RED), 'rectangle': rect(4, 8, 24, 16, INK, BLUE, rx=1),
        'scrollarea': rect(4, 4, 24, 24, INK, LIGHT, rx=2) + path('M23 4 V28', INK) + rect(24.5, 8, 2, 8, None, INK),
        'seekbar': path('M4 16 H28', GREY, width=4) + path('M4 16 H17', BLUE, width=4) + circle(17, 16, 4, INK, PAPER),
        'select': rect(3, 9, 26, 14, INK, PAPER, rx=2) + path('M19 9 V23', INK) + path('M22 14 L24 17 L26 14', INK),
        'svg': path('M6 24 C6 10 26 22 26 8', INK, width=2.5) + rect(3, 21, 6, 6, INK, PAPER) + rect(23, 5, 6, 6, INK, PAPER),
        'text': text_t(), 'timer': clock(INK, LIGHT), 'video': film(INK, LIGHT),
    }
    for k, v in el.items():
        i[f'element_{k}.png'] = v

    # dock tool bar
    tb = {
        'Animation': clip() + path('M4 28 H28', BLUE, width=2.5), 'Batch': page() + group(gear(BLUE), 'translate(12 13) scale(0.55)'),
        'History': arc_arrow(False) + path('M16 11 V16 L19 18', INK), 'Input': picture(INK, LIGHT) + path('M16 3 V12 M12 8 L16 12 L20 8', BLUE, width=2.5),
        'Listview': path('M11 8 H27 M11 16 H27 M11 24 H27', INK, width=2.5) + circle(6, 8, 1.8, None, INK) + circle(6, 16, 1.8, None, INK) + circle(6, 24, 1.8, None, INK),
        'Output': a['generate_output'], 'Overview': rect(4, 4, 10, 10, INK, LIGHT) + rect(18, 4, 10, 10, INK, LIGHT) + rect(4, 18, 10, 10, INK, LIGHT) + rect(18, 18, 10, 10, INK, BLUE),
        'Project': path('M4 9 V25 H28 V11 H15 L12 7 H4 Z', INK, YELLOW), 'Properties': path('M5 8 H27 M5 16 H27 M5 24 H27', INK) + circle(11, 8, 2.5, INK, BLUE) + circle(21, 16, 2.5, INK, BLUE) + circle(14, 24, 2.5, INK, BLUE),
        'QuickShare': o['share'].replace('fill="none"', f'fill="{LIGHT}"'), 'SkinEditor2': rect(4, 5, 24, 22, INK, LIGHT, rx=2) + rect(7, 20, 18, 4, None, BLUE) + rect(7, 8, 8, 3, None, INK),
        'Streetview': person() + path('M4 27 H28', BLUE, width=2.5), 'TourBrowser': rect(4, 5, 11, 9, INK, LIGHT) + rect(17, 5, 11, 9, INK, LIGHT) + rect(4, 18, 11, 9, INK, LIGHT) + rect(17, 18, 11, 9, INK, LIGHT),
        'TourMap': folded_map(INK, LIGHT) + group(pin(), 'translate(12 6) scale(0.55)'), 'UserData': tag(),
        'ViewerSettings': camera(INK, LIGHT) + group(gear(BLUE), 'translate(17 15) scale(0.5)'),
        'ViewingParams': circle(16, 16, 12, INK, LIGHT) + path('M16 16 L16 5 A11 11 0 0 1 26 12 Z', INK, BLUE),
        'WebServer': rect(5, 4, 22, 9, INK, LIGHT, rx=1.5) + rect(5, 15, 22, 9, INK, LIGHT, rx=1.5) + circle(22, 8.5, 1.3, None, GREEN) + circle(22, 19.5, 1.3, None, GREEN) + path('M16 24 V28 M9 28 H23', INK),
    }
    for k, v in tb.items():
        i[f'Toolbar_{k}.png'] = v

    # editing tools
    tools = {
        'CameraPoints': camera_point(), 'ControlPoints': circle(10, 12, 4, INK, RED) + circle(22, 20, 4, INK, GREEN) + path('M13 14.5 L19 17.5', INK, width=1.5),
        'hide': eye() + slash(), 'show': eye(), 'Images': picture(INK, LIGHT), 'Lensflares': lensflare(), 'Model': cube(INK, LIGHT),
        'Patches': patch(INK, LIGHT), 'PointHS': point_hs(), 'PolyHS': polygon_hs(),
        'Select': path('M8 4 V24 L13 19 L17 28 L20 27 L16 18 H23 Z', INK, PAPER),
        'Select_Model': group(cube(INK, LIGHT), 'translate(12 12) scale(0.6)') + path('M5 3 V19 L9 15 L12 22 L14.5 21 L11.5 14 H17 Z', INK, PAPER),
        'Sounds': note(), 'Videos': film(INK, LIGHT), 'WebElements': web_element(),
    }
    for k, v in tools.items():
        i[f'Tool_{k}.png'] = v

    # 3D model tools and the camera
    model = {
        'capture': camera(INK, LIGHT), 'link': chain(), 'move': path('M16 4 V28 M4 16 H28 M12 8 L16 4 L20 8 M12 24 L16 28 L20 24 M8 12 L4 16 L8 20 M24 12 L28 16 L24 20', INK, width=2.5),
        'rotate': arc_arrow(True), 'scale': rect(4, 14, 14, 14, INK, LIGHT) + path('M14 18 L27 5 M19 5 H27 V13', INK, width=2.5),
        'select': tools['Select'], 'snapping': path('M9 4 V15 A7 7 0 0 0 23 15 V4 M9 9 H14 M18 9 H23', INK, width=2.5),
        'snapping_on': path('M9 4 V15 A7 7 0 0 0 23 15 V4', BLUE, width=3) + path('M9 9 H14 M18 9 H23', RED, width=3),
        'space': globe(), 'space_on': globe(BLUE),
    }
    for k, v in model.items():
        i[f'Model_{k}.png'] = v
    cam = {'Align': camera(INK, LIGHT) + path('M3 29 H29', BLUE, width=2.5), 'Align_all': camera(INK, LIGHT) + path('M3 29 H29 M3 3 H29', BLUE, width=2.5),
           'Capture': camera(INK, BLUE), 'Enter': camera(INK, LIGHT) + path('M16 3 V10 M13 7 L16 10 L19 7', BLUE, width=2.5)}
    for k, v in cam.items():
        i[f'Camera_{k}.png'] = v

    # viewer overlays
    i['hotspot_grey.png'] = point_hs(INK, GREY)
    i['hotspot_red.png'] = point_hs(INK, RED)
    i['hotspot_red_locked.png'] = point_hs(INK, RED) + lock_badge()
    i['hotspot_yellow.png'] = point_hs(INK, YELLOW)
    for kind, glyph in {'image': picture(PAPER), 'info': text(16, 22, 16, 'i', PAPER), 'node': chevron('up', PAPER),
                        'pdf': text(16, 20.5, 8, 'PDF', PAPER), 'url': group(globe(PAPER), 'translate(5 5) scale(0.7)'),
                        'video': play(PAPER)}.items():
        inner = group(glyph, 'translate(7 7) scale(0.56)') if kind not in ('info', 'pdf', 'url') else glyph
        i[f'hotspot_type_{kind}.png'] = circle(16, 16, 13, INK, BLUE) + inner
    states(lambda c: picture(INK, c), 'image_source', i)
    states(lambda c: circle(16, 16, 13, INK, c) + group(note(PAPER), 'translate(7 7) scale(0.56)'), 'sound_source', i)
    states(lambda c: film(INK, c), 'video_source', i)
    states(lambda c: rect(4, 6, 24, 20, INK, c, rx=2) + group(globe(PAPER), 'translate(8 8) scale(0.5)'), 'web_source', i)
    states(lambda c: patch(INK, c), 'patch', i)
    states(lambda c: sun(c, 5, 9), 'lensflare', i)
    i['video_pinning_bg.png'] = (rect(0, 0, 64, 36, None, '#2b3036') + group(play(PAPER, PAPER), 'translate(22 8) scale(0.6)'))
    sizes['video_pinning_bg.png'] = (64, 36, 4)
    i['resizehandle.png'] = rect(4, 4, 24, 24, INK, PAPER, width=3)
    i['resizehandle_green.png'] = rect(4, 4, 24, 24, INK, GREEN, width=3)
    for axis, c in (('x', RED), ('y', GREEN), ('z', BLUE)):
        i[f'rotate{axis}handle.png'] = path('M6 20 A11 11 0 0 1 26 20', c, width=3.5) + path('M22 15 L26 20 L30 15', c, width=3.5)
    for d, letter in {'north': 'N', 'east': 'E', 'south': 'S', 'west': 'W'}.items():
        i[f'{d}.png'] = circle(16, 16, 13, INK, PAPER) + text(16, 22, 16, letter, RED if d == 'north' else INK)
    i['compass.png'] = compass_rose()
    sizes['compass.png'] = (32, 32, 4)
    i['controlPoint_active.png'] = circle(16, 16, 8, INK, RED) + path('M16 2 V9 M16 23 V30 M2 16 H9 M23 16 H30', INK)
    i['controlPoint_inactive.png'] = circle(16, 16, 8, INK, GREY) + path('M16 2 V9 M16 23 V30 M2 16 H9 M23 16 H30', INK)
    i['controlPoint_table_active.png'] = circle(16, 16, 9, INK, RED)
    i['controlPoint_table_inactive.png'] = circle(16, 16, 9, INK, GREY)
    i['controlPoint_table_disabled.png'] = circle(16, 16, 9, GREY, LIGHT)

    # tour map
    i['floorplan.png'] = rect(4, 4, 24, 24, INK, PAPER) + path('M4 15 H14 V28 M14 4 V10 M20 15 H28 M18 15 V20', INK)
    i['floorplan_marker_gps.png'] = circle(16, 16, 11, INK, PAPER) + path('M16 3 V9 M16 23 V29 M3 16 H9 M23 16 H29', INK) + circle(16, 16, 3, None, GREY)
    i['floorplan_marker_gps_active.png'] = circle(16, 16, 11, INK, PAPER) + path('M16 3 V9 M16 23 V29 M3 16 H9 M23 16 H29', INK) + circle(16, 16, 3, None, BLUE)
    i['floorplan_marker_link.png'] = chain()
    i['floorplan_marker_link_active.png'] = chain(BLUE)
    i['floorplan_north.png'] = path('M16 3 L24 27 L16 21 L8 27 Z', INK, RED)
    i['floorplan_pin.png'] = pin(GREY)
    i['floorplan_pin_active.png'] = pin(RED)
    i['floorplan_pin_highlight.png'] = pin(YELLOW)
    i['map.png'] = folded_map(INK, LIGHT)
    i['map_bounds.png'] = folded_map(GREY, LIGHT) + rect(8, 10, 16, 12, BLUE).replace('stroke-width="2"', 'stroke-width="2" stroke-dasharray="3 2"')
    i['map_handle.png'] = circle(16, 16, 10, INK, PAPER) + path('M16 9 V23 M9 16 H23', INK, width=2.5)
    i['map_red.png'] = circle(16, 16, 8, INK, RED) + circle(16, 16, 3, None, PAPER)
    i['MapTool.png'] = folded_map(INK, LIGHT) + group(magnifier(), 'translate(12 12) scale(0.6)')
    i['MapTool_small.png'] = i['MapTool.png']
    i['flag.png'] = path('M8 29 V4', INK, width=2.5) + path('M8 5 H25 L21 10.5 L25 16 H8 Z', INK, RED)
    i['triang01.png'] = path('M5 27 L16 5 L27 27 Z', INK, LIGHT) + circle(5, 27, 3, INK, BLUE)
    i['triang02.png'] = path('M5 27 L16 5 L27 27 Z', INK, LIGHT) + circle(27, 27, 3, INK, RED)
    i['3d_cursor.png'] = path('M16 16 V4 M16 16 L5 23 M16 16 L27 23', INK, width=2.5) + circle(16, 16, 3, INK, RED)
    i['gps_data.png'] = globe() + group(pin(), 'translate(14 0) scale(0.55)')

    # skin editor: alignment and layout
    def bars(horizontal, where):
        # reference line and two bars aligned to it
        out = ''
        if horizontal:  # left / center / right: vertical line, horizontal bars
            x = {'left': 5, 'center': 16, 'right': 27}[where]
            out += path(f'M{x} 3 V29', RED, width=2)
            for y, w in ((7, 18), (18, 12)):
                x0 = {'left': 7, 'center': 16 - w / 2, 'right': 25 - w}[where]
                out += rect(x0, y, w, 7, INK, LIGHT)
        else:
            y = {'top': 5, 'middle': 16, 'bottom': 27}[where]
            out += path(f'M3 {y} H29', RED, width=2)
            for x, h in ((7, 18), (18, 12)):
                y0 = {'top': 7, 'middle': 16 - h / 2, 'bottom': 25 - h}[where]
                out += rect(x, y0, 7, h, INK, LIGHT)
        return out
    for w in ('left', 'center', 'right'):
        i[f'align_{w}.png'] = bars(True, w)
    for w in ('top', 'middle', 'bottom'):
        i[f'align_{w}.png'] = bars(False, w)

    def distribute(horizontal, where):
        out = ''
        for k in range(3):
            if horizontal:
                x = 4 + k * 10
                ref = {'left': x, 'center': x + 3, 'right': x + 6}[where]
                out += rect(x, 9 + (k % 2) * 3, 6, 12 - (k % 2) * 4, INK, LIGHT) + path(f'M{ref} 4 V28', RED, width=1.5)
            else:
                y = 4 + k * 10
                ref = {'top': y, 'middle': y + 3, 'bottom': y + 6}[where]
                out += rect(9 + (k % 2) * 3, y, 12 - (k % 2) * 4, 6, INK, LIGHT) + path(f'M4 {ref} H28', RED, width=1.5)
        return out
    for w in ('left', 'center', 'right'):
        i[f'distribute_{w}.png'] = distribute(True, w)
    for w in ('top', 'middle', 'bottom'):
        i[f'distribute_{w}.png'] = distribute(False, w)
    i['center_hor.png'] = rect(2, 4, 28, 24, GREY) + rect(10, 11, 12, 10, INK, LIGHT) + path('M4 16 H10 M22 16 H28', RED)
    i['center_vert.png'] = rect(2, 4, 28, 24, GREY) + rect(10, 11, 12, 10, INK, LIGHT) + path('M16 5 V11 M16 21 V27', RED)
    i['resize_both.png'] = path('M6 26 L26 6 M6 17 V26 H15 M17 6 H26 V15', INK, width=2.5)
    i['resize_width.png'] = path('M4 16 H28 M9 11 L4 16 L9 21 M23 11 L28 16 L23 21', INK, width=2.5)
    i['resize_height.png'] = path('M16 4 V28 M11 9 L16 4 L21 9 M11 23 L16 28 L21 23', INK, width=2.5)
    pointer = path('M9 5 V23 L13.5 18.5 L17 26 L20 24.5 L16.5 17 H22 Z', INK, PAPER)
    i['skinstate_normal.png'] = rect(3, 8, 26, 16, INK, LIGHT, rx=3)
    i['skinstate_mouseover.png'] = rect(3, 8, 26, 16, INK, BLUE, rx=3) + group(pointer, 'translate(10 8) scale(0.7)')
    i['skinstate_selected.png'] = rect(3, 8, 26, 16, INK, BLUE, rx=3) + path('M10 16 L14 20 L22 12', PAPER, width=3)
    bg = lambda glyph: rect(0, 0, 64, 64, None, '#e4e8ec') + group(glyph, 'translate(16 16)')
    for k, glyph in {'code': code(GREY), 'external': box_arrow(GREY), 'floorplan': i['floorplan.png'].replace(INK, GREY),
                     'lottie': el['lottie'].replace(INK, GREY), 'map': folded_map(GREY)}.items():
        i[f'skin_{k}_bg.png'] = bg(glyph)
        sizes[f'skin_{k}_bg.png'] = (64, 64, 2)
    i['skin_colors.png'] = palette()
    i['skin_grid.png'] = grid_glyph()
    i['skin_sound.png'] = note()
    i['skin_svg.png'] = el['svg']
    i['skin_variable.png'] = text(16, 22, 16, 'x', INK, 'bold', 'italic') + path('M7 6 Q3 16 7 26 M25 6 Q29 16 25 26', INK)
    i['skin_widgets.png'] = rect(4, 4, 11, 11, INK, BLUE, rx=2) + circle(22.5, 9.5, 5.5, INK, YELLOW) + path('M4 28 L9.5 18 L15 28 Z', INK, RED) + rect(17, 17, 11, 11, INK, GREEN, rx=5.5)
    i['visible.png'] = eye()
    i['visible_color.png'] = eye(BLUE)
    i['visible_light.png'] = eye(LIGHT)
    i['invisible.png'] = eye(GREY) + slash(GREY)
    i['locked.png'] = lock(INK, 8, 14)
    i['locked_light.png'] = lock(LIGHT, 8, 14)
    i['lock.png'] = group(rect(0, 6, 16, 12, INK, INK, rx=2) + path('M3 6 V3 A5 5 0 0 1 13 3', INK, width=2.5), 'translate(8 10)')
    i['expand.png'] = chevron('down')
    i['preview.png'] = eye() + rect(2, 2, 28, 28, INK, 'none', rx=3, width=1.5)
    i['triangle.png'] = path('M10 7 L23 16 L10 25 Z', INK, INK)
    i['zoomin.png'] = magnifier() + path('M13 9 V17 M9 13 H17', INK, width=2)
    i['zoomout.png'] = magnifier() + path('M9 13 H17', INK, width=2)
    i['zoomin_small.png'] = i['zoomin.png']
    i['zoomout_small.png'] = i['zoomout.png']

    # skin panels
    sides = {'T': 'M6 6 H26', 'B': 'M6 26 H26', 'L': 'M6 6 V26', 'R': 'M26 6 V26',
             'TL': 'M6 16 V6 H16', 'TR': 'M16 6 H26 V16', 'BL': 'M6 16 V26 H16', 'BR': 'M16 26 H26 V16'}
    for k, d in sides.items():
        i[f'value{k}.png'] = rect(6, 6, 20, 20, GREY, 'none', width=1.5) + path(d, BLUE, width=3.5)
    i['valuesSingle.png'] = rect(6, 6, 20, 20, BLUE, 'none', width=3.5)
    i['valuesSplit.png'] = rect(6, 6, 20, 20, GREY, 'none', width=1.5) + path('M6 6 H26 M26 6 V26', BLUE, width=3.5) + path('M6 26 H26 M6 6 V26', RED, width=3.5)
    for k, x in {'Left': 5, 'Center': 16, 'Right': 27}.items():
        i[f'posX_from{k}.png'] = rect(3, 8, 26, 16, GREY, 'none', width=1.5) + path(f'M{x} 4 V28', BLUE, width=3) + circle(x, 16, 3, INK, PAPER)
    for k, y in {'Top': 5, 'Center': 16, 'Bottom': 27}.items():
        i[f'posY_from{k}.png'] = rect(8, 3, 16, 26, GREY, 'none', width=1.5) + path(f'M4 {y} H28', BLUE, width=3) + circle(16, y, 3, INK, PAPER)
    logic_glyph = lambda c, fill: path('M5 8 H13 L19 16 L13 24 H5 Z', c, fill) + path('M19 16 H27', c, width=2.5) + circle(27, 16, 2.5, c, fill)
    i['logic.png'] = logic_glyph(INK, LIGHT)
    i['logic_active.png'] = logic_glyph(INK, BLUE)
    i['logic_active_additive.png'] = logic_glyph(INK, BLUE) + plus(GREEN, 8, 24, 5, 2.5)
    i['logic_mode_additive.png'] = plus(INK) + rect(3, 3, 26, 26, GREY, 'none', 3, 1.5)
    i['logic_mode_selective.png'] = circle(16, 16, 4, None, INK) + rect(3, 3, 26, 26, GREY, 'none', 3, 1.5)
    i['link.png'] = chain()
    i['link_disabled.png'] = chain(GREY) + slash(GREY)
    i['placeholder.png'] = rect(4, 4, 24, 24, GREY, LIGHT, rx=2) + path('M4 4 L28 28 M28 4 L4 28', GREY, width=1.5)
    i['media_play.png'] = play()
    i['media_stop.png'] = stop()
    i['lottie.png'] = el['lottie']

    # timeline
    i['keyframe.png'] = diamond()
    i['keyframe_bezier.png'] = diamond(BLUE) + path('M3 22 C10 22 22 10 29 10', INK, width=1.5)
    i['keyframe_cont_bezier.png'] = diamond(GREEN) + path('M3 22 C10 22 22 10 29 10', INK, width=1.5)
    i['keyframe_disabled.png'] = diamond(LIGHT, GREY)
    i['keyframe_hold.png'] = path('M16 7 L25 16 L16 25 Z', INK, YELLOW) + rect(7, 7, 9, 18, INK, YELLOW)
    i['keyframe_linear.png'] = diamond(YELLOW) + path('M3 26 L29 6', INK, width=1.5)
    i['keyframe_magic.png'] = diamond('#9b6bc8')
    i['playhead.png'] = path('M3 2 H13 V10 L8 15 L3 10 Z', INK, RED) + path('M8 15 V46', RED, width=2)
    sizes['playhead.png'] = (16, 48, 2)
    i['scrollbarhandle.png'] = rect(1, 1, 14, 30, GREY, LIGHT, rx=4) + path('M5 12 H11 M5 16 H11 M5 20 H11', GREY)
    sizes['scrollbarhandle.png'] = (16, 32, 2)
    i['playback_begin.png'] = path('M8 7 V25', INK, width=3) + path('M25 7 L11 16 L25 25 Z', INK, INK)
    i['playback_end.png'] = path('M24 7 V25', INK, width=3) + path('M7 7 L21 16 L7 25 Z', INK, INK)
    i['playback_pause.png'] = pause()
    i['playback_play.png'] = play()

    # tables and docks
    i['solomode.png'] = circle(16, 16, 11, INK, YELLOW) + text(16, 21.5, 14, 'S', INK)
    i['solomode_bright.png'] = circle(16, 16, 11, LIGHT, YELLOW) + text(16, 21.5, 14, 'S', INK)

    # tour browser
    i['startpano.png'] = path('M5 14 L16 5 L27 14 V27 H5 Z', INK, LIGHT) + group(star(), 'translate(7 10) scale(0.55)')
    i['startpano_small.png'] = i['startpano.png']
    i['hourglass.png'] = hourglass()
    i['image_icon.png'] = picture(INK, LIGHT)
    i['add_object.png'] = cube(INK, LIGHT) + circle(25, 25, 6, INK, GREEN) + path('M25 21.5 V28.5 M21.5 25 H28.5', PAPER, width=2)
    i['stampTags.png'] = tag()
    i['stampTagsAll.png'] = group(tag(), 'translate(4 -2) scale(0.85)') + group(tag(), 'translate(-1 4) scale(0.85)')
    i['stampTagsNone.png'] = tag(GREY, LIGHT) + slash()
    i['inputType.png'] = picture(INK, LIGHT)
    i['inputType_Video.png'] = film(INK, LIGHT)
    i['filter_distance.png'] = path('M4 16 H28 M4 11 V21 M28 11 V21', INK, width=2.5) + path('M9 16 L13 12 M9 16 L13 20 M23 16 L19 12 M23 16 L19 20', INK)
    i['filter_tags.png'] = path('M4 5 H28 L19 16 V26 L13 29 V16 Z', INK, LIGHT) + group(tag(), 'translate(16 16) scale(0.45)')
    i['filter_text.png'] = path('M4 5 H28 L19 16 V26 L13 29 V16 Z', INK, LIGHT) + text(24, 29, 12, 'T', BLUE)

    # cloud and street view
    i['cloud_browser.png'] = cloud(INK, LIGHT) + path('M11 18 H21 M11 21 H18', INK, width=1.5)
    i['cloud_delete.png'] = cloud(INK, LIGHT) + path('M12 14 L20 22 M20 14 L12 22', RED, width=2.5)
    i['cloud_download.png'] = cloud(INK, LIGHT) + path('M16 12 V22 M12 18 L16 22 L20 18', BLUE, width=2.5)
    i['cloud_upload.png'] = cloud(INK, LIGHT) + path('M16 22 V12 M12 16 L16 12 L20 16', BLUE, width=2.5)
    i['cloud_refresh.png'] = cloud(INK, LIGHT) + group(arc_arrow(True, BLUE), 'translate(8.5 9) scale(0.5)')
    i['cloud_refresh3.png'] = cloud(INK, LIGHT) + group(arc_arrow(False, GREEN), 'translate(8.5 9) scale(0.5)')
    plug = lambda c: path('M10 4 V10 M22 4 V10 M7 10 H25 V15 A9 9 0 0 1 7 15 Z M16 24 V29', INK, c)
    i['connect_on.png'] = plug(GREEN)
    i['connect_off.png'] = plug(LIGHT) + slash()
    i['connect_unknown.png'] = plug(YELLOW)
    i['access_grant.png'] = group(lock(INK, 0, 0), 'translate(4 10)') + circle(24, 22, 6, INK, GREEN) + path('M21 22 L23.5 24.5 L27 20', PAPER, width=2)
    i['access_revoke.png'] = group(lock(INK, 0, 0), 'translate(4 10)') + circle(24, 22, 6, INK, RED) + path('M21 22 H27', PAPER, width=2.5)
    i['photos_dark.png'] = picture(INK, LIGHT)
    i['photos_light.png'] = picture(LIGHT, 'none')
    i['views_dark.png'] = eye()
    i['views_light.png'] = eye(LIGHT)
    i['item_ok.png'] = circle(16, 16, 12, INK, GREEN) + path('M10 16 L14 20 L22 12', PAPER, width=3)
    i['item_not-ok.png'] = circle(16, 16, 12, INK, RED) + path('M11 11 L21 21 M21 11 L11 21', PAPER, width=3)
    i['liveupdate_on.png'] = circle(16, 16, 6, INK, GREEN) + path('M7 7 A13 13 0 0 0 7 25 M25 7 A13 13 0 0 1 25 25', GREEN, width=2.5)
    i['liveupdate_off.png'] = circle(16, 16, 6, INK, GREY) + path('M7 7 A13 13 0 0 0 7 25 M25 7 A13 13 0 0 1 25 25', GREY, width=2.5)
    i['liveupdate_lost.png'] = circle(16, 16, 6, INK, RED) + path('M7 7 A13 13 0 0 0 7 25 M25 7 A13 13 0 0 1 25 25', RED, width=2.5)
    i['liveupdate_updating.webp'] = path('M16 4 A12 12 0 1 1 4 16', BLUE, width=4) + path('M16 4 A12 12 0 0 0 4 16', LIGHT, width=4)
    i['larkwoodcloud.png'] = cloud(INK, BLUE) + path('M11 20 L16 13 L21 20', PAPER, width=2.5)
    sizes['larkwoodcloud.png'] = (32, 32, 4)

    # outputs and the program
    i['output_animation.png'] = film(INK, YELLOW)
    i['output_html5.png'] = rect(4, 5, 24, 22, INK, PAPER, rx=2) + path('M4 10 H28', INK) + code(BLUE).replace('<path', '<path transform="translate(6 9) scale(0.62)"', 1)
    i['output_transformation.png'] = rect(4, 9, 12, 14, INK, LIGHT) + path('M18 16 H22 M20 13 L23 16 L20 19', INK) + circle(26, 16, 4, INK, BLUE)
    i['output_zqpkg.png'] = path('M4 10 L16 4 L28 10 V23 L16 29 L4 23 Z', INK, YELLOW) + path('M4 10 L16 16 L28 10 M16 16 V29', INK)
    i['fileopen.png'] = path('M4 9 V25 H26 L29 14 H10 L7 25 M4 9 H12 L15 12 H25 V14', INK, YELLOW)
    i['filesave.png'] = disk()
    i['save.png'] = disk()
    i['filesaveas.png'] = disk() + path('M20 27 L22 21 L28 15 L31 18 L25 24 Z', INK, YELLOW)
    i['edit_skin.png'] = rect(4, 5, 24, 22, INK, LIGHT, rx=2) + rect(7, 20, 18, 4, None, BLUE) + path('M13 21 L15 15 L24 6 L27 9 L18 18 Z', INK, YELLOW, width=1.5)
    i['help.png'] = question()
    i['exit.png'] = door_exit()
    i['mute.png'] = speaker() + path('M21 12 L28 20 M28 12 L21 20', RED, width=2.5)
    i['unmute.png'] = speaker() + path('M21 11 Q25 16 21 21 M24 7 Q31 16 24 25', INK, width=2)
    i['copy.png'] = two_pages()
    i['cut.png'] = circle(9, 24, 4) + circle(23, 24, 4) + path('M11.5 21 L24 4 M20.5 21 L8 4', INK, width=2.5)
    i['paste.png'] = rect(6, 6, 20, 23, INK, YELLOW, rx=2) + rect(11, 3, 10, 6, INK, PAPER, rx=1.5) + rect(12, 13, 12, 13, INK, PAPER)
    i['warning.png'] = warning()
    i['arrow_right.png'] = arrow('right')
    i['arrow_right_white.png'] = arrow('right', PAPER)
    i['favourite_on.png'] = star()
    i['favourite_off.png'] = star('none', GREY)
    i['switch_on.png'] = rect(2, 9, 28, 14, INK, GREEN, rx=7) + circle(23, 16, 5, None, PAPER)
    i['switch_off.png'] = rect(2, 9, 28, 14, INK, LIGHT, rx=7) + circle(9, 16, 5, INK, PAPER, 1.5)
    i['editor_html.png'] = code()
    i['editor_text.png'] = path('M6 8 H26 M6 14 H26 M6 20 H26 M6 26 H18', INK, width=2.5)
    i['formatting_bold.png'] = text(16, 25, 24, 'B')
    i['formatting_italic.png'] = text(16, 25, 24, 'I', INK, 'normal', 'italic')
    i['formatting_link.png'] = chain()

    # pictures of the welcome page, the wizard and the skin grid
    def header(w, h, title):
        hills = f'M0 {h} L0 {h * 0.62} Q{w * 0.18} {h * 0.35} {w * 0.36} {h * 0.6} T{w * 0.72} {h * 0.55} T{w} {h * 0.5} V{h} Z'
        return (f'<defs><linearGradient id="sky" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#1d3f63"/>'
                f'<stop offset="1" stop-color="{BLUE}"/></linearGradient></defs>'
                + rect(0, 0, w, h, None, 'url(#sky)') + circle(w * 0.82, h * 0.32, h * 0.13, None, YELLOW)
                + path(hills, None, '#2b5a86') + path(f'M0 {h} L0 {h * 0.8} Q{w * 0.3} {h * 0.6} {w * 0.55} {h * 0.78} T{w} {h * 0.72} V{h} Z', None, '#24618f')
                + text(28, h * 0.5, h * 0.2, title, PAPER, 'bold', 'normal', 'start'))
    i['WelcomeHeaderV8.png'] = header(750, 182, 'Vistrel')
    sizes['WelcomeHeaderV8.png'] = (750, 182, 1)
    i['WizardHeader.png'] = header(750, 125, 'New Tour')
    sizes['WizardHeader.png'] = (750, 125, 1)
    tile = lambda glyph, c: rect(2, 2, 60, 60, None, c, rx=10) + group(glyph, 'translate(12 12) scale(1.25)')
    i['Documentation.png'] = tile(whiten(page(INK, 'none') + path('M12 15 H21 M12 19 H21 M12 23 H18', INK)), BLUE)
    i['GettingStarted.png'] = tile(whiten(play(INK, 'none')), GREEN)
    i['ProjectWizard.png'] = tile(whiten(path('M5 27 L20 12', INK, width=3)) + group(star(), 'translate(6 -4) scale(0.6)'), '#6b5b95')
    for k in ('Documentation.png', 'GettingStarted.png', 'ProjectWizard.png'):
        sizes[k] = (64, 64, 2)
    preview = lambda: (rect(0, 0, 160, 120, None, '#5d7891') + path('M0 90 L40 60 L70 80 L110 45 L160 85 V120 H0 Z', None, '#3f5870')
                       + rect(8, 100, 144, 14, None, '#24618f', rx=3) + rect(8, 8, 70, 12, None, '#24618f', rx=2))
    i['skinGrid_dummy.jpg'] = preview()
    sizes['skinGrid_dummy.jpg'] = (160, 120, 2)
    i['skinGrid_none.png'] = rect(1, 1, 158, 118, GREY, LIGHT, rx=4) + path('M60 40 L100 80 M100 40 L60 80', GREY, width=4)
    sizes['skinGrid_none.png'] = (160, 120, 2)
    return i, sizes


def whiten(body):
    for c in (INK, BLUE, RED, YELLOW, GREEN, GREY, LIGHT):
        body = body.replace(f'"{c}"', '"#ffffff"')
    return body.replace(f'fill="{PAPER}"', 'fill="none"')


def macos(icon_flat):
    # Document and droplet icons: the program's mark on a page and on a drop.
    return {
        'vistrelfile.icns': (page() + group(icon_flat, 'translate(10 12) scale(0.42)'), (32, 32, 16)),
        'vistreldroplet.icns': (path('M16 3 C16 3 6 15 6 21 A10 10 0 0 0 26 21 C26 15 16 3 16 3 Z', INK, LIGHT)
                                + group(icon_flat, 'translate(9 12) scale(0.44)'), (32, 32, 16)),
    }


def main():
    drawings, sizes = icons()
    written = 0
    for name, body in drawings.items():
        w, h, scale = sizes.get(name, (32, 32, 2))
        written += write(os.path.join(ROOT, 'images', name + '.svg'), svg(body, w, h, scale))
    with open(os.path.join(ROOT, '..', 'images', 'icon_flat.svg')) as f:
        flat = f.read()
    inner = flat[flat.index('>', flat.index('<svg')) + 1:flat.rindex('</svg>')]
    for name, (body, (w, h, scale)) in macos(group(inner, 'scale(0.25)')).items():
        written += write(os.path.join(ROOT, 'macos', name + '.svg'), svg(body, w, h, scale))
    print(f'{len(drawings) + 2} drawings, {written} changed', file=sys.stderr)


def write(file, content):
    os.makedirs(os.path.dirname(file), exist_ok=True)
    if os.path.exists(file) and open(file).read() == content:
        return 0
    with open(file, 'w') as f:
        f.write(content)
    return 1


if __name__ == '__main__':
    main()
