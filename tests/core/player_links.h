#pragma once

namespace test {

// What a Player's scene must wire beside the character (its hint and countdown, the burst label,
// the shield bubble, the mood layers, the explosion and the chaser), for a rig that tests
// something else: the fields to add to the Player, and the bare objects they name.
inline const char* player_link_fields =
    R"("instructiontext": "PlayerLinks/Hint", "StartCountDownLayer": "PlayerLinks/Countdown",
       "StartCountDownTXT": "PlayerLinks/Countdown/Text", "BoostText": "PlayerLinks/Boost",
       "Bubble": "PlayerLinks/Bubble", "HappyLayer": "PlayerLinks/Happy",
       "OuchLayer": "PlayerLinks/Ouch", "YumLayer": "PlayerLinks/Yum",
       "ScaredLayer": "PlayerLinks/Scared", "explosion": "PlayerLinks/Explosion",
       "thisEnemy": "PlayerLinks/Enemy")";
inline const char* player_link_objects = R"(
  {"name": "PlayerLinks", "components": [{"type": "RectTransform"}]},
  {"name": "Hint", "parent": "PlayerLinks", "active": false},
  {"name": "Countdown", "parent": "PlayerLinks", "active": false, "components": [{"type": "RectTransform"}]},
  {"name": "Text", "parent": "PlayerLinks/Countdown", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
  {"name": "Boost", "parent": "PlayerLinks", "active": false},
  {"name": "Bubble", "parent": "PlayerLinks", "active": false},
  {"name": "Happy", "parent": "PlayerLinks", "active": false},
  {"name": "Ouch", "parent": "PlayerLinks", "active": false},
  {"name": "Yum", "parent": "PlayerLinks", "active": false},
  {"name": "Scared", "parent": "PlayerLinks", "active": false},
  {"name": "Explosion", "parent": "PlayerLinks", "active": false},
  {"name": "Enemy", "parent": "PlayerLinks", "active": false})";

} // namespace test
