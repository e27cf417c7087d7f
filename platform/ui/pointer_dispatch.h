#pragma once

namespace eng {

class GameObject;

// A press begins on the object: every switched-on component of it hears it.
void send_pointer_down(GameObject& object);
// The press that began on the object ends; `over` when it ends over the object, which makes a
// click for its buttons. An object switched off meanwhile hears nothing.
void send_pointer_up(GameObject& object, bool over);

} // namespace eng
