#!/usr/bin/env python3
"""Writes the sample book's assessment content: the exam bank "Exams/SolarSystem1" with its
texts, the picture "Exams/Images/orbits.png", and the scene template "Scene/Assessment" (the
rocky-planets quiz holder and the "order-planets" tokens, slots and token list)."""
import json
import os
import struct
import zlib

RES = os.path.join(os.path.dirname(__file__), "..", "resources")

# id, tag, recap, question (PT, EN), five alternatives (PT, EN), index of the right one
QUESTIONS = [
    ("Q1", "inner", "mercury", ("Qual planeta está mais perto do Sol?", "Which planet is closest to the Sun?"),
     [("Mercúrio", "Mercury"), ("Vênus", "Venus"), ("Terra", "Earth"), ("Marte", "Mars"), ("Júpiter", "Jupiter")], 0),
    ("Q2", "inner", "venus", ("Qual é o planeta mais quente?", "Which is the hottest planet?"),
     [("Mercúrio", "Mercury"), ("Vênus", "Venus"), ("Terra", "Earth"), ("Marte", "Mars"), ("Netuno", "Neptune")], 1),
    ("Q3", "inner", "earth", ("Em qual planeta há água líquida na superfície?", "Which planet has liquid water on its surface?"),
     [("Marte", "Mars"), ("Vênus", "Venus"), ("Terra", "Earth"), ("Mercúrio", "Mercury"), ("Saturno", "Saturn")], 2),
    ("Q4", "outer", "jupiter", ("Qual é o maior planeta?", "Which is the largest planet?"),
     [("Saturno", "Saturn"), ("Urano", "Uranus"), ("Netuno", "Neptune"), ("Júpiter", "Jupiter"), ("Terra", "Earth")], 3),
    ("Q5", "outer", "saturn", ("Qual planeta tem os anéis mais brilhantes?", "Which planet has the brightest rings?"),
     [("Júpiter", "Jupiter"), ("Urano", "Uranus"), ("Netuno", "Neptune"), ("Marte", "Mars"), ("Saturno", "Saturn")], 4),
    ("Q6", "outer", "orbits", ("[IMG:orbits]Qual órbita é a de Netuno?", "[IMG:orbits]Which orbit is Neptune's?"),
     [("A mais externa", "The outermost"), ("A mais interna", "The innermost"), ("A terceira", "The third"),
      ("A quarta", "The fourth"), ("A quinta", "The fifth")], 0),
]


def esc(t):
    return t.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


def message(mid, pt, en):
    return ('<message id="%s">\n\t<language type="PT">%s</language>\n\t<language type="EN">%s</language>\n</message>\n'
            % (mid, esc(pt), esc(en)))


def bank():
    out = ['<?xml version="1.0" encoding="utf-8"?>\n',
           "<!-- The solar system's exam bank. Its texts are the messages at the end: the bank and its\n"
           "     translation file are the same resource. -->\n",
           '<Exam v="1">\n<Title>SolarSystem1</Title>\n<Author>Sample Book</Author>\n<Questions>\n']
    for qid, tag, recap, _, alts, right in QUESTIONS:
        out.append("<Question>\n\t<IdQuestion>%s</IdQuestion>\n\t<Reference></Reference>\n\t<Style></Style>\n"
                   "\t<Tags><Tag>%s</Tag></Tags>\n\t<Alternatives minNRep=\"1\" maxNRep=\"1\">\n" % (qid, tag))
        for i in range(len(alts)):
            r = ' right="true"' if i == right else ' right=""'
            out.append('\t\t<Alternative%s>%s%s</Alternative>\n' % (r, qid, "ABCDE"[i]))
        out.append("\t</Alternatives>\n\t<Answers></Answers>\n\t<Recap><StepId>%s</StepId></Recap>\n\t<Hints></Hints>\n"
                   "</Question>\n" % recap)
    out.append("</Questions>\n")
    for qid, _, _, (pt, en), alts, _ in QUESTIONS:
        out.append(message(qid, pt, en))
        for i, (apt, aen) in enumerate(alts):
            out.append(message(qid + "ABCDE"[i], apt, aen))
    out.append("</Exam>\n")
    os.makedirs(os.path.join(RES, "Exams", "Images"), exist_ok=True)
    with open(os.path.join(RES, "Exams", "SolarSystem1.xml"), "w", encoding="utf-8") as f:
        f.write("".join(out))


def png(path, w, h, pixel):
    raw = b"".join(b"\x00" + b"".join(bytes(pixel(x, y)) for x in range(w)) for y in range(h))
    chunk = lambda kind, data: struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)) + \
        chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(data)


def orbits_picture():
    w, h = 160, 120
    cx, cy = w / 2, h / 2

    def pixel(x, y):
        r = ((x - cx) ** 2 + (y - cy) ** 2) ** 0.5
        if r < 6:
            return (255, 200, 60, 255)
        for ring in (14, 22, 30, 38, 48, 56):
            if abs(r - ring) < 0.8:
                return (150, 180, 230, 255) if ring < 56 else (235, 147, 36, 255)
        return (10, 16, 40, 255)

    png(os.path.join(RES, "Exams", "Images", "orbits.png"), w, h, pixel)


def rect(amin, amax, pos=(0, 0), size=(0, 0), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(amin), "anchorMax": list(amax), "pivot": list(pivot),
            "anchoredPosition": list(pos), "sizeDelta": list(size)}


def ui(name, transform, components=(), children=(), active=True):
    n = {"name": name, "layer": 5, "transform": transform, "components": list(components), "children": list(children)}
    if not active:
        n["active"] = False
    return n


def text(value, size=20, color="#FFFFFFFF", align="MiddleCenter"):
    return {"type": "Text", "text": value, "fontSize": size, "color": color, "alignment": align, "raycastTarget": False}


PLANETS = [("Mercury", 3.0, "Materials/Mercury"), ("Venus", 4.5, "Materials/Venus"), ("Earth", 6.0, "Materials/Earth"),
           ("Mars", 7.5, "Materials/Mars")]
ROOT = "Order Planets"


def token_button(i, name):
    tid = "TK_" + name.upper()
    path = ROOT + "/TokenCanvas/List/" + tid
    return ui(tid, rect((0, 1), (1, 1), (0, -50 - i * 58), (-20, 52), (0.5, 1)),
              [{"type": "Image", "color": "#376B99FF"},
               {"type": "Button", "targetGraphic": {"ref": path, "component": "Image"}},
               {"type": "OMUIToken", "worldToken": {"ref": ROOT + "/World/" + tid, "component": "OMWorldToken"},
                "highlight": {"ref": path + "/Highlight"},
                "dragToken": {"ref": path + "/Drag", "component": "RectTransform"}}],
              [ui("Highlight", rect((0, 0), (1, 1), (0, 0), (8, 8)), [{"type": "Image", "color": "#EB9324FF", "raycastTarget": False}],
                  active=False),
               ui("Drag", rect((0, 0), (1, 1)), [{"type": "Image", "color": "#376B99FF", "raycastTarget": False}],
                  [ui("Label", rect((0, 0), (1, 1)), [text(name, 24)])])])


def assessment_template():
    world, slots = [], []
    for name, r, mat in PLANETS:
        tid = "TK_" + name.upper()
        world.append({"name": tid, "active": False, "transform": {"localPosition": [-r, 0.6, 0], "localScale": [0.8, 0.8, 0.8]},
                      "components": [{"type": "MeshFilter", "mesh": "builtin/Sphere"},
                                     {"type": "MeshRenderer", "materials": [mat]},
                                     {"type": "SphereCollider", "radius": 0.5},
                                     {"type": "OMWorldToken", "uiToken": {"ref": ROOT + "/TokenCanvas/List/" + tid, "component": "OMUIToken"}}]})
        slot = {"type": "OMSlotQuiz", "idToReceive": tid}
        if name == "Mars":
            slot["needConfirmation"] = True
        slots.append({"name": "Slot-" + name, "transform": {"localPosition": [0, 0, -r], "localScale": [0.7, 0.1, 0.7]},
                      "components": [{"type": "MeshFilter", "mesh": "builtin/Cylinder"},
                                     {"type": "MeshRenderer", "materials": ["Materials/MoonHighlight"]},
                                     {"type": "SphereCollider", "radius": 0.6}, slot]})
    group = {"type": "OMUIGroup",
             "slots": [{"ref": ROOT + "/Slots/Slot-" + n, "component": "OMSlotQuiz"} for n, _, _ in PLANETS],
             "display": {"ref": ROOT + "/TokenCanvas/List/Display", "component": "Text"}, "deactivateWorld": True}
    lst = ui("List", rect((1, 0), (1, 0), (-60, 20), (300, 400), (1, 0)), [{"type": "Image", "color": "#0B1A33E0"}, group],
             [ui("Title", rect((0, 1), (1, 1), (0, -6), (-20, 40), (0.5, 1)), [text("Put each planet on its orbit", 20)])] +
             [token_button(i, n) for i, (n, _, _) in enumerate(PLANETS)] +
             [ui("Display", rect((0, 0), (1, 0), (0, 62), (-20, 52), (0.5, 0)), [text("", 17, "#FFFFFFFF", "MiddleLeft")]),
              ui("ResetBtn", rect((0, 0), (0.5, 0), (10, 8), (-15, 46), (0, 0)),
                 [{"type": "Image", "color": "#376B99FF"},
                  {"type": "Button", "onClick": [{"target": {"ref": ROOT + "/TokenCanvas/List"}, "component": "OMUIGroup", "method": "Reset"}]}],
                 [ui("Label", rect((0, 0), (1, 1)), [text("Reset", 20)])]),
              ui("ConfirmBtn", rect((0.5, 0), (1, 0), (5, 8), (-15, 46), (0, 0)),
                 [{"type": "Image", "color": "#EB9324FF"},
                  {"type": "Button", "onClick": [{"target": {"ref": ROOT + "/Slots/Slot-Mars"}, "component": "OMSlotQuiz", "method": "Confirm"}]}],
                 [ui("Label", rect((0, 0), (1, 1)), [text("Confirm Mars", 20)])])])
    canvas = ui("TokenCanvas", rect((0, 0), (1, 1)), [{"type": "Canvas", "renderMode": "ScreenSpaceOverlay", "sortingOrder": 30},
                                                     {"type": "CanvasScaler", "uiScaleMode": "ConstantPixelSize"},
                                                     {"type": "GraphicRaycaster"}], [lst])
    tree = {"name": "Assessment", "children": [
        {"name": "Quiz Rocky", "components": [{"type": "SSQuizUser", "quizFileName": "SolarSystem1", "questionCount": 3,
                                                "requireTag": "inner"}]},
        {"name": "Order Planets Setup", "components": [{"type": "SSActivateGOs", "objectsToActivate": [{"ref": ROOT}]}]},
        {"name": ROOT, "active": False, "children": [
            {"name": "World", "children": world}, {"name": "Slots", "children": slots}, canvas]},
    ]}
    with open(os.path.join(RES, "Scene", "Assessment.tpl.json"), "w", encoding="utf-8") as f:
        json.dump(tree, f, indent=1, ensure_ascii=False)
        f.write("\n")


if __name__ == "__main__":
    bank()
    orbits_picture()
    assessment_template()
