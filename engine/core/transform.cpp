/*
 * Keeps each object's local pose and derives its world pose on demand. A setter stores the local
 * value and calls MarkDirty, which takes a new stamp and flags the subtree; the next read of a
 * world matrix, rotation or stamp runs RecomputeWorld, which first brings the parents up to date.
 * World-space setters convert into the parent's space and go through the local ones. Hierarchy
 * edits move owning pointers between child lists and the scene's root list.
 */
#include "engine/core/transform.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {

namespace {

// Wraps an angle into 0 up to but not including 360. fmod keeps the sign, so -450 becomes -90 and
// then 270.
float NormaliseDegrees(float d) {
    d = std::fmod(d, 360.f);
    if (d < 0) d += 360.f;
    // A hair below a full turn reads as 0, so rounding noise such as -0.00001 does not come out as
    // nearly 360.
    if (d >= 360.f - 1e-4f) d = 0.f;
    return d;
}

} // namespace

glm::quat EulerToQuat(const glm::vec3& degrees) {
    // Most rotations turn about one or two axes: a zero angle contributes the identity, which is skipped.
    const glm::vec3 r = glm::radians(degrees);
    glm::quat q(1.f, 0.f, 0.f, 0.f);
    bool turned = false;
    const auto turn = [&](float angle, const glm::vec3& axis) {
        if (angle == 0.f) return;
        const glm::quat about = glm::angleAxis(angle, axis);
        q = turned ? q * about : about;
        turned = true;
    };
    // Composed as y * x * z; the rightmost factor acts on a vector first. QuatToEuler solves for
    // this order, so the two must change together.
    turn(r.y, glm::vec3(0, 1, 0));
    turn(r.x, glm::vec3(1, 0, 0));
    turn(r.z, glm::vec3(0, 0, 1));
    return q;
}

glm::vec3 QuatToEuler(const glm::quat& q) {
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q)); // m[col][row]
    // In the matrix of y * x * z the third column is (sin y cos x, -sin x, cos y cos x). The clamp
    // keeps rounding from pushing asin out of its domain.
    const float sx = std::clamp(-m[2][1], -1.f, 1.f);
    float x = std::asin(sx), y, z;
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Within about a quarter degree of x = ±90, y and z turn about nearly the same axis, so z
        // is set to 0 and y takes up the whole turn: (90, 30, 10) reads back as (90, 20, 0).
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    return {NormaliseDegrees(glm::degrees(x)), NormaliseDegrees(glm::degrees(y)),
            NormaliseDegrees(glm::degrees(z))};
}

namespace {
// One clock for every transform: a stamp is larger than any handed out before it.
uint64_t gLastStamp = 0;
} // namespace

// The stamp is taken even when the pose is already dirty; only the walk can be skipped, since the
// descendants are then dirty too.
void Transform::MarkDirty() {
    localStamp_ = ++gLastStamp;
    if (!worldDirty_) MarkSubtreeDirty();
}

void Transform::MarkSubtreeDirty() {
    worldDirty_ = true;
    for (const auto& child : owner_.children_)
        if (!child->transform_.worldDirty_) child->transform_.MarkSubtreeDirty();
}

void Transform::RecomputeWorld() const {
    // The local matrix T * R * S written out: the rotation's columns scaled, the position as the last column.
    const glm::mat3 r = glm::mat3_cast(localRotation_);
    const glm::vec3 x = r[0] * localScale_.x, y = r[1] * localScale_.y, z = r[2] * localScale_.z;
    if (!parent_) {
        world_ = glm::mat4(glm::vec4(x, 0.f), glm::vec4(y, 0.f), glm::vec4(z, 0.f),
                           glm::vec4(localPosition_, 1.f));
        worldRotation_ = localRotation_;
        worldStamp_ = localStamp_;
    } else {
        // Both matrices are affine (last row 0 0 0 1): only their upper three rows need multiplying.
        const glm::mat4& p = parent_->LocalToWorldMatrix();
        const glm::mat3 axes(p);
        const glm::vec3 origin(p[3]);
        world_ = glm::mat4(glm::vec4(axes * x, 0.f), glm::vec4(axes * y, 0.f), glm::vec4(axes * z, 0.f),
                           glm::vec4(axes * localPosition_ + origin, 1.f));
        // The parent's cached fields can be read directly because LocalToWorldMatrix above has
        // just refreshed them.
        worldRotation_ = glm::normalize(parent_->worldRotation_ * localRotation_);
        // The newest change on the path to the root wins: local stamp 5 under a parent at 7 gives
        // 7.
        worldStamp_ = std::max(parent_->worldStamp_, localStamp_);
    }
    worldDirty_ = false;
}

glm::mat4 Transform::WorldToLocalMatrix() const {
    return glm::inverse(LocalToWorldMatrix());
}

glm::vec3 Transform::TransformPoint(const glm::vec3& p) const {
    return glm::vec3(LocalToWorldMatrix() * glm::vec4(p, 1.f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
    return glm::vec3(WorldToLocalMatrix() * glm::vec4(p, 1.f));
}

glm::vec3 Transform::LocalEulerAngles() const {
    return QuatToEuler(localRotation_);
}

void Transform::SetLocalPosition(const glm::vec3& p) {
    localPosition_ = p;
    MarkDirty();
}

void Transform::SetLocalRotation(const glm::quat& q) {
    localRotation_ = glm::normalize(q);
    MarkDirty();
}

void Transform::SetLocalScale(const glm::vec3& s) {
    localScale_ = s;
    MarkDirty();
}

void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
    SetLocalRotation(EulerToQuat(degrees));
}

glm::vec3 Transform::EulerAngles() const {
    return QuatToEuler(Rotation());
}

// Multiplies scales axis by axis and ignores rotation, so below a rotated parent with uneven scale
// it is only an approximation.
glm::vec3 Transform::LossyScale() const {
    return parent_ ? parent_->LossyScale() * localScale_ : localScale_;
}

void Transform::SetPosition(const glm::vec3& p) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(const glm::quat& q) {
    SetLocalRotation(parent_ ? glm::inverse(parent_->Rotation()) * q : q);
}

void Transform::SetEulerAngles(const glm::vec3& degrees) {
    SetRotation(EulerToQuat(degrees));
}

void Transform::SetPositionAndRotation(const glm::vec3& p, const glm::quat& q) {
    SetPosition(p);
    SetRotation(q);
}

void Transform::SetForward(const glm::vec3& forward) {
    if (glm::dot(forward, forward) < 1e-12f) return;
    LookAt(Position() + forward);
}

void Transform::Translate(const glm::vec3& delta, Space space) {
    SetPosition(Position() + (space == Space::Self ? Rotation() * delta : delta));
}

void Transform::Rotate(const glm::vec3& eulerDegrees, Space space) {
    const glm::quat r = EulerToQuat(eulerDegrees);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (space == Space::Self)
        SetLocalRotation(localRotation_ * r);
    else
        SetRotation(r * Rotation());
}

void Transform::RotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees) {
    const glm::quat r = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    SetPosition(point + r * (Position() - point));
    SetRotation(r * Rotation());
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& up) {
    const glm::vec3 dir = target - Position();
    if (glm::dot(dir, dir) < 1e-12f) return;
    const glm::vec3 f = glm::normalize(dir);
    glm::vec3 r = glm::cross(up, f);
    // An up parallel to the view leaves no right axis. With the default up and a view straight up,
    // world z stands in and right becomes (-1, 0, 0).
    if (glm::dot(r, r) < 1e-12f) r = glm::cross(glm::vec3(0, 0, 1), f);
    r = glm::normalize(r);
    const glm::vec3 u = glm::cross(f, r);
    SetRotation(glm::quat_cast(glm::mat3(r, u, f)));
}

std::vector<std::unique_ptr<GameObject>>& Transform::Siblings(Scene* scene) const {
    return parent_ ? parent_->owner_.children_ : scene->roots_;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (parent && (parent == this || parent->IsChildOf(this))) {
        Log::Error("cannot parent '" + owner_.Name() + "' under its own descendant");
        return;
    }
    const glm::vec3 worldPos = Position();
    const glm::quat worldRot = Rotation();
    const glm::vec3 worldScale = LossyScale();
    const bool wasActive = owner_.ActiveInHierarchy();

    // Siblings follows parent_, so the old list must be fetched before parent_ changes. The
    // pointer is moved out first because erasing it in place would destroy the object.
    auto& from = Siblings(owner_.scene_);
    auto it = std::find_if(from.begin(), from.end(), [&](const auto& p) { return p.get() == &owner_; });
    std::unique_ptr<GameObject> self = std::move(*it);
    from.erase(it);

    parent_ = parent;
    Scene* scene = parent ? parent->owner_.scene_ : owner_.scene_;
    // A detached object stays in its scene while that is loaded; otherwise it moves to the
    // creation scene if there is a current engine.
    if (!parent && Engine::HasCurrent() && (!scene || !scene->IsLoaded()))
        scene = Engine::Current().Scenes().CreationScene();
    owner_.ForEachInHierarchy([scene](GameObject& go) { go.scene_ = scene; });
    Siblings(scene).push_back(std::move(self));

    if (worldPositionStays) {
        localPosition_ = parent ? parent->InverseTransformPoint(worldPos) : worldPos;
        localRotation_ = parent ? glm::normalize(glm::inverse(parent->Rotation()) * worldRot) : worldRot;
        const glm::vec3 ps = parent ? parent->LossyScale() : glm::vec3(1.f);
        // World scale 6 under a parent of 2 is stored as 3; a zero parent axis gives 0 instead of
        // a division by zero.
        localScale_ = glm::vec3(ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                                ps.z != 0 ? worldScale.z / ps.z : 0);
    }
    // Under a new parent the cached pose is out of date even where it was up to date.
    worldDirty_ = false;
    // MarkDirty skips the subtree walk when the flag is set, so clearing it first forces the walk.
    MarkDirty();

    owner_.RecomputeActive(parent ? parent->owner_.ActiveInHierarchy() : true);
    if (wasActive != owner_.ActiveInHierarchy() && Engine::HasCurrent()) {
        if (owner_.ActiveInHierarchy())
            Engine::Current().OnHierarchyActivated(owner_);
        else
            Engine::Current().OnHierarchyDeactivated(owner_);
    }
}

int Transform::ChildCount() const {
    return static_cast<int>(owner_.children_.size());
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return &owner_.children_[index]->transform_;
}

Transform* Transform::Find(std::string_view name) const {
    const size_t slash = name.find('/');
    const std::string_view head = name.substr(0, slash);
    for (const auto& child : owner_.children_) {
        if (child->Name() != head) continue;
        if (slash == std::string_view::npos) return &child->transform_;
        // A dead end does not stop the search: for "a/b", if the first child "a" has no "b", a
        // later child of the same name is tried.
        if (Transform* found = child->transform_.Find(name.substr(slash + 1))) return found;
    }
    return nullptr;
}

int Transform::GetSiblingIndex() const {
    auto& list = Siblings(owner_.scene_);
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == &owner_) return static_cast<int>(i);
    return -1;
}

void Transform::SetSiblingIndex(int index) {
    auto& list = Siblings(owner_.scene_);
    const int from = GetSiblingIndex();
    if (from < 0) return;
    index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    std::unique_ptr<GameObject> self = std::move(list[from]);
    list.erase(list.begin() + from);
    // The index is the final position, as it applies after the removal: moving A to 2 in A B C D
    // gives B C A D.
    list.insert(list.begin() + index, std::move(self));
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(static_cast<int>(Siblings(owner_.scene_).size()) - 1);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == ancestor) return true;
    return false;
}

Transform* Transform::Root() {
    Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return t;
}

} // namespace engine
