#!/usr/bin/env python3
"""Writes the assessment templates of the sample style: the quiz panel, the exam button and
confirmation pop-up, and the game show canvas (resources/Style-Default/*.tpl.json)."""
import json
import os

OUT = os.path.join(os.path.dirname(__file__), "..", "resources", "Style-Default")
BLUE, ORANGE, LIGHT, WHITE, DARK = "#376B99FF", "#EB9324FF", "#C1CAECFF", "#FFFFFFFF", "#0B1A33F0"


def rect(amin, amax, pos=(0, 0), size=(0, 0), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(amin), "anchorMax": list(amax), "pivot": list(pivot),
            "anchoredPosition": list(pos), "sizeDelta": list(size)}


def centre(pos, size):
    return rect((0.5, 0.5), (0.5, 0.5), pos, size)


FILL = rect((0, 0), (1, 1))


def node(name, transform, components=(), children=(), active=True):
    n = {"name": name, "layer": 5, "transform": transform, "components": list(components), "children": list(children)}
    if not active:
        n["active"] = False
    return n


def image(color, **extra):
    return dict({"type": "Image", "color": color}, **extra)


def text(value, size=18, color="#1A2A3AFF", align="MiddleCenter"):
    return {"type": "Text", "text": value, "fontSize": size, "color": color, "alignment": align, "raycastTarget": False}


def label(value, size=18, color=WHITE, align="MiddleCenter", name="Label"):
    return node(name, FILL, [text(value, size, color, align)])


def button(name, transform, caption, color=BLUE, on_click=(), children=(), active=True):
    return node(name, transform, [image(color), {"type": "Button", "targetGraphic": {"ref": ".", "component": "Image"},
                                                 "onClick": list(on_click)}],
                [label(caption)] + list(children), active)


def ref(path, component=None):
    r = {"ref": path}
    if component:
        r["component"] = component
    return r


def hide(path):
    return {"target": ref(path), "component": "GameObject", "method": "SetActive", "arg": False}


def toggle(name, transform, group, caption_path_children, bg=LIGHT):
    return node(name, transform,
                [image(bg), {"type": "Toggle", "graphic": ref(group + "/" + name + "/Check", "Image"),
                             "group": ref(group, "ToggleGroup"),
                             "targetGraphic": ref(group + "/" + name, "Image")}],
                [node("Check", rect((0, 0), (0, 1), (4, 0), (8, -8), (0, 0.5)), [image(ORANGE)])] + caption_path_children)


def write(name, tree):
    with open(os.path.join(OUT, name + ".tpl.json"), "w", encoding="utf-8") as f:
        json.dump(tree, f, indent=1, ensure_ascii=False)
        f.write("\n")


def quiz_panel():
    w = "Window"
    alts = w + "/Alternatives"
    toggles = [toggle("Alt%d" % i, rect((0, 1), (1, 1), (0, -i * 60), (0, 52), (0.5, 1)), alts,
                      [node("Label", rect((0, 0), (1, 1), (10, 0), (-30, 0)), [text("", 18, "#1A2A3AFF", "MiddleLeft")])])
               for i in range(4)]

    def popup(name, title, with_warning):
        kids = [node("Title", rect((0, 1), (1, 1), (0, -20), (-40, 60), (0.5, 1)), [text(title, 26)])]
        if with_warning:
            kids.append(node("IncompleteWarning", rect((0, 1), (1, 1), (0, -90), (-40, 60), (0.5, 1)),
                             [text("Answer every question right to move on freely.", 18, "#B04020FF")]))
        kids += [button("GoBackBtn", rect((0.5, 0), (0.5, 0), (-110, 30), (200, 48), (0.5, 0)), "Review"),
                 button("GoNextBtn", rect((0.5, 0), (0.5, 0), (110, 30), (200, 48), (0.5, 0)), "Continue", ORANGE)]
        return node(name, FILL, [image("#F4F7FAFF")], kids, active=False)

    handler = {
        "type": "UserQuizGOHandler",
        "questionText": ref(w + "/Question", "Text"),
        "toggleGroup": ref(alts, "ToggleGroup"),
        "alternativesToggles": [ref(alts + "/Alt%d" % i, "Toggle") for i in range(4)],
        "alternativesTexts": [ref(alts + "/Alt%d/Label" % i, "Text") for i in range(4)],
        "answerButton": ref(w + "/Bottom/AnswerBtn", "Button"),
        "backButton": ref(w + "/Bottom/BackBtn", "Button"),
        "nextButton": ref(w + "/Bottom/NextBtn", "Button"),
        "nextIcon": ref(w + "/Bottom/NextBtn/NextIcon", "Image"),
        "doneIcon": ref(w + "/Bottom/NextBtn/DoneIcon", "Image"),
        "successPopup": ref(w + "/SuccessPopup"),
        "successGoBackBtn": ref(w + "/SuccessPopup/GoBackBtn", "Button"),
        "successGoNextBtn": ref(w + "/SuccessPopup/GoNextBtn", "Button"),
        "failPopup": ref(w + "/FailPopup"),
        "failGoBackBtn": ref(w + "/FailPopup/GoBackBtn", "Button"),
        "failGoNextBtn": ref(w + "/FailPopup/GoNextBtn", "Button"),
        "incompleteWarning": ref(w + "/FailPopup/IncompleteWarning"),
    }
    icon = lambda name, color, caption: node(name, rect((1, 0.5), (1, 0.5), (-6, 0), (36, 36), (1, 0.5)),
                                             [image(color)], [label(caption, 14)])
    bottom = node("Bottom", rect((0, 0), (1, 0), (0, 20), (-40, 50), (0.5, 0)), [], [
        button("BackBtn", rect((0, 0), (0, 1), (0, 0), (160, 0), (0, 0.5)), "Back"),
        button("AnswerBtn", rect((0.5, 0), (0.5, 1), (0, 0), (200, 0)), "Answer", ORANGE),
        button("NextBtn", rect((1, 0), (1, 1), (0, 0), (160, 0), (1, 0.5)), "Skip", BLUE,
               children=[icon("NextIcon", ORANGE, ">"), icon("DoneIcon", "#3A9A50FF", "OK")]),
    ])
    window = node(w, centre((0, 0), (720, 480)), [image("#F4F7FAFF")], [
        node("TopBar", rect((0, 1), (1, 1), (0, 0), (0, 8), (0.5, 1)), [image(BLUE)]),
        node("Question", rect((0, 1), (1, 1), (0, -24), (-40, 90), (0.5, 1)), [text("", 22, "#1A2A3AFF", "MiddleLeft")]),
        node("Alternatives", rect((0, 1), (1, 1), (0, -124), (-40, 240), (0.5, 1)),
             [{"type": "ToggleGroup", "allowSwitchOff": True}], toggles),
        bottom,
        popup("SuccessPopup", "All right: well done!", False),
        popup("FailPopup", "Not quite: have another look.", True),
    ])
    write("QuizUserPanel", node("QuizUserPanel", FILL, [image("#00000060"), handler], [window]))


def exam_button():
    write("ExamPopUpBtn", node("ExamPopUpBtn", centre((0, 0), (40, 40)),
                               [image(ORANGE, sprite="Style-Default/MenuButtonBackground"),
                                {"type": "Button", "targetGraphic": ref(".", "Image")}],
                               [label("?", 22)], active=False))


def exam_popup():
    write("ExamPopUp", node("ExamPopUp", FILL, [image("#00000080"), {"type": "Button", "transition": "None"}], [
        node("Window", centre((0, 0), (520, 260)), [image("#F4F7FAFF")], [
            node("Title", rect((0, 1), (1, 1), (0, -20), (-40, 50), (0.5, 1)), [text("Game show", 26)]),
            node("Text", rect((0, 1), (1, 1), (0, -80), (-40, 70), (0.5, 1)),
                 [text("Test what you learned in a quiz game. Start now?", 18)]),
            button("CancelBtn", rect((0.5, 0), (0.5, 0), (-110, 24), (180, 48), (0.5, 0)), "Not now"),
            button("OkBtn", rect((0.5, 0), (0.5, 0), (110, 24), (180, 48), (0.5, 0)), "Play", ORANGE),
        ])]))


def game_canvas():
    keys = "ABCDE"
    opts = "Options"
    toggles = []
    for i, k in enumerate(keys):
        toggles.append(toggle(k, rect((0, 1), (1, 1), (0, -i * 56), (0, 50), (0.5, 1)), opts, [
            node("Key", rect((0, 0), (0, 1), (16, 0), (40, 0), (0, 0.5)), [text(k, 22, BLUE)]),
            node("TextHolder", rect((0, 0), (1, 1), (30, 0), (-70, 0)), [], [
                node("Text", FILL, [text("", 18, "#1A2A3AFF", "MiddleLeft")])]),
        ], bg="#E8EEF8FF"))
    grid = node("OptionsGrid", rect((1, 0), (1, 1), (-10, 0), (120, 0), (1, 0.5)), [], [
        node("Img" + k, rect((0, 1), (1, 1), (0, -i * 56), (0, 50), (0.5, 1)), [image(WHITE, preserveAspect=True)])
        for i, k in enumerate(keys)], active=False)
    ladder = node("Ladder", rect((1, 0), (1, 1), (-20, 0), (160, -200), (1, 0.5)), [image("#1B2E52FF")], [
        node("Score%d" % n, rect((0, 0), (1, 0), (0, 20 + n * 60), (-20, 50), (0.5, 0)), [image(ORANGE)],
             [label("%d of 3" % n, 20)]) for n in range(4)])
    kinds = [("Skip", "skip"), ("Time", "time"), ("Vote", "vote"), ("Wheel", "wheel")]
    lifelines = node("Lifelines", rect((0, 1), (0, 1), (20, -20), (520, 50), (0, 1)), [], [
        node(name, rect((0, 0), (0, 1), (i * 130, 0), (120, 0), (0, 0.5)),
             [image(BLUE), {"type": "Button", "targetGraphic": ref(".", "Image")},
              {"component": "SpecialGameButton", "type": kind, "gameHandler": ref(".", "ExamGameShowHandler"),
               "myButton": ref("Lifelines/" + name, "Button"), "myCountText": ref("Lifelines/" + name + "/Count", "Text")}],
             [node("Label", rect((0, 0), (1, 1), (-12, 0), (-24, 0)), [text(name, 18, WHITE)]),
              node("Count", rect((1, 0), (1, 1), (0, 0), (28, 0), (1, 0.5)), [text("1", 18, WHITE)])])
        for i, (name, kind) in enumerate(kinds)])
    vote = node("VotePopup", centre((0, 0), (420, 300)), [image("#F4F7FAFF")], [
        node("Title", rect((0, 1), (1, 1), (0, -10), (0, 40), (0.5, 1)), [text("The audience says", 22)])] + [
        node("Vote" + k, rect((0, 1), (1, 1), (20, -60 - i * 40), (-60, 28), (0, 1)),
             [{"type": "Slider", "interactable": False, "fillRect": ref("VotePopup/Vote%s/Fill" % k, "RectTransform")}],
             [node("Fill", rect((0, 0), (0, 1)), [image(ORANGE)]),
              node("Key", rect((0, 0), (0, 1), (-4, 0), (24, 0), (1, 0.5)), [text(k, 18, BLUE)])])
        for i, k in enumerate(keys)] + [
        button("CloseBtn", rect((0.5, 0), (0.5, 0), (0, 12), (140, 40), (0.5, 0)), "OK", on_click=[hide("VotePopup")])],
        active=False)
    wheel = node("WheelPopup", centre((0, 0), (420, 340)), [image("#F4F7FAFF")], [
        node("Wheel", centre((0, 30), (200, 200)), [image(BLUE)], [
            node("Pointer", rect((0.5, 1), (0.5, 1), (0, 0), (16, 90), (0.5, 1)), [image(ORANGE)])]),
        node("Feedback", rect((0, 0), (1, 0), (0, 20), (-20, 50), (0.5, 0)), [text("", 20)]),
    ], active=False)

    def end_popup(name, caption, color):
        return node(name, centre((0, 0), (480, 240)), [image(color)], [
            label(caption, 28),
            button("EndBtn", rect((0.5, 0), (0.5, 0), (0, 20), (200, 48), (0.5, 0)), "End",
                   on_click=[{"target": ref("."), "component": "ExamGameShowHandler", "method": "EndExam"}])],
            active=False)

    handler = {
        "type": "ExamGameShowHandler",
        "choicePicker": ref(".", "ExamGameChoicePicker"),
        "scoreShowerGOs": [ref("Ladder/Score%d" % n) for n in range(4)],
        "questionText": ref("Question/Scroll/Content/Text", "Text"),
        "questionImage": ref("Question/Scroll/Content/Image", "Image"),
        "questionImageLayout": ref("Question/Scroll/Content/Image", "LayoutElement"),
        "questionHolderScroll": ref("Question/Scroll", "ScrollRect"),
        "optionsTexts": [ref("%s/%s/TextHolder/Text" % (opts, k), "Text") for k in keys],
        "optionsTextHolders": [ref("%s/%s/TextHolder" % (opts, k)) for k in keys],
        "optionsImages": [ref("%s/OptionsGrid/Img%s" % (opts, k), "Image") for k in keys],
        "optionsGrid": ref(opts + "/OptionsGrid"),
        "voteResultPopup": ref("VotePopup"),
        "alternativeVoteSliders": [ref("VotePopup/Vote" + k, "Slider") for k in keys],
        "wheelResultPopup": ref("WheelPopup"),
        "wheel": ref("WheelPopup/Wheel", "RectTransform"),
        "wheelFeedback": ref("WheelPopup/Feedback", "Text"),
        "tweeners": [ref("Question", "CanvasGroup"), ref(opts, "CanvasGroup")],
        "specialButtons": [ref("Lifelines/" + name, "SpecialGameButton") for name, _ in kinds],
        "interactablesToShutOffOnTween": [ref("Decide")],
        "victoryPopup": ref("VictoryPopup"),
        "failurePopup": ref("FailurePopup"),
        "timeOverPopup": ref("TimeOverPopup"),
    }
    picker = {"type": "ExamGameChoicePicker", "choicesToggles": [ref("%s/%s" % (opts, k), "Toggle") for k in keys],
              "decideBtn": ref("Decide", "Button"), "timer": ref("Clock/Fill", "Image")}
    root = node("QuizzGameCanvas", FILL, [image(DARK), handler, picker], [
        lifelines,
        node("Clock", rect((0, 1), (0, 1), (560, -30), (300, 30), (0, 1)), [image("#1B2E52FF")], [
            node("Fill", FILL, [{"component": "Image", "color": ORANGE, "type": "Filled", "fillMethod": "Horizontal", "fillOrigin": 0}])]),
        node("Question", rect((0, 1), (1, 1), (-100, -90), (-240, 130), (0.5, 1)), [image(WHITE), {"type": "CanvasGroup"}], [
            node("Scroll", rect((0, 0), (1, 1), (0, 0), (-20, -10)), [{"type": "ScrollRect", "content": ref("Question/Scroll/Content", "RectTransform"), "horizontal": False}], [
                node("Content", rect((0, 1), (1, 1), (0, 0), (0, 120), (0.5, 1)), [], [
                    node("Text", rect((0, 0), (1, 1), (0, 0), (-10, 0)), [text("", 22, "#1A2A3AFF", "MiddleLeft")]),
                    node("Image", rect((1, 0.5), (1, 0.5), (0, 0), (110, 110), (1, 0.5)),
                         [image(WHITE, preserveAspect=True), {"type": "LayoutElement"}], active=False)])])]),
        node(opts, rect((0, 0), (1, 1), (-100, -50), (-240, -340)), [{"type": "CanvasGroup"}, {"type": "ToggleGroup", "allowSwitchOff": True}],
             toggles + [grid]),
        button("Decide", rect((0.5, 0), (0.5, 0), (-100, 20), (260, 50), (0.5, 0)), "Final answer", ORANGE),
        ladder, vote, wheel,
        end_popup("VictoryPopup", "You won!", "#3A9A50FF"),
        end_popup("FailurePopup", "Wrong answer: game over", "#B04020FF"),
        end_popup("TimeOverPopup", "Time is up", "#B07020FF"),
    ])
    write("QuizzGameCanvas", root)


if __name__ == "__main__":
    quiz_panel()
    exam_button()
    exam_popup()
    game_canvas()
