// Where a character's states live: one child object per state under a "States" child of its root,
// each named after its role, so the scene reads like the machine.
#pragma once

#include "engine/core/game_object.h"

namespace Gameplay {

inline engine::GameObject& StatesHolder(engine::GameObject& root) {
    return *engine::GameObject::Create("States", &root.transform());
}

template <class T> T* AddState(engine::GameObject& holder, const char* name) {
    return engine::GameObject::Create(name, &holder.transform())->AddComponent<T>();
}

} // namespace Gameplay
