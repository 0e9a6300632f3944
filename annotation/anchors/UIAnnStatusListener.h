#pragma once
// What follows the annotation manager's mode changes (the toolbar), and the list the manager
// keeps of them.
#include <vector>

#include "annotation/anchors/AnnotationRecords.h"
#include "engine/core/objects/Object.h"

namespace tomo {

class UIAnnStatusListener {
public:
    virtual ~UIAnnStatusListener() = default;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void Edit() = 0;
    virtual void Draw() = 0;
    virtual void Erase() = 0;
    virtual void Write() = 0;
    virtual MetaAnnotation GetMeta() = 0;
    virtual void SetMeta(const MetaAnnotation& meta) = 0;
};

// Listeners in registration order. A listener that is a component leaves the list when it is
// destroyed (every broadcast drops such entries first).
class UIAnnStatusListenerList {
public:
    void Add(UIAnnStatusListener* listener);
    void Remove(UIAnnStatusListener* listener);
    void Show();
    void Hide();
    void Edit();
    void Draw();
    void Erase();
    void Write();
    std::vector<MetaAnnotation> GetMeta();
    void SetMeta(const MetaAnnotation& meta);
    size_t size();

private:
    struct Entry {
        UIAnnStatusListener* listener = nullptr;
        eng::Ref<eng::Object> owner;
        bool isObject = false;
        bool Live() const { return !isObject || owner.get(); }
    };
    template <class F>
    void Each(F&& f);
    std::vector<Entry> list_;
};

}  // namespace tomo
