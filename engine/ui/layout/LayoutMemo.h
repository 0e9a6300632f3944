#pragma once
// What the last layout pass over a canvas read: its objects with their layout parts, and every
// value the pass takes from them (the sizes each element reports, which children opt out, the
// groups' and fitters' settings). The canvas needs no new pass while none of these changed,
// its rectangles were not edited and its hierarchy kept its shape (the toolkit checks those).
#include <vector>

#include "engine/ui/layout/Layout.h"

namespace eng::ui {

// Notes an edit of a rectangle that a layout pass reads: a size, anchor or pivot change, or a
// move of one that layout places (the pass would put it back).
void NoteLayoutInput(const SceneObject* o);

struct LayoutNode {
    RectTransform* rt;
    std::vector<ILayoutElement*> elements;
    std::vector<ILayoutController*> controllers;  // self controllers first, then groups
    std::vector<ILayoutIgnorer*> ignorers;
};

class LayoutMemo {
public:
    // Lays out the tree under root and remembers what the pass read.
    void Rebuild(RectTransform* root);
    // True when the values the last pass read still hold (false before any pass).
    bool Holds() const;
    void Forget() { valid_ = false; }

private:
    // Every value the pass reads from the nodes, in one sequence; false when a controller
    // of an unknown kind makes them unknowable.
    bool Read(std::vector<float>& out) const;

    RectTransform* root_ = nullptr;
    std::vector<LayoutNode> nodes_;
    std::vector<float> values_;
    mutable std::vector<float> now_;  // this frame's reading, kept so a check allocates nothing
    bool valid_ = false;
};

}  // namespace eng::ui
