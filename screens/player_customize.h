#pragma once

#include "platform/engine/game_object.h"

#include <vector>

namespace eng {
class SpriteRenderer;
struct Sprite;
} // namespace eng

namespace dw {

// The four dressable parts of the character. Each shows the stored choice on its part every
// frame; its pre-run button advances the component's own counter and stores it. The counter
// starts from the scene's value at each load, never from the store.

class PlayerCustomizeHat : public eng::Component {
  public:
    eng::Ref<eng::SpriteRenderer> partHat;
    std::vector<const eng::Sprite*> optionsHats;
    int index = 0;

    static void describe(eng::TypeBuilder<PlayerCustomizeHat>& t);

    void update() override;
    void SwapHat();
};

class PlayerCustomizeGoggles : public eng::Component {
  public:
    eng::Ref<eng::SpriteRenderer> partGoggles;
    std::vector<const eng::Sprite*> optionsGoggles;
    int index = 0;

    static void describe(eng::TypeBuilder<PlayerCustomizeGoggles>& t);

    void update() override;
    void SwapGoggles();
};

class PlayerCustomizeHead : public eng::Component {
  public:
    eng::Ref<eng::SpriteRenderer> partHead;
    std::vector<const eng::Sprite*> optionsHead;
    int index = 0;

    static void describe(eng::TypeBuilder<PlayerCustomizeHead>& t);

    void update() override;
    void SwapHead();
};

class PlayerCustomizeScarf : public eng::Component {
  public:
    eng::Ref<eng::SpriteRenderer> partScarf;
    std::vector<const eng::Sprite*> optionsScarf;
    int index = 0;

    static void describe(eng::TypeBuilder<PlayerCustomizeScarf>& t);

    void update() override;
    void SwapScarf();
};

} // namespace dw
