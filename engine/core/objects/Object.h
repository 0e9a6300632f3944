#pragma once
// Base of scene objects and components, the table of live objects and weak references to them.
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

namespace eng {

class TypeInfo;

// The engine's own base classes mark their instances (ObjectMarkOf below), so that a test for
// one of them is a bit test instead of a dynamic_cast.
template <class T>
struct ObjectMarkOf {
    static constexpr uint8_t value = 0;
};

// Every live object has a slot; a slot's generation grows when its object dies, so old
// references read as empty instead of pointing at a newer object.
struct ObjectId {
    uint32_t index = 0;
    uint32_t generation = 0;
    bool operator==(const ObjectId&) const = default;
};

class Object {
public:
    Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    ObjectId id() const { return id_; }
    // The registered type of this instance.
    virtual const TypeInfo& GetType() const = 0;

    // Whether the object is an instance of the marked engine class of that mark.
    bool HasMark(uint8_t mark) const { return (marks_ & mark) != 0; }

    // The live object of an id, or null when it was destroyed.
    static Object* Find(ObjectId id) {
        if (id.index == 0 || id.index >= slots_.size()) return nullptr;
        const Slot& slot = slots_[id.index];
        return slot.generation == id.generation ? slot.object : nullptr;
    }

protected:
    void AddMark(uint8_t mark) { marks_ |= mark; }

private:
    struct Slot {
        Object* object;
        uint32_t generation;
    };
    // The table of live objects; slot 0 is never used, so index 0 means null.
    static inline std::vector<Slot> slots_{Slot{nullptr, 1}};
    static inline std::vector<uint32_t> free_;
    ObjectId id_;
    uint8_t marks_ = 0;
};

// dynamic_cast<T*>(o), by the object's marks when T is one of the marked engine classes.
template <class T, class From>
T* ObjectCast(From* o) {
    constexpr uint8_t mark = ObjectMarkOf<std::remove_const_t<T>>::value;
    if constexpr (mark != 0 && std::is_base_of_v<Object, From>)
        return o && o->HasMark(mark) ? static_cast<T*>(o) : nullptr;
    else
        return dynamic_cast<T*>(o);
}

// A weak handle: reads as null once the target is destroyed. T may be a class or an interface.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Assign(target); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const {
        Object* o = Object::Find(id_);
        if (!o) return nullptr;
        if constexpr (std::is_base_of_v<Object, T>)
            return static_cast<T*>(o);
        else
            return dynamic_cast<T*>(o);
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool alive() const { return get() != nullptr; }
    ObjectId id() const { return id_; }
    void reset() { id_ = {}; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

    // A reference to whatever object lives at an id, checked against T.
    static Ref FromId(ObjectId id) {
        Ref r;
        Object* o = Object::Find(id);
        if (o && ObjectCast<T>(o)) r.id_ = id;
        return r;
    }

private:
    void Assign(T* target) {
        if (!target) return;
        if constexpr (std::is_base_of_v<Object, T>)
            id_ = static_cast<Object*>(target)->id();
        else if (auto* o = dynamic_cast<Object*>(target))
            id_ = o->id();
    }
    ObjectId id_;
};

}  // namespace eng
