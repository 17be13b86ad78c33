#pragma once
// A listener that a framework clip can record and later take off any object:
// bound to (object, member function), and equal to another bound to the same
// pair, or a function, equal only to its own copies.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <typeinfo>

#include "runtime/core/event_dispatcher.h"

namespace dorv::force {

class CoreListener {
public:
    using Handler = rt::EventDispatcher::Handler;

    template <class O, class T, class E>
    static CoreListener bound(O* owner, void (T::*fn)(E&)) {
        return CoreListener(std::make_shared<Bound<O, T, E>>(owner, fn));
    }
    static CoreListener function(Handler fn);

    // Registers on `target` as the runtime does: the same (type, listener, capture) is one registration.
    void addTo(rt::EventDispatcher& target, std::string_view type, bool useCapture, int priority) const {
        binding_->addTo(target, type, useCapture, priority);
    }
    void removeFrom(rt::EventDispatcher& target, std::string_view type, bool useCapture) const {
        binding_->removeFrom(target, type, useCapture);
    }

    bool operator==(const CoreListener& other) const {
        return binding_ == other.binding_ || binding_->same(*other.binding_);
    }

private:
    struct Binding {
        virtual ~Binding() = default;
        virtual void addTo(rt::EventDispatcher&, std::string_view, bool, int) = 0;
        virtual void removeFrom(rt::EventDispatcher&, std::string_view, bool) = 0;
        virtual bool same(const Binding&) const = 0;
    };
    template <class O, class T, class E>
    struct Bound final : Binding {
        Bound(O* o, void (T::*f)(E&)) : owner(o), fn(f) {}
        void addTo(rt::EventDispatcher& target, std::string_view type, bool capture, int priority) override {
            target.addEventListener(type, owner, fn, capture, priority);
        }
        void removeFrom(rt::EventDispatcher& target, std::string_view type, bool capture) override {
            target.removeEventListener(type, owner, fn, capture);
        }
        bool same(const Binding& other) const override {
            auto* o = dynamic_cast<const Bound*>(&other);
            return o && o->owner == owner && o->fn == fn;
        }
        O* owner;
        void (T::*fn)(E&);
    };
    struct Function;

    explicit CoreListener(std::shared_ptr<Binding> binding) : binding_(std::move(binding)) {}
    std::shared_ptr<Binding> binding_;
};

}  // namespace dorv::force
