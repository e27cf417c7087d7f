#pragma once

#include "platform/engine/game_object.h"

#include <string>

namespace dw {

// The base of the run scene's three controllers: it registers the one live instance of T when its
// object is first switched on, so that any component can fetch it without a scene reference.
template <class T> class Singleton : public eng::Component {
  public:
    // The registered live instance, or none. A destroyed instance counts as not registered.
    static T* Instance() {
        if (instance_ && instance_->game_object().destroyed()) return nullptr;
        return instance_;
    }

  protected:
    virtual void register_instance() {
        if (Instance()) {
            world().log().error("Trying to instantiate a second instance of singleton class " +
                                type().name);
            return;
        }
        instance_ = static_cast<T*>(this);
    }
    virtual void unregister_instance() {
        if (instance_ == this) instance_ = nullptr;
    }

    void awake() override { register_instance(); }
    void on_destroy() override { unregister_instance(); }

  private:
    static inline T* instance_ = nullptr;
};

} // namespace dw
