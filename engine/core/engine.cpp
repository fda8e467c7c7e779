/*
 * Runs the frame loop and carries components through Awake, OnEnable, Start, the per-frame hooks,
 * OnDisable and OnDestroy. Building or activating a hierarchy leads to AwakeComponent and
 * EnableComponent, which put a component on sorted hook lists; Frame walks those lists, with
 * RunStart ahead of Update. Hooks may create, disable or destroy components while a list is
 * walked, so a list keeps joiners aside and leaves holes until the pass ends, and state flags are
 * set before the hook they guard. Queued destruction waits for the end of the frame, where
 * teardown hooks run before memory is freed.
 */
#include "engine/core/engine.h"

#include "engine/core/log.h"

#include <algorithm>
#include <cassert>

namespace engine {

namespace {
Engine* current = nullptr;

// The sequence breaks ties between equal orders, which gives each component one exact place;
// HookList::Remove relies on that to find it by binary search.
bool RunsBefore(const Behaviour* a, const Behaviour* b) {
    if (a->Order() != b->Order()) return a->Order() < b->Order();
    return a->Sequence() < b->Sequence();
}

// Stable, by execution order. A hierarchy of a character or smaller is sorted in place, without the
// buffer std::stable_sort takes from the heap, so that switching one on in play allocates nothing.
void SortByExecutionOrder(std::vector<Ref<Behaviour>>& list) {
    constexpr size_t kInPlaceUpTo = 256;
    if (list.size() > kInPlaceUpTo) {
        std::stable_sort(list.begin(), list.end(), [](const Ref<Behaviour>& a, const Ref<Behaviour>& b) {
            return a->Order() < b->Order();
        });
        return;
    }
    for (size_t i = 1; i < list.size(); ++i) {
        // An empty Ref acts as a barrier: nothing is compared with it or moved across it.
        if (!list[i] || !list[i - 1] || list[i - 1]->Order() <= list[i]->Order()) continue;
        Ref<Behaviour> moving = std::move(list[i]);
        const int order = moving->Order();
        size_t j = i;
        // Strictly greater, so equal orders keep their places. Orders 0, 5, 0, -1 become 0, 0, 5,
        // -1 and then -1, 0, 0, 5, with the two zeros still in their first order.
        for (; j > 0 && list[j - 1] && list[j - 1]->Order() > order; --j)
            list[j] = std::move(list[j - 1]);
        list[j] = std::move(moving);
    }
}
} // namespace

// previous_ takes the old current engine before the body replaces it, so engines nest and must be
// destroyed in reverse order of creation.
Engine::Engine(std::unique_ptr<Clock> clock, std::unique_ptr<InputBackend> input)
    : clock_(clock ? std::move(clock) : std::make_unique<FixedStepClock>()), inputBackend_(std::move(input)),
      previous_(current) {
    current = this;
}

Engine::~Engine() {
    // Scenes go first, while the services their OnDestroy may reach still stand.
    scenes_.UnloadAll();
    RunDeferredDestruction();
    while (!services_.empty()) {
        // Leaves systems_ before it is freed, since systems_ holds plain pointers and owns
        // nothing.
        RemoveSystem(services_.back().second.get());
        services_.pop_back();
    }
    current = previous_;
}

Engine& Engine::Current() {
    assert(current && "no engine is running");
    return *current;
}

bool Engine::HasCurrent() {
    return current != nullptr;
}

void Engine::SetScreenSize(int width, int height) {
    screenWidth_ = std::max(1, width);
    screenHeight_ = std::max(1, height);
}

void Engine::AddSystem(EngineSystem* system) {
    systems_.push_back(system);
    // Stable, so systems of equal order run in the order they were added.
    std::stable_sort(systems_.begin(), systems_.end(),
                     [](EngineSystem* a, EngineSystem* b) { return a->SystemOrder() < b->SystemOrder(); });
}

void Engine::RemoveSystem(EngineSystem* system) {
    std::erase(systems_, system);
}

// ---- hook lists ----

void Engine::HookList::Insert(Behaviour* b) {
    // The binary search dereferences items, so the list must hold no null here: Add calls this
    // outside a pass, and EndPass erases the holes first.
    items.insert(std::upper_bound(items.begin(), items.end(), b, RunsBefore), b);
}

void Engine::HookList::Add(Behaviour* b) {
    // A pass walks items by index; an insert now would shift entries, so that one could run twice
    // or be skipped.
    if (passes > 0)
        joining.push_back(b);
    else
        Insert(b);
}

void Engine::HookList::Remove(Behaviour* b) {
    // Covers a component enabled and disabled again within one pass. One that left and rejoined
    // during the pass has a hole in items and an entry here.
    if (auto it = std::find(joining.begin(), joining.end(), b); it != joining.end()) joining.erase(it);
    if (passes > 0) {
        // Holes may lie anywhere during a pass: look at every item.
        auto it = std::find(items.begin(), items.end(), b);
        if (it == items.end()) return;
        *it = nullptr;
        hasHoles = true;
        return;
    }
    // Between passes the list is in run order without holes: a binary search finds it.
    auto it = std::lower_bound(items.begin(), items.end(), b, RunsBefore);
    // The search works by order and sequence, so both must still be what they were at insertion.
    // The pointer check covers a component that is not in the list.
    if (it != items.end() && *it == b) items.erase(it);
}

void Engine::HookList::EndPass() {
    // A hook can start a pass over the same list; holes and joiners wait for the outermost one to
    // end.
    if (--passes > 0) return;
    // Holes go before the joiners come in, because Insert's search would dereference a null.
    if (hasHoles) {
        std::erase(items, nullptr);
        hasHoles = false;
    }
    for (Behaviour* b : joining)
        Insert(b);
    joining.clear();
}

template <class Fn> void Engine::RunHook(HookList& list, Fn fn) {
    list.BeginPass();
    // Components enabled during the pass join the next one.
    const size_t count = list.items.size();
    for (size_t i = 0; i < count; ++i) {
        Behaviour* b = list.items[i];
        // Null marks a component that left during this pass. One still waiting for Start is passed
        // over, so a component enabled last frame gets no FixedUpdate before its Start in this
        // one.
        if (b && b->started_) fn(*b);
    }
    list.EndPass();
}

void Engine::RunStart() {
    // Only enabled components wait here, in the order they run; one enabled by a Start joins the next frame.
    if (starting_.items.empty()) return;
    starting_.BeginPass();
    const size_t count = starting_.items.size();
    for (size_t i = 0; i < count; ++i) {
        Behaviour* b = starting_.items[i];
        // A doomed component keeps its entry; Teardown takes it off through LeaveHooks, as
        // started_ is still false.
        if (!b || b->pendingDestroy_ || InDestroyedHierarchy(b->gameObject())) continue;
        // The entry is cleared before started_ turns true: from then on LeaveHooks no longer looks
        // in starting_, and a pointer left here would outlive the component.
        starting_.items[i] = nullptr;
        starting_.hasHoles = true;
        // Set before the call, so that a component switching itself off and on inside Start is not
        // queued for a second one.
        b->started_ = true;
        b->Start();
    }
    starting_.EndPass();
}

// ---- the frame ----

void Engine::Frame() {
    // 1. Input
    events_.clear();
    if (inputBackend_) inputBackend_->Poll(events_);
    input_.BeginFrame(events_);
    if (int w, h; input_.Resized(w, h)) SetScreenSize(w, h);
    if (input_.QuitRequested()) quitRequested_ = true;
    if (input_.FocusChange() != 0) reportedFocus_ = input_.FocusChange() > 0;

    // 2. Time
    const double real = clock_->Advance();
    // Takes the whole real step, while the game clocks take the clamped one. With a limit of 1/3 s
    // and a time scale of 0.5, a 2 s stall adds 2 s here, 1/3 s to unscaledTime and 1/6 s to time.
    time_.realtimeSinceStartup += real;
    time_.unscaledDeltaTime = std::min(real, TimeState::kMaxStep);
    time_.deltaTime = time_.unscaledDeltaTime * time_.timeScale;
    time_.unscaledTime += time_.unscaledDeltaTime;
    time_.time += time_.deltaTime;
    ++time_.frameCount;

    // 3. Fixed steps. After a long frame the catch-up is bounded: time beyond the last step it allows is
    // dropped, so a slow frame cannot make the next one slower still.
    time_.fixedAccumulator += time_.deltaTime;
    const double catchUp = TimeState::kMaxFixedStepsPerFrame * TimeState::kFixedStep;
    if (time_.fixedAccumulator > catchUp) time_.fixedAccumulator = catchUp;
    // The tolerance lets a sum that rounding left a hair under one step still count, so the
    // remainder may fall just below zero. With steps of 0.02 s, 0.05 s gives two steps and carries
    // 0.01 s over.
    while (time_.fixedAccumulator >= TimeState::kFixedStep - 1e-7) {
        time_.fixedAccumulator -= TimeState::kFixedStep;
        time_.fixedTime += TimeState::kFixedStep;
        time_.inFixedStep = true;
        RunHook(fixedUpdate_, [](Behaviour& b) { b.FixedUpdate(); });
        // Indexed, with the size read each turn: a service made on first use inside a stage calls
        // AddSystem, which may reallocate the vector.
        for (size_t i = 0; i < systems_.size(); ++i)
            systems_[i]->FixedStep(static_cast<float>(TimeState::kFixedStep));
        time_.inFixedStep = false;
    }

    // 4. Start, Update
    RunStart();
    // Comes after RunStart so that components started this frame pass RunHook's started_ test and
    // hear of the change. focused_ is updated first, so ApplicationFocused() agrees with the
    // hook's argument.
    if (reportedFocus_ != focused_) {
        focused_ = reportedFocus_;
        BroadcastApplicationFocus(focused_);
    }
    RunHook(update_, [](Behaviour& b) { b.Update(); });

    // 5. Routines, systems, timers
    routines_.ResumeFrameWaits();
    for (size_t i = 0; i < systems_.size(); ++i)
        systems_[i]->Update(static_cast<float>(time_.deltaTime), static_cast<float>(time_.unscaledDeltaTime));
    timers_.Advance(time_.time, time_.realtimeSinceStartup);

    // 6. LateUpdate
    RunHook(lateUpdate_, [](Behaviour& b) { b.LateUpdate(); });
    for (size_t i = 0; i < systems_.size(); ++i)
        systems_[i]->LateUpdate();

    // 7. Render
    if (rendering_)
        for (size_t i = 0; i < systems_.size(); ++i)
            systems_[i]->Render();

    // 8. End of frame
    routines_.ResumeEndOfFrame();
    RunDeferredDestruction();
    scenes_.Advance(time_.frameCount);
    for (size_t i = 0; i < systems_.size(); ++i)
        systems_[i]->EndOfFrame();
}

void Engine::BroadcastApplicationFocus(bool focused) {
    RunHook(focus_, [focused](Behaviour& b) { b.OnApplicationFocus(focused); });
}

void Engine::BroadcastApplicationQuit() {
    // Reaches enabled components that have started. Frame just records a quit request and does not
    // call this.
    RunHook(quit_, [](Behaviour& b) { b.OnApplicationQuit(); });
}

// ---- instantiation ----

void Engine::BeginConstruction() {
    // Nested builds share the batch of the outermost one. Numbers start at 1, which leaves 0 to
    // mean that no build is open.
    if (constructionDepth_++ == 0) constructionBatch_ = ++lastBatch_;
}

void Engine::EndConstruction() {
    assert(constructionDepth_ > 0);
    if (--constructionDepth_ > 0) return;
    // The batch is closed before any hook runs, so an Awake that instantiates something opens a
    // batch of its own.
    const uint64_t batch = constructionBatch_;
    constructionBatch_ = 0;

    std::vector<Ref<GameObject>> roots;
    for (GameObject* go : constructed_) {
        const Transform* parent = go->transform().Parent();
        // A root is an object whose parent is absent or from outside this batch. The rest are
        // reached through their root, and listing them too would collect their components twice.
        if (!parent || parent->gameObject().constructionBatch_ != batch) roots.emplace_back(go);
    }
    constructed_.clear();

    // Hierarchy order first, then a stable sort by execution order.
    std::vector<Ref<Behaviour>> toAwake;
    for (auto& root : roots) {
        if (!root) continue;
        root->ForEachInHierarchy([&](GameObject& go) {
            for (const auto& c : go.Components())
                if (!c->awakened_) toAwake.emplace_back(c.get());
        });
    }
    SortByExecutionOrder(toAwake);
    // Checked again at each turn, since an earlier Awake may have awakened, destroyed or
    // deactivated a later entry. Components on inactive objects stay asleep until
    // OnHierarchyActivated reaches them.
    for (auto& b : toAwake)
        if (b && !b->awakened_ && !b->pendingDestroy_ && b->gameObject().ActiveInHierarchy())
            AwakeComponent(*b);
}

GameObject* Engine::Instantiate(const Template& tpl, Transform* parent) {
    BeginConstruction();
    GameObject* root = GameObject::Create(tpl.name, parent);
    if (tpl.build) tpl.build(*root);
    // Awake and OnEnable run here, on the finished hierarchy, unless an outer build is still open.
    // Start waits for RunStart.
    EndConstruction();
    return root;
}

GameObject* Engine::Instantiate(const Template& tpl, const glm::vec3& position, const glm::quat& rotation,
                                Transform* parent) {
    BeginConstruction();
    GameObject* root = GameObject::Create(tpl.name, parent);
    if (tpl.build) tpl.build(*root);
    // Placed before EndConstruction, so Awake already sees the final pose; it replaces whatever
    // pose the build gave the root.
    root->transform().SetPositionAndRotation(position, rotation);
    EndConstruction();
    return root;
}

// ---- component lifecycle ----

void Engine::AwakeComponent(Behaviour& b) {
    // Set first, so that an activation triggered from inside Awake does not run it again.
    b.awakened_ = true;
    Ref<Behaviour> alive(&b);
    b.Awake();
    // Awake may destroy its own component at once; the Ref tells, without touching freed memory.
    if (!alive || b.pendingDestroy_) return;
    if (b.enabled_ && b.gameObject().ActiveInHierarchy()) EnableComponent(b);
}

void Engine::EnableComponent(Behaviour& b) {
    // Keeps OnEnable and OnDisable in strict alternation, and holds OnEnable back until Awake has
    // begun.
    if (b.onEnableCalled_ || !b.awakened_) return;
    b.onEnableCalled_ = true;
    // Joins before the hook, so that an OnEnable which disables the component finds it on the
    // lists and takes it off again.
    JoinHooks(b);
    b.OnEnable();
}

void Engine::JoinHooks(Behaviour& b) {
    // Start runs once: a component switched off and on later has started_ set and skips this list.
    if (!b.started_) starting_.Add(&b);
    if (b.hookMask_ & kHookUpdate) update_.Add(&b);
    if (b.hookMask_ & kHookFixedUpdate) fixedUpdate_.Add(&b);
    if (b.hookMask_ & kHookLateUpdate) lateUpdate_.Add(&b);
    if (b.hookMask_ & kHookApplicationFocus) focus_.Add(&b);
    if (b.hookMask_ & kHookApplicationQuit) quit_.Add(&b);
}

// Mirrors JoinHooks, so started_ and hookMask_ must not change between joining and leaving, or an
// entry stays behind.
void Engine::LeaveHooks(Behaviour& b) {
    if (!b.started_) starting_.Remove(&b);
    if (b.hookMask_ & kHookUpdate) update_.Remove(&b);
    if (b.hookMask_ & kHookFixedUpdate) fixedUpdate_.Remove(&b);
    if (b.hookMask_ & kHookLateUpdate) lateUpdate_.Remove(&b);
    if (b.hookMask_ & kHookApplicationFocus) focus_.Remove(&b);
    if (b.hookMask_ & kHookApplicationQuit) quit_.Remove(&b);
}

void Engine::Renew(GameObject& root) {
    std::vector<Ref<Behaviour>>& renewed = scratch_.Take();
    CollectComponents(root, true, true, renewed);
    for (const Ref<Behaviour>& component : renewed) {
        // Dereferenced unchecked, as no component hook runs in this loop that could destroy one.
        Behaviour& b = *component;
        LeaveHooks(b); // found by the place it had
        // A later number moves it behind its equals: of sequences 3, 4 and 5 with one order,
        // renewing 3 makes it 6, and the run order becomes 4, 5, 6.
        b.sequence_ = Object::NextInSequence();
        b.started_ = false;
        JoinHooks(b);
    }
    scratch_.Give();
}

void Engine::DisableComponent(Behaviour& b) {
    if (!b.onEnableCalled_) return;
    b.onEnableCalled_ = false;
    // Leaves before the hook; done afterwards, it would undo the joining of a component that
    // OnDisable enabled again.
    LeaveHooks(b);
    b.OnDisable();
}

void Engine::OnHierarchyActivated(GameObject& root) {
    // Objects of the open batch are left to EndConstruction. One from before it is activated at
    // once, even during a build.
    if (Constructing() && root.constructionBatch_ == constructionBatch_) return;
    std::vector<Ref<Behaviour>>& changed = scratch_.Take();
    CollectComponents(root, true, false, changed);
    SortByExecutionOrder(changed);
    for (auto& b : changed) {
        // An earlier hook in this loop may have destroyed this component or switched its object
        // off again.
        if (!b || b->pendingDestroy_ || !b->gameObject().ActiveInHierarchy()) continue;
        if (!b->awakened_)
            AwakeComponent(*b);
        else if (b->enabled_)
            EnableComponent(*b);
    }
    scratch_.Give();
}

void Engine::OnHierarchyDeactivated(GameObject& root) {
    std::vector<Ref<Behaviour>>& changed = scratch_.Take();
    // The objects are inactive by now, so activity cannot select them; having received OnEnable
    // does.
    CollectComponents(root, false, true, changed);
    for (auto& b : changed)
        if (b && !b->gameObject().ActiveInHierarchy()) DisableComponent(*b);
    scratch_.Give();
    routines_.StopInactiveOwners();
}

void Engine::CollectComponents(GameObject& go, bool activeOnly, bool enabledOnly,
                               std::vector<Ref<Behaviour>>& out) {
    if (activeOnly && !go.ActiveInHierarchy()) return;
    // enabledOnly asks whether OnEnable was delivered, not whether the enabled_ flag is set.
    for (const auto& c : go.Components())
        if (!enabledOnly || c->onEnableCalled_) out.emplace_back(c.get());
    // Index loop: a child may be added while the list is read.
    for (size_t i = 0; i < go.children_.size(); ++i)
        CollectComponents(*go.children_[i], activeOnly, enabledOnly, out);
}

std::vector<Ref<Behaviour>>& Engine::ScratchLists::Take() {
    // Each list sits behind its own pointer, so growing lists_ in a nested pass does not move the
    // list an outer pass is still walking.
    if (depth_ == lists_.size()) lists_.push_back(std::make_unique<std::vector<Ref<Behaviour>>>());
    std::vector<Ref<Behaviour>>& list = *lists_[depth_++];
    list.clear();
    return list;
}

void Engine::ScratchLists::Give() {
    // Gives back the list taken last, so each Take needs one Give, in reverse order. Clearing
    // drops the Refs and keeps the capacity.
    lists_[--depth_]->clear();
}

// ---- destruction ----

void Engine::QueueDestroy(GameObject& object) {
    if (object.pendingDestroy_) return;
    // Marks this object alone, not its children, which is why InDestroyedHierarchy climbs through
    // the parents.
    object.pendingDestroy_ = true;
    destroyObjects_.emplace_back(&object);
}

void Engine::QueueDestroy(Behaviour& component) {
    if (component.pendingDestroy_) return;
    component.pendingDestroy_ = true;
    destroyComponents_.emplace_back(&component);
}

void Engine::Teardown(Behaviour& b) {
    // A component may be reached twice, queued by itself and again under a doomed object; its
    // hooks still run once.
    if (b.destroyed_) return;
    b.destroyed_ = true;
    DisableComponent(b);
    routines_.StopAll(&b);
    // OnDestroy pairs with Awake: a component that never woke gets neither.
    if (b.awakened_) b.OnDestroy();
}

void Engine::Teardown(GameObject& object) {
    object.pendingDestroy_ = true;
    // Children are torn down before the object's own components, so a parent's OnDestroy runs
    // after those below it.
    for (size_t i = 0; i < object.children_.size(); ++i)
        Teardown(*object.children_[i]);
    for (size_t i = 0; i < object.components_.size(); ++i)
        Teardown(*object.components_[i]);
}

void Engine::Unlink(GameObject& object) {
    std::vector<std::unique_ptr<GameObject>>* owner = nullptr;
    if (Transform* parent = object.transform().Parent())
        owner = &parent->gameObject().children_;
    else if (object.scene_)
        owner = &object.scene_->roots_;
    if (!owner) return;
    auto it = std::find_if(owner->begin(), owner->end(), [&](const auto& p) { return p.get() == &object; });
    if (it == owner->end()) return;
    // Taken out before the erase, so the subtree is freed once the owner's list is whole again.
    std::unique_ptr<GameObject> doomed = std::move(*it);
    owner->erase(it);
    // `doomed` frees the object and its subtree here.
}

void Engine::DestroyNow(GameObject& object) {
    Teardown(object);
    Unlink(object);
}

void Engine::DestroyNow(Behaviour& component) {
    Teardown(component);
    // Fetched before the erase frees the component, as the version is still to be raised on its
    // owner.
    GameObject& owner = component.gameObject();
    std::erase_if(owner.components_, [&](const auto& p) { return p.get() == &component; });
    ++owner.componentsVersion_;
}

void Engine::RunDeferredDestruction() {
    // Hooks of everything doomed this frame run first; memory goes after, so that OnDestroy can still
    // look at its neighbours.
    while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
        // Moved to locals because OnDisable or OnDestroy may queue more; those land in the emptied
        // members and are handled by the next round.
        auto objects = std::move(destroyObjects_);
        auto components = std::move(destroyComponents_);
        // A moved-from vector is valid but its content is unspecified, so it is emptied
        // explicitly.
        destroyObjects_.clear();
        destroyComponents_.clear();
        for (auto& c : components)
            if (c) Teardown(*c);
        for (auto& o : objects)
            if (o) Teardown(*o);
        for (auto& c : components)
            if (c) {
                GameObject& owner = c->gameObject();
                // The address is kept apart from the Ref, so the comparison does not depend on it
                // while erase_if frees the component.
                Behaviour* raw = c.Get();
                std::erase_if(owner.components_, [raw](const auto& p) { return p.get() == raw; });
                ++owner.componentsVersion_;
            }
        // When a parent and its child are both queued, unlinking the parent frees the child too,
        // and the child's Ref is then empty.
        for (auto& o : objects)
            if (o) Unlink(*o);
    }
}

// ---- finding ----

GameObject* Engine::FindWithTag(std::string_view tag) {
    GameObject* found = nullptr;
    VisitLoaded(false, [&](GameObject& go) {
        // True continues the walk and false ends it across the remaining scenes, so the first
        // match wins; with no match the result is null.
        if (go.tag != tag) return true;
        found = &go;
        return false;
    });
    return found;
}

std::vector<GameObject*> Engine::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    VisitLoaded(false, [&](GameObject& go) {
        // Returns true even on a match, so that the walk goes on to the end.
        if (go.tag == tag) out.push_back(&go);
        return true;
    });
    return out;
}

GameObject* Engine::Find(std::string_view name) {
    GameObject* found = nullptr;
    VisitLoaded(false, [&](GameObject& go) {
        // Compares the whole name of each object; a path through parents is not taken apart.
        if (go.Name() != name) return true;
        found = &go;
        return false;
    });
    return found;
}

} // namespace engine
