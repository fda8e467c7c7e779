// The kit's three gesture hints.
#pragma once

namespace TamselProtoUI::Core {

enum class TutorialType { Slide = 0, Swerve = 1, Swipe = 2 };

} // namespace TamselProtoUI::Core
