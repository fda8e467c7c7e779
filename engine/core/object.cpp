/*
 * Numbers objects from one increasing counter and marks an object's shared liveness record dead on
 * destruction, which empties its weak references.
 */
#include "engine/core/object.h"

namespace engine {

namespace {
uint64_t nextInstanceId = 1;
}

Object::Object(std::string name)
    : name_(std::move(name)), id_(nextInstanceId++), liveness_(std::make_shared<detail::Liveness>()) {}

Object::~Object() { liveness_->alive = false; }

uint64_t Object::NextInSequence() { return nextInstanceId++; }

} // namespace engine
