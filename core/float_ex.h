// Helpers on floats: linear remapping, range tests, rounding to a step, approximate equality.
#pragma once

namespace Utils::FloatEx {

// Maps `value` from [from1, to1] onto [from2, to2]. With `clamp` the result is limited with from2 as
// the lower and to2 as the upper bound, in that order even when from2 > to2.
float Remap(float value, float from1, float to1, float from2, float to2, bool clamp = false);
// Where `value` lies between from1 and to1, limited to [0, 1].
float Remap01(float value, float from1, float to1);
// bottom <= n <= top
bool InRange(float n, float bottom, float top);
// The multiple of `to` nearest to f; halves go to the even multiple (RoundTo(2.5, 1) = 2).
float RoundTo(float f, float to);
// Equal, or closer than (|x| + |y| + 10) * epsilon.
bool Approx(float x, float y, float epsilon);

} // namespace Utils::FloatEx
