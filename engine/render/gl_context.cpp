/*
 * Tracks the living GL context with one counter and one flag shared by the whole program.
 */
#include "engine/render/gl_context.h"

#include <SDL.h>

namespace engine::GlContext {

namespace {
uint64_t generation = 0;
bool alive = false;
} // namespace

void OnCreated() {
    ++generation;
    alive = true;
}

void OnDestroyed() {
    alive = false;
}

bool Available() {
    return alive && SDL_GL_GetCurrentContext() != nullptr;
}

uint64_t Generation() {
    // Also 0 after the context is destroyed; the counter itself keeps rising.
    return alive ? generation : 0;
}

} // namespace engine::GlContext
