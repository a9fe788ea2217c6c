// How the screens come in and go: the selector slides (in from the left and back out to it, as
// the game reads right to left), the puzzle screen rises. The screens are shown or removed at
// once; only their drawing eases.
#pragma once

namespace sowar {

inline constexpr float kScreenTransition = 0.2f;                 // seconds
inline constexpr float kScreenSlide = -480, kScreenRise = 800;  // how far they travel (stage units)

}  // namespace sowar
