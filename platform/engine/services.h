#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <typeindex>

namespace eng {

// The engine's registered singletons: one instance per type, provided by the program (or a test)
// and reached by components through their World. Not owned here.
class Services {
  public:
    template <class T> void provide(T* service) { slots_[std::type_index(typeid(T))] = service; }
    template <class T> T* find() const {
        auto it = slots_.find(std::type_index(typeid(T)));
        return it == slots_.end() ? nullptr : static_cast<T*>(it->second);
    }
    template <class T> T& get() const {
        T* s = find<T>();
        if (!s) throw std::logic_error(std::string("service not provided: ") + typeid(T).name());
        return *s;
    }

  private:
    std::map<std::type_index, void*> slots_;
};

} // namespace eng
