// Which OpenGL context is alive. GPU objects remember the generation they were made in: after the
// context is gone their names mean nothing, so they are neither deleted nor used, only made again.
#pragma once

#include <cstdint>

namespace engine::GlContext {

// Called by the window when it makes or destroys its context.
void OnCreated();
void OnDestroyed();

// True while a context made by the window is alive and current on this thread.
bool Available();
// Changes every time a context is made; 0 means none has been made yet.
uint64_t Generation();

} // namespace engine::GlContext
