#pragma once
// eng::Event<Args...>: a widget or animation event. Code adds and removes listeners at run time;
// scene and template files add persistent bindings, each "call method M of component C on
// object O with constant argument A", reached through the registry:
//
//   "onClick": [{"target": {"ref": "Panel"}, "component": "Door", "method": "Open", "arg": 2}]
//
// Invoke calls the persistent bindings first, then the runtime listeners in the order they were
// added. A binding without "arg" passes the event's own argument when it has one that fits a
// Value. Listeners added or removed during an Invoke take effect from the next one.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Type.h"
#include "engine/core/Value.h"

namespace eng {

struct PersistentCall {
    Ref<Object> target;        // a scene object or one of its components
    std::string component;     // receiving component type ("" = the target, or the first with the method)
    std::string method;
    std::optional<Value> arg;  // the constant argument, when the binding names one
};

using ListenerId = uint64_t;

class EventBase {
public:
    std::vector<PersistentCall> persistentCalls;

    size_t persistentCount() const { return persistentCalls.size(); }
    void AddPersistent(PersistentCall call) { persistentCalls.push_back(std::move(call)); }
    // Runs every binding; `eventArg` is the event's own argument, or null.
    void InvokePersistent(const Value* eventArg) const;

    static bool ReadCalls(EventBase& out, const Json& j, ReadContext& ctx);
    static Json WriteCalls(const EventBase& e, WriteContext& ctx);

protected:
    static ListenerId NextListenerId();
};

template <class... Args>
class Event : public EventBase {
public:
    using Listener = std::function<void(Args...)>;

    ListenerId AddListener(Listener fn) {
        auto e = std::make_shared<Entry>(Entry{NextListenerId(), std::move(fn), false});
        listeners_.push_back(e);
        return e->id;
    }
    // False when no listener has that id.
    bool RemoveListener(ListenerId id) {
        for (size_t i = 0; i < listeners_.size(); ++i)
            if (listeners_[i]->id == id) {
                listeners_[i]->removed = true;
                listeners_.erase(listeners_.begin() + static_cast<long>(i));
                return true;
            }
        return false;
    }
    // Runtime listeners only; persistent bindings stay.
    void RemoveAllListeners() {
        for (auto& e : listeners_) e->removed = true;
        listeners_.clear();
    }
    size_t listenerCount() const { return listeners_.size(); }

    void Invoke(Args... args) {
        if (!persistentCalls.empty()) {
            std::optional<Value> own = OwnArgument(args...);
            InvokePersistent(own ? &*own : nullptr);
        }
        auto snapshot = listeners_;
        for (auto& e : snapshot)
            if (!e->removed) e->fn(args...);
    }

private:
    struct Entry {
        ListenerId id;
        Listener fn;
        bool removed;
    };

    template <class A>
    static constexpr bool kFitsValue =
        !std::is_pointer_v<std::decay_t<A>> && std::is_constructible_v<Value, const std::decay_t<A>&>;

    static std::optional<Value> OwnArgument(const Args&... args) {
        if constexpr (sizeof...(Args) == 1 && (kFitsValue<Args> && ...))
            return Value(args...);
        else
            return std::nullopt;
    }

    std::vector<std::shared_ptr<Entry>> listeners_;
};

// Events are not values: a field get/set through the registry reads as none and never fits.
template <class... Args>
struct ValueCast<Event<Args...>> {
    static std::optional<Event<Args...>> From(const Value&) { return std::nullopt; }
};

}  // namespace eng
