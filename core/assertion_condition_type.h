// What an AssertAttribute demands of the value it marks.
#pragma once

namespace Utils {

enum class AssertionConditionType { True = 0, False = 1, Null = 2, NonNull = 3, Equals = 4 };

} // namespace Utils
