#pragma once

#include "platform/engine/game_object.h"
#include "platform/engine/scene_data.h"

#include <optional>

namespace dw {

// Lays slope segments downhill, one step apart, while the point that leads the view lies below.
class PlatformGenerator : public eng::Component {
  public:
    const eng::SceneData* the_platform = nullptr;
    eng::Ref<eng::Transform> generation_point;
    float distance_between = 0;

    static void describe(eng::TypeBuilder<PlatformGenerator>& t);

    void start() override;
    void update() override;

    // Half the width of a segment, when its template has a box.
    std::optional<float> slope_half_width() const;
    // The height above which segments are freed; none when the scene has no such point.
    std::optional<float> kept_top() const;
    // Segments behind the view are freed as it goes down; when it is moved back up (a continue),
    // the slope is made again above `kept`, the top of what was kept, up to the present top.
    void regrow(float kept);

  private:
    float platform_length = 0;
};

} // namespace dw
