// One tile of a shop tab: the item's picture and name, with a cover while the item is still locked,
// an overlay while it is unlocked but not owned, and a highlight when it is the chosen tile. A press
// on the tile selects it.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/ui/pointer_handlers.h"

#include <glm/vec4.hpp>

namespace engine::ui {
class Image;
class Text;
} // namespace engine::ui
namespace Models {
class ItemModel;
}

namespace Views {

class ShopItemView : public engine::Behaviour, public engine::ui::IPointerDownHandler {
public:
    Models::ItemModel* Model = nullptr;         // set when the tile is made
    engine::ui::Image* UnlockedImage = nullptr; // part of the artwork, never switched
    engine::ui::Image* HiddenImage = nullptr;   // the cover of an item not unlocked yet
    engine::ui::Image* LockedImage = nullptr;   // the overlay of an item unlocked but not owned
    engine::ui::Image* SelectedImage = nullptr; // the highlight
    engine::ui::Image* ThumbImage = nullptr;    // shows the item's thumbnail
    // Shows the item's name, so that a tile reads well before its item has a picture.
    engine::ui::Text* NameText = nullptr;
    glm::vec4 LockedColor{0.45f, 0.45f, 0.52f, 1.f}; // the thumbnail's tint while not owned

    // A tab may highlight the tile before its first frame: that highlight stays.
    void Start() override;
    void Refresh();
    void OnPointerDown(const engine::ui::PointerEventData& data) override;
    // Takes the highlight from every tile of the same item type, in either tab, then tells its tab.
    void Select();
    void Deselect();
};

} // namespace Views
