// The first active component of a type in the loaded scenes, found once and kept for as long as it lives,
// stays active and is not being destroyed. Components made by the hundred (carriers and their states)
// look up the same few collaborators; one search serves them all.
#pragma once

#include "engine/core/engine.h"
#include "engine/core/object.h"

namespace Kernel {

template <class T> class SceneLookup {
public:
    static T* Find() {
        if (T* kept = kept_.Get(); kept && !kept->IsPendingDestroy() &&
                                   !kept->gameObject().IsPendingDestroy() &&
                                   kept->gameObject().ActiveInHierarchy())
            return kept;
        kept_ = engine::Ref<T>(engine::FindObjectOfType<T>());
        return kept_.Get();
    }

private:
    static inline engine::Ref<T> kept_;
};

} // namespace Kernel
