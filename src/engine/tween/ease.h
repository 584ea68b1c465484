#pragma once

#include <string_view>

namespace engine {

/// The standard easing curves.
// clang-format off
enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InBack, OutBack, InOutBack,
  InBounce, OutBounce, InOutBounce,
  InElastic, OutElastic, InOutElastic,
};
// clang-format on

constexpr std::string_view EnumNames(Ease) {
  return "linear in-sine out-sine in-out-sine in-quad out-quad in-out-quad in-cubic out-cubic in-out-cubic "
         "in-quint out-quint in-out-quint in-expo out-expo in-out-expo in-back out-back in-out-back "
         "in-bounce out-bounce in-out-bounce in-elastic out-elastic in-out-elastic";
}

/// How far along a move is after the part `t` of its time: exactly 0 at the start and 1 at the end.
float Eased(Ease ease, float t);

}  // namespace engine
