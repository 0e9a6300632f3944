#pragma once
// eng::Event<Args...>: a widget or animation event. Code adds and removes listeners at run time;
// scene and template files add persistent bindings, each "call method M of component C on
// object O with constant argument A", reached through the registry:
//
//   "onClick": [{"target": {"ref": "Panel"}, "component": "Door", "method": "Open", "arg": 2}]
//
// Invoke calls the persistent bindings first, then the runtime listeners in the order they were
// added. A binding without "arg" passes the event's own argument when it has one that fits a
// Value.
//
// Runtime listeners are bound to their owner: AddListener(owner, fn) drops the listener once
// the owner (a component or scene object) is destroyed, and Connect(fn) returns a
// ScopedConnection that removes it when the handle goes (for owners that are not objects). An
// Invoke may be re-entered from a listener, which may also add or remove listeners or destroy
// owners: a listener removed (or whose owner died) is not called afterwards, one added is first
// called by the next Invoke.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/objects/Object.h"
#include "engine/core/types/Type.h"
#include "engine/core/types/Value.h"

namespace eng {

struct PersistentCall {
    Ref<Object> target;        // a scene object or one of its components
    std::string component;     // receiving component type ("" = the target, or the first with the method)
    std::string method;
    std::optional<Value> arg;  // the constant argument, when the binding names one
};

// Runtime listener ids are unique within their event; 0 is never an id.
using ListenerId = uint64_t;

namespace detail {

// What a connection needs of an event's runtime listeners.
class ListenerTableBase {
public:
    virtual ~ListenerTableBase() = default;
    virtual bool Remove(ListenerId id) = 0;
    virtual bool Contains(ListenerId id) const = 0;
};

// The runtime listeners of one event. Slots are only appended or erased while no walk is in
// progress: a removal during a walk leaves a tombstone (id 0), an addition waits in `pending_`,
// and both settle when the outermost walk ends. So a walk never copies the list and a running
// listener's function is never moved or destroyed under it.
template <class... Args>
class ListenerTable final : public ListenerTableBase {
public:
    using Listener = std::function<void(Args...)>;

    ListenerId Add(Listener fn, const Object* owner) {
        Slot slot{next_++, Ref<Object>(const_cast<Object*>(owner)), owner != nullptr, std::move(fn)};
        ListenerId id = slot.id;
        if (walking_ > 0) {
            pending_.push_back(std::move(slot));
        } else {
            DropDead();  // frees dead owners' functions also on events that are never invoked
            slots_.push_back(std::move(slot));
        }
        return id;
    }

    bool Remove(ListenerId id) override {
        if (id == 0) return false;
        for (auto* list : {&slots_, &pending_})
            for (Slot& s : *list)
                if (s.id == id) {
                    s.id = 0;
                    Settle();
                    return true;
                }
        return false;
    }

    bool Contains(ListenerId id) const override {
        for (auto* list : {&slots_, &pending_})
            for (const Slot& s : *list)
                if (s.id == id) return s.Live();
        return false;
    }

    void Clear() {
        for (Slot& s : slots_) s.id = 0;
        for (Slot& s : pending_) s.id = 0;
        Settle();
    }

    size_t Count() const {
        size_t n = 0;
        for (auto* list : {&slots_, &pending_})
            for (const Slot& s : *list) n += s.Live() ? 1 : 0;
        return n;
    }

    // Calls the listeners present when the walk began, skipping the ones removed since and the
    // ones whose owner is gone (those leave the table).
    void Walk(const Args&... args) {
        WalkGuard guard{*this};
        const size_t n = slots_.size();
        for (size_t i = 0; i < n; ++i) {
            Slot& s = slots_[i];
            if (s.id == 0) continue;
            if (s.bound && !s.owner) {
                s.id = 0;
                continue;
            }
            s.fn(args...);
        }
    }

private:
    struct Slot {
        ListenerId id;       // 0: removed, waiting to be erased
        Ref<Object> owner;
        bool bound;          // an owner was given: the listener goes with it
        Listener fn;
        bool Live() const { return id != 0 && (!bound || owner.alive()); }
    };

    struct WalkGuard {
        ListenerTable& table;
        explicit WalkGuard(ListenerTable& t) : table(t) { ++table.walking_; }
        ~WalkGuard() {
            --table.walking_;
            table.Settle();
        }
    };

    void DropDead() {
        std::erase_if(slots_, [](const Slot& s) { return !s.Live(); });
    }

    // Outside walks: erases tombstones and dead owners' slots, and lets the pending ones in.
    void Settle() {
        if (walking_ > 0) return;
        DropDead();
        for (Slot& s : pending_)
            if (s.Live()) slots_.push_back(std::move(s));
        pending_.clear();
    }

    std::vector<Slot> slots_;
    std::vector<Slot> pending_;
    int walking_ = 0;
    ListenerId next_ = 1;
};

}  // namespace detail

// A handle on one runtime listener of an event. Disconnecting is safe at any time, also after
// the event is gone or from inside the listener itself.
class Connection {
public:
    Connection() = default;
    Connection(std::weak_ptr<detail::ListenerTableBase> table, ListenerId id)
        : table_(std::move(table)), id_(id) {}

    // True when it removed a listener that was still registered.
    bool Disconnect() {
        auto table = table_.lock();
        table_.reset();
        return table && table->Remove(id_);
    }
    bool connected() const {
        auto table = table_.lock();
        return table && table->Contains(id_);
    }
    ListenerId id() const { return id_; }

private:
    std::weak_ptr<detail::ListenerTableBase> table_;
    ListenerId id_ = 0;
};

// Disconnects its listener when it goes: the binding for owners that are not scene objects or
// components (plain objects, singletons, tools). Move-only.
class ScopedConnection {
public:
    ScopedConnection() = default;
    ScopedConnection(Connection c) : c_(std::move(c)) {}
    ScopedConnection(ScopedConnection&& o) noexcept : c_(std::exchange(o.c_, {})) {}
    ScopedConnection& operator=(ScopedConnection&& o) noexcept {
        if (this != &o) {
            c_.Disconnect();
            c_ = std::exchange(o.c_, {});
        }
        return *this;
    }
    ScopedConnection(const ScopedConnection&) = delete;
    ScopedConnection& operator=(const ScopedConnection&) = delete;
    ~ScopedConnection() { c_.Disconnect(); }

    void Disconnect() { c_.Disconnect(); }
    bool connected() const { return c_.connected(); }
    // Lets go of the listener without removing it.
    Connection Release() { return std::exchange(c_, {}); }

private:
    Connection c_;
};

class EventBase {
public:
    std::vector<PersistentCall> persistentCalls;

    size_t persistentCount() const { return persistentCalls.size(); }
    void AddPersistent(PersistentCall call) { persistentCalls.push_back(std::move(call)); }
    // Runs every binding; `eventArg` is the event's own argument, or null.
    void InvokePersistent(const Value* eventArg) const;

    static bool ReadCalls(EventBase& out, const Json& j, ReadContext& ctx);
    static Json WriteCalls(const EventBase& e, WriteContext& ctx);
};

template <class... Args>
class Event : public EventBase {
public:
    using Listener = std::function<void(Args...)>;

    Event() = default;
    // A copy has the same persistent bindings and no runtime listeners: those belong to the
    // event they were added to (their ids and connections name it).
    Event(const Event& other) : EventBase(other) {}
    Event& operator=(const Event& other) {
        EventBase::operator=(other);
        return *this;
    }
    Event(Event&& other) noexcept = default;
    Event& operator=(Event&& other) noexcept {
        if (this != &other) {
            Close();
            EventBase::operator=(std::move(other));
            table_ = std::move(other.table_);
        }
        return *this;
    }
    ~Event() { Close(); }

    // A listener that lives as long as the event, or until removed. An empty one is not added
    // (the id is 0).
    ListenerId AddListener(Listener fn) { return fn ? EnsureTable().Add(std::move(fn), nullptr) : 0; }
    // A listener bound to an owner (a component or scene object): it is not called once the
    // owner is destroyed and leaves the event then, with no code in the owner. A null owner
    // adds nothing (the id is 0).
    ListenerId AddListener(const Object* owner, Listener fn) {
        return owner && fn ? EnsureTable().Add(std::move(fn), owner) : 0;
    }
    // A listener removed when the returned handle goes.
    [[nodiscard]] ScopedConnection Connect(Listener fn) {
        ListenerId id = AddListener(std::move(fn));
        return id ? ScopedConnection(Connection(table_, id)) : ScopedConnection();
    }
    // False when no listener has that id.
    bool RemoveListener(ListenerId id) { return table_ && table_->Remove(id); }
    // Runtime listeners only; persistent bindings stay.
    void RemoveAllListeners() {
        if (table_) table_->Clear();
    }
    // The runtime listeners that would be called: removed ones and those of destroyed owners
    // do not count.
    size_t listenerCount() const { return table_ ? table_->Count() : 0; }

    // Persistent bindings first, then the runtime listeners in the order they were added. It
    // allocates nothing for the runtime listeners and may be re-entered from them.
    void Invoke(Args... args) {
        std::shared_ptr<Table> table = table_;  // the walk outlives this event if a listener destroys it
        if (!persistentCalls.empty()) {
            std::optional<Value> own = OwnArgument(args...);
            InvokePersistent(own ? &*own : nullptr);
        }
        if (table) table->Walk(args...);
    }

private:
    using Table = detail::ListenerTable<Args...>;

    Table& EnsureTable() {
        if (!table_) table_ = std::make_shared<Table>();
        return *table_;
    }
    // The listeners of a gone event are not called, also by a walk still in progress.
    void Close() {
        if (table_) table_->Clear();
        table_.reset();
    }

    template <class A>
    static constexpr bool kFitsValue =
        !std::is_pointer_v<std::decay_t<A>> && std::is_constructible_v<Value, const std::decay_t<A>&>;

    static std::optional<Value> OwnArgument(const Args&... args) {
        if constexpr (sizeof...(Args) == 1 && (kFitsValue<Args> && ...))
            return Value(args...);
        else
            return std::nullopt;
    }

    std::shared_ptr<Table> table_;  // made with the first runtime listener
};

// Events are not values: a field get/set through the registry reads as none and never fits.
template <class... Args>
struct ValueCast<Event<Args...>> {
    static std::optional<Event<Args...>> From(const Value&) { return std::nullopt; }
};

}  // namespace eng
