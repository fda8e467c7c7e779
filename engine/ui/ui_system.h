// The UI service: lays out every canvas, routes the pointer to UI handlers and builds the canvases'
// draw lists for the renderer.
//
// Frame stages (as an EngineSystem, late in each stage):
//   Update:     layout, then pointer events (down, up, click, enter, exit, drag) to the handlers of the
//               topmost graphic hit: canvases by descending sort order, inside one the last drawn first.
//   Render:     the first DrawLists() of a frame (the canvas painter's) lays out again, after the
//               components' own late changes, and rebuilds every draw list in window pixels. A frame
//               nobody paints (headless) builds none.
// The window size is read at every layout, so a resize relays the UI out.
#pragma once

#include "engine/core/engine_system.h"
#include "engine/core/object.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_draw_list.h"
#include "engine/ui/ui_rect.h"

#include <glm/vec2.hpp>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Engine;
class GameObject;
} // namespace engine

namespace engine::ui {

class Canvas;
class BuiltinSprites;
class Font;
class UiMeshBuilder;
struct PointerEventData;

class UiSystem : public EngineSystem {
public:
    explicit UiSystem(Engine& engine);
    ~UiSystem() override;

    int SystemOrder() const override { return 900; }
    void Update(float deltaTime, float unscaledDeltaTime) override;

    void Register(Canvas& canvas);
    void Unregister(Canvas& canvas);

    // The draw lists of the enabled canvases in paint order (ascending sort order), built for this frame.
    const std::vector<const UiDrawList*>& DrawLists();
    // Layout and draw lists at once, outside the frame (tools, tests).
    void RebuildNow();
    void LayoutNow();

    // The topmost graphic that catches the pointer at a window pixel, or null.
    GameObject* Raycast(glm::vec2 screen) const;
    // Whether the pointer is over a graphic that catches it, answered for the current pointer position.
    bool IsPointerOverUi() const;
    // Window pixels the pointer must travel before a press turns into a drag.
    float dragThreshold = 10.f;

    // Device safe area in window pixels (origin at the bottom left). On the desktop the whole window
    // unless insets simulate a notch.
    UiRect SafeArea() const;
    void SetSafeAreaInsets(int left, int top, int right, int bottom);

    // Sprite sets for inline text sprites (<sprite="name" index=N>).
    void RegisterSpriteSet(const std::string& name, std::vector<SpritePtr> sprites);
    const std::vector<SpritePtr>* FindSpriteSet(const std::string& name) const;
    // Changes whenever a set is registered, so texts laid out with the old sets know to redo it.
    uint64_t SpriteSetsVersion() const { return spriteSetsVersion_; }

    // Sprites drawn in code, made on first use.
    const BuiltinSprites& Builtins();
    // The game's font, loaded on first use; null (with an error logged) when the font file is missing.
    const std::shared_ptr<Font>& DefaultFont();

private:
    void Layout(GameObject& object, bool root);
    void Draw(GameObject& object, UiMeshBuilder& mesh, float alpha, const UiRect* clip, bool root);
    bool RaycastNode(GameObject& object, glm::vec2 screen, bool root, GameObject*& hit) const;
    void BuildDrawLists();
    void ProcessPointer();
    void Hover(GameObject* target, const PointerEventData& data);
    void Press(GameObject* hit, const PointerEventData& data);
    void Drag(const PointerEventData& data);
    void Release(GameObject* hit, const PointerEventData& data);
    void CancelPress(const PointerEventData& data);
    // Canvases by ascending sort order (stable), kept in a reused buffer.
    const std::vector<Canvas*>& SortedCanvases() const;

    Engine& engine_;
    std::vector<Canvas*> canvases_;
    mutable std::vector<Canvas*> sorted_;
    std::vector<const UiDrawList*> drawLists_;
    uint64_t drawListsFrame_ = ~uint64_t{0}; // the frame the lists were built in
    std::map<std::string, std::vector<SpritePtr>, std::less<>> spriteSets_;
    uint64_t spriteSetsVersion_ = 0;
    std::unique_ptr<BuiltinSprites> builtins_;
    glm::ivec4 safeInsets_{0}; // left, top, right, bottom

    // Pointer routing
    glm::vec2 lastPosition_{0.f};
    bool pressed_ = false, dragging_ = false, eligibleForClick_ = false;
    glm::vec2 pressPosition_{0.f};
    Ref<GameObject> hovered_, pressObject_, clickObject_, dragObject_;
};

} // namespace engine::ui
