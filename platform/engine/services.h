#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <typeindex>

namespace eng {

// The engine's registered singletons: one instance per type, provided by the program (or a test)
// and reached by components through their World. Not owned here. A stand-in (an in-memory or
// do-nothing form) answers for its type while nothing else is provided, whenever either came.
class Services {
  public:
    template <class T> void provide(T* service) { provided_[key<T>()] = service; }
    template <class T> void provide_stand_in(T* service) { stand_ins_[key<T>()] = service; }
    template <class T> T* find() const {
        if (T* s = in<T>(provided_)) return s;
        return in<T>(stand_ins_);
    }
    template <class T> T& get() const {
        T* s = find<T>();
        if (!s) throw std::logic_error(std::string("service not provided: ") + typeid(T).name());
        return *s;
    }

  private:
    using Slots = std::map<std::type_index, void*>;
    template <class T> static std::type_index key() { return std::type_index(typeid(T)); }
    template <class T> static T* in(const Slots& slots) {
        auto it = slots.find(key<T>());
        return it == slots.end() ? nullptr : static_cast<T*>(it->second);
    }

    Slots provided_;
    Slots stand_ins_;
};

} // namespace eng
