/*
 * Canvases register here, and the passes below go through them in sort order, walking each
 * canvas's object tree. Layout and drawing visit a parent before its children, while the raycast
 * takes the exact reverse, so the first hit is the graphic painted last. These walks share their
 * stops: an inactive object, one pending destroy, a nested canvas or an object without a
 * RectTransform ends the branch there. Pointer events start at the raycast hit and climb to the
 * nearest handler; the objects found at the press are held as references until the release and
 * resolved again before each use.
 */
#include "engine/ui/ui_system.h"

#include "engine/core/engine.h"
#include "engine/ui/builtin_sprites.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/font.h"
#include "engine/ui/font_library.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_interfaces.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_mesh_builder.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

namespace {

template <class I> bool HasHandler(const GameObject& object) {
    for (const auto& c : object.Components())
        if (dynamic_cast<I*>(c.get()) && c->Enabled() && !c->IsPendingDestroy()) return true;
    return false;
}

// The first object from `start` upwards with an enabled component implementing I.
template <class I> GameObject* FindHandlerObject(GameObject* start) {
    for (Transform* t = start ? &start->transform() : nullptr; t; t = t->Parent())
        if (HasHandler<I>(t->gameObject())) return &t->gameObject();
    return nullptr;
}

// Calls `fn` on every enabled component of `object` implementing I; handlers may destroy things.
template <class I, class Fn> void Send(GameObject* object, Fn fn) {
    if (!object) return;
    // The targets are gathered before the first call, since a handler that adds or removes
    // components would upset a loop over the live list. Each one is resolved and checked again
    // just before its turn, so a component disabled or destroyed by an earlier handler is skipped.
    std::vector<Ref<Behaviour>> targets;
    for (const auto& c : object->Components())
        if (dynamic_cast<I*>(c.get())) targets.emplace_back(c.get());
    for (const Ref<Behaviour>& ref : targets) {
        Behaviour* b = ref.Get();
        if (b && b->IsActiveAndEnabled() && !b->IsPendingDestroy()) fn(*dynamic_cast<I*>(b));
    }
}

// Rounds outwards so that a partly covered pixel stays inside: x 10.4 with width 5.2 spans 10 to
// 16, a width of 6. A negative size becomes 0.
glm::ivec4 ToPixels(const UiRect& r) {
    const int x0 = static_cast<int>(std::floor(r.x)), y0 = static_cast<int>(std::floor(r.y));
    const int x1 = static_cast<int>(std::ceil(r.x + r.width)),
              y1 = static_cast<int>(std::ceil(r.y + r.height));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

} // namespace

UiSystem::UiSystem(Engine& engine) : engine_(engine) {}
UiSystem::~UiSystem() = default;

void UiSystem::Register(Canvas& canvas) {
    if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end())
        canvases_.push_back(&canvas);
}

void UiSystem::Unregister(Canvas& canvas) {
    std::erase(canvases_, &canvas);
    // The draw lists belong to the canvases and drawLists_ only points at them, so the pointer has
    // to go along with its canvas.
    std::erase(drawLists_, &canvas.DrawList());
}

const std::vector<Canvas*>& UiSystem::SortedCanvases() const {
    // An insertion sort: stable, and unlike std::stable_sort it needs no buffer.
    sorted_.assign(canvases_.begin(), canvases_.end());
    // Only a strictly smaller order moves forward, so equal canvases keep their registration
    // order. The result is a shared buffer that the next call refills.
    for (size_t i = 1; i < sorted_.size(); ++i)
        for (size_t j = i; j > 0 && sorted_[j]->sortOrder < sorted_[j - 1]->sortOrder; --j)
            std::swap(sorted_[j], sorted_[j - 1]);
    return sorted_;
}

void UiSystem::Update(float, float) {
    if (canvases_.empty()) return;
    // Layout comes first so that the raycast tests the rects of this frame.
    LayoutNow();
    ProcessPointer();
}

const std::vector<const UiDrawList*>& UiSystem::DrawLists() {
    // The lists are built once per frame number, and later calls in that frame return them as they
    // are. RebuildNow stamps the frame too, so it also counts as that one build.
    if (drawListsFrame_ != engine_.Time().frameCount) RebuildNow();
    return drawLists_;
}

void UiSystem::RebuildNow() {
    LayoutNow();
    BuildDrawLists();
    drawListsFrame_ = engine_.Time().frameCount;
}

// ---- layout ----

void UiSystem::LayoutNow() {
    for (Canvas* canvas : SortedCanvases())
        Layout(canvas->gameObject(), true);
}

void UiSystem::Layout(GameObject& object, bool root) {
    if (!object.ActiveInHierarchy() || object.IsPendingDestroy()) return;
    if (!root && object.GetComponent<Canvas>()) return; // laid out as its own root
    RectTransform* rect = object.GetComponent<RectTransform>();
    if (!rect) return;
    rect->ApplyToTransform();
    // Controllers with a negative LayoutOrder run first, so the object's own size is settled
    // before the others arrange anything inside it. Within one pass the component order decides,
    // not the value: -1 listed before -2 runs first.
    for (bool ownSize : {true, false})
        for (const auto& c : object.Components())
            if (auto* controller = dynamic_cast<ILayoutController*>(c.get());
                controller && c->Enabled() && (controller->LayoutOrder() < 0) == ownSize)
                controller->ApplyLayout();
    // Indexed, with the size read anew at each step, so a child list that changes during the walk
    // leaves no stale iterator.
    for (size_t i = 0; i < object.Children().size(); ++i)
        Layout(*object.Children()[i], false);
}

// ---- drawing ----

void UiSystem::BuildDrawLists() {
    drawLists_.clear();
    for (Canvas* canvas : SortedCanvases()) {
        UiDrawList& list = canvas->MutableDrawList();
        list.Clear();
        UiMeshBuilder mesh(list);
        Draw(canvas->gameObject(), mesh, 1.f, nullptr, true);
        drawLists_.push_back(&list);
    }
}

void UiSystem::Draw(GameObject& object, UiMeshBuilder& mesh, float alpha, const UiRect* clip, bool root) {
    if (!object.ActiveInHierarchy() || object.IsPendingDestroy()) return;
    if (!root && object.GetComponent<Canvas>()) return;
    const RectTransform* rect = object.GetComponent<RectTransform>();
    if (!rect) return;
    // Nested groups multiply: 0.5 inside 0.5 draws at 0.25. The clamp keeps a group from making
    // its content more opaque than its parent.
    for (const auto& c : object.Components())
        if (auto* group = dynamic_cast<const CanvasGroup*>(c.get()); group && group->Enabled())
            alpha *= std::clamp(group->alpha, 0.f, 1.f);
    // Nothing below can become visible again, so the whole branch is skipped. RaycastNode has no
    // such test on the group's alpha.
    if (alpha <= 0.f) return;

    // The builder is shared by the whole canvas, so each object sets all three values again; a
    // sibling's branch may have left its own behind. The object's graphics go in before its
    // children, which therefore paint over it.
    mesh.SetTransform(rect->LocalToScreen());
    mesh.SetAlpha(alpha);
    mesh.SetClip(clip ? std::optional<glm::ivec4>(ToPixels(*clip)) : std::nullopt);
    for (const auto& c : object.Components())
        if (auto* graphic = dynamic_cast<Graphic*>(c.get()); graphic && c->Enabled())
            graphic->PopulateMesh(mesh, *rect);

    // The mask affects the children only, as the object's own graphics were added above with the
    // outer clip. Intersecting means an inner mask can narrow the area but not widen it. childClip
    // must live in this frame because the recursion receives a pointer to it.
    UiRect childClip;
    if (const RectMask* mask = object.GetComponent<RectMask>(); mask && mask->Enabled()) {
        childClip = clip ? UiRect::Intersect(*clip, rect->ScreenRect()) : rect->ScreenRect();
        clip = &childClip;
    }
    for (size_t i = 0; i < object.Children().size(); ++i)
        Draw(*object.Children()[i], mesh, alpha, clip, false);
}

// ---- raycasts ----

GameObject* UiSystem::Raycast(glm::vec2 screen) const {
    const std::vector<Canvas*>& sorted = SortedCanvases();
    for (auto it = sorted.rbegin(); it != sorted.rend(); ++it) {
        GameObject* hit = nullptr;
        if (RaycastNode((*it)->gameObject(), screen, true, hit)) return hit;
    }
    return nullptr;
}

bool UiSystem::RaycastNode(GameObject& object, glm::vec2 screen, bool root, GameObject*& hit) const {
    if (!object.ActiveInHierarchy() || object.IsPendingDestroy()) return false;
    if (!root && object.GetComponent<Canvas>()) return false;
    const RectTransform* rect = object.GetComponent<RectTransform>();
    if (!rect) return false;
    // One enabled group that does not block raycasts takes the object and its whole branch out of
    // the search.
    for (const auto& c : object.Components())
        if (auto* group = dynamic_cast<const CanvasGroup*>(c.get());
            group && group->Enabled() && !group->blocksRaycasts)
            return false;
    if (const RectMask* mask = object.GetComponent<RectMask>(); mask && mask->Enabled())
        if (!rect->ScreenRect().Contains(screen)) return false;

    const auto& children = object.Children();
    // Children are painted after their parent, so they are asked before the parent's own graphics,
    // the last child first.
    for (size_t i = children.size(); i-- > 0;)
        if (RaycastNode(*children[i], screen, false, hit)) return true;

    glm::vec2 local;
    // Without a local point the object's own graphics cannot be hit; the children have already had
    // their turn.
    if (!rect->ScreenToLocal(screen, local)) return false;
    const auto& components = object.Components();
    for (size_t i = components.size(); i-- > 0;) {
        auto* graphic = dynamic_cast<const Graphic*>(components[i].get());
        if (graphic && graphic->Enabled() && graphic->raycastTarget && graphic->RaycastLocal(local, *rect)) {
            hit = &object;
            return true;
        }
    }
    return false;
}

bool UiSystem::IsPointerOverUi() const {
    // Casts afresh instead of reading hovered_, which holds only objects with an enter or exit
    // handler and would miss a plain graphic.
    return Raycast(glm::vec2(engine_.Input().PointerPosition())) != nullptr;
}

// ---- pointer routing ----

void UiSystem::ProcessPointer() {
    const InputState& input = engine_.Input();
    const glm::vec2 position(input.PointerPosition());
    const bool moved = position != lastPosition_;
    // An idle pointer costs no raycast. A press in progress keeps the routing running even while
    // the pointer stands still.
    if (!moved && !input.PointerWentDown() && !input.PointerWentUp() && !pressed_) return;

    PointerEventData data;
    data.position = position;
    data.delta = position - lastPosition_;
    lastPosition_ = position;
    data.hit = Raycast(position);

    Hover(data.hit, data);
    if (input.PointerWentDown()) {
        // A press whose release never reached us ends before the next one starts.
        if (pressed_) Release(data.hit, data);
        Press(data.hit, data);
    }
    // A move in the frame of the release still counts: on a slow frame a quick flick moves and lifts
    // between two polls.
    if (pressed_ && moved && (input.PointerHeld() || input.PointerWentUp())) Drag(data);
    // Last in the frame, so a tap that goes down and up between two polls still gets its press,
    // then its release and click.
    if (input.PointerWentUp() && pressed_) Release(data.hit, data);
}

void UiSystem::Hover(GameObject* hit, const PointerEventData& data) {
    // Moving between two children of one button climbs to the same target, so the button gets no
    // exit and enter in between.
    GameObject* target = hit;
    while (target && !HasHandler<IPointerEnterHandler>(*target) && !HasHandler<IPointerExitHandler>(*target))
        target = target->transform().Parent() ? &target->transform().Parent()->gameObject() : nullptr;
    if (hovered_.Get() == target) return;
    GameObject* previous = hovered_.Get();
    hovered_ = target;
    Send<IPointerExitHandler>(previous, [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
    Send<IPointerEnterHandler>(target, [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
}

void UiSystem::Press(GameObject* hit, const PointerEventData& eventData) {
    PointerEventData data = eventData;
    pressed_ = true;
    dragging_ = false;
    eligibleForClick_ = true;
    pressPosition_ = data.position;
    data.pressPosition = data.position;
    // The three lookups are independent and may find different objects: for a label on a button in
    // a scroll view, the button can take down and click while the scroll view takes the drag.
    GameObject* down = FindHandlerObject<IPointerDownHandler>(hit);
    clickObject_ = FindHandlerObject<IPointerClickHandler>(hit);
    dragObject_ = FindHandlerObject<IDragHandler>(hit);
    // Without a down handler the click object stands in, so it still gets the up event.
    pressObject_ = down ? down : clickObject_.Get();
    Send<IPointerDownHandler>(down, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
}

void UiSystem::Drag(const PointerEventData& eventData) {
    PointerEventData data = eventData;
    data.pressPosition = pressPosition_;
    GameObject* dragObject = dragObject_.Get();
    if (!dragObject) return;
    if (!dragging_) {
        // Measured from the press point, not per move: with a threshold of 10, a move of 6 waits
        // and a further 6 the same way starts the drag.
        if (glm::length(data.position - pressPosition_) < dragThreshold) return;
        dragging_ = true;
        data.dragging = true;
        // Another object taking the drag (a scroll view over a button) ends the press without a click.
        if (pressObject_.Get() != dragObject) CancelPress(data);
        Send<IBeginDragHandler>(dragObject, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
    }
    data.dragging = true;
    // Resolved again because a begin handler may have destroyed the object; Send ignores null.
    Send<IDragHandler>(dragObject_.Get(), [&](IDragHandler& h) { h.OnDrag(data); });
}

void UiSystem::CancelPress(const PointerEventData& data) {
    Send<IPointerUpHandler>(pressObject_.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    // With the reference gone, Release sends no second up event.
    pressObject_.Reset();
    eligibleForClick_ = false;
}

void UiSystem::Release(GameObject* hit, const PointerEventData& eventData) {
    PointerEventData data = eventData;
    data.pressPosition = pressPosition_;
    data.dragging = dragging_;
    Send<IPointerUpHandler>(pressObject_.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    GameObject* click = clickObject_.Get();
    // The click needs the release to lead to the same click object as the press, though not to the
    // same graphic: pressing a button's label and releasing on its icon counts.
    if (eligibleForClick_ && click && FindHandlerObject<IPointerClickHandler>(hit) == click)
        Send<IPointerClickHandler>(click, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    if (dragging_) Send<IEndDragHandler>(dragObject_.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    pressed_ = dragging_ = eligibleForClick_ = false;
    pressObject_.Reset();
    clickObject_.Reset();
    dragObject_.Reset();
}

// ---- safe area, sprite sets, shared assets ----

UiRect UiSystem::SafeArea() const {
    const float w = static_cast<float>(engine_.ScreenWidth()), h = static_cast<float>(engine_.ScreenHeight());
    const glm::vec4 in(safeInsets_);
    // The origin is at the bottom, so y starts at the bottom inset: a 1080 by 1920 window with top
    // 80 and bottom 40 gives y 40 and height 1800. Insets larger than the window give size 0.
    return {in.x, in.w, std::max(0.f, w - in.x - in.z), std::max(0.f, h - in.y - in.w)};
}

void UiSystem::SetSafeAreaInsets(int left, int top, int right, int bottom) {
    safeInsets_ = glm::max(glm::ivec4(left, top, right, bottom), glm::ivec4(0));
}

void UiSystem::RegisterSpriteSet(const std::string& name, std::vector<SpritePtr> sprites) {
    spriteSets_[name] = std::move(sprites);
    ++spriteSetsVersion_;
}

const std::vector<SpritePtr>* UiSystem::FindSpriteSet(const std::string& name) const {
    auto it = spriteSets_.find(name);
    // Points into the map, so it survives the registration of other names, but registering this
    // name again replaces the sprites behind it.
    return it == spriteSets_.end() ? nullptr : &it->second;
}

const BuiltinSprites& UiSystem::Builtins() {
    if (!builtins_) builtins_ = std::make_unique<BuiltinSprites>();
    return *builtins_;
}

const std::shared_ptr<Font>& UiSystem::DefaultFont() {
    return engine_.Service<FontLibrary>().Default();
}

} // namespace engine::ui
