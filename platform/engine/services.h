#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

namespace eng {

// The engine's registered singletons: one instance per type, provided by the program (or a test)
// and reached by components through their World. Not owned here. A stand-in (an in-memory or
// do-nothing form) answers for its type while nothing else is provided, whenever either came.
class Services {
  public:
    template <class T> void provide(T* service) { put(provided_, typeid(T), service); }
    template <class T> void provide_stand_in(T* service) { put(stand_ins_, typeid(T), service); }
    template <class T> T* find() const {
        if (void* s = in(provided_, typeid(T))) return static_cast<T*>(s);
        return static_cast<T*>(in(stand_ins_, typeid(T)));
    }
    template <class T> T& get() const {
        T* s = find<T>();
        if (!s) throw std::logic_error(std::string("service not provided: ") + typeid(T).name());
        return *s;
    }

  private:
    // A handful of services, read many times a frame: a short list searched by the address of
    // the type's description, not a map ordered by the type's name (a string compare per step).
    struct Slot {
        const std::type_info* type;
        void* service;
    };
    using Slots = std::vector<Slot>;
    static void put(Slots& slots, const std::type_info& type, void* service);
    static void* in(const Slots& slots, const std::type_info& type);
    static size_t index_of(const Slots& slots, const std::type_info& type); // size() if absent

    Slots provided_;
    Slots stand_ins_;
};

} // namespace eng
