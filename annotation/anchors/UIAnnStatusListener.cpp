/*
 * Keeps the listeners of the annotation modes and passes each mode change on to them in
 * registration order. All broadcasts run through one template that first drops entries whose
 * engine object is gone, and the size is counted after the same clean-up.
 */
#include "annotation/anchors/UIAnnStatusListener.h"

#include <algorithm>

namespace tomo {

void UIAnnStatusListenerList::Add(UIAnnStatusListener* listener) {
    if (!listener) return;
    for (const Entry& e : list_)
        if (e.listener == listener && e.Live()) return;
    // A listener that is no engine object gives null here, so its entry counts as live until
    // Remove takes it out; it must be removed before it is destroyed.
    auto* object = dynamic_cast<eng::Object*>(listener);
    list_.push_back({listener, eng::Ref<eng::Object>(object), object != nullptr});
}

void UIAnnStatusListenerList::Remove(UIAnnStatusListener* listener) {
    std::erase_if(list_, [&](const Entry& e) { return e.listener == listener; });
}

template <class F>
void UIAnnStatusListenerList::Each(F&& f) {
    std::erase_if(list_, [](const Entry& e) { return !e.Live(); });
    // A listener may add or remove listeners: walk a copy, skipping entries that died meanwhile.
    std::vector<Entry> walk = list_;
    // A listener added during the walk waits for the next broadcast.
    for (const Entry& e : walk)
        if (e.Live()) f(*e.listener);
}

void UIAnnStatusListenerList::Show() { Each([](UIAnnStatusListener& l) { l.Show(); }); }
void UIAnnStatusListenerList::Hide() { Each([](UIAnnStatusListener& l) { l.Hide(); }); }
void UIAnnStatusListenerList::Edit() { Each([](UIAnnStatusListener& l) { l.Edit(); }); }
void UIAnnStatusListenerList::Draw() { Each([](UIAnnStatusListener& l) { l.Draw(); }); }
void UIAnnStatusListenerList::Erase() { Each([](UIAnnStatusListener& l) { l.Erase(); }); }
void UIAnnStatusListenerList::Write() { Each([](UIAnnStatusListener& l) { l.Write(); }); }

std::vector<MetaAnnotation> UIAnnStatusListenerList::GetMeta() {
    std::vector<MetaAnnotation> out;
    Each([&](UIAnnStatusListener& l) { out.push_back(l.GetMeta()); });
    return out;
}

void UIAnnStatusListenerList::SetMeta(const MetaAnnotation& meta) {
    Each([&](UIAnnStatusListener& l) { l.SetMeta(meta); });
}

size_t UIAnnStatusListenerList::size() {
    std::erase_if(list_, [](const Entry& e) { return !e.Live(); });
    return list_.size();
}

}  // namespace tomo
