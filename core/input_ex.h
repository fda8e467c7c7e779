// The primary pointer in screen units (-1..1, origin at the centre, y up) and its movement between
// calls, for steering. The last position is shared by the whole process.
#pragma once

#include <glm/vec3.hpp>

namespace Utils::InputEx {

glm::vec3 GetMousePos();
// Forgets the movement so far: the next GetDelta measures from here.
void ResetPos();
// Forgets the last position altogether, as at the start of the process (no engine needed).
void ForgetLastPos();
// Movement since the previous call (zero on the frame the pointer went down). Each call consumes the
// movement, so call it at most once a frame.
glm::vec3 GetDelta();

} // namespace Utils::InputEx
