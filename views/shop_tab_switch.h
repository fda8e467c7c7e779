// The shop's two tab headers over their tabs: a click on a header opens its tab and closes the other,
// and the open tab's header takes the bright colour (its TabView draws it over its neighbour).
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

#include <glm/vec4.hpp>
#include <vector>

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class Graphic;
} // namespace engine::ui

namespace Views {

class TabView;

class ShopTabSwitch : public engine::Behaviour {
public:
    struct Tab {
        TabView* header = nullptr;
        engine::GameObject* tab = nullptr;
        engine::ui::Graphic* headerLook = nullptr; // coloured by whether the tab is open
    };
    std::vector<Tab> tabs; // set in the scene
    glm::vec4 openColor{1.f};
    glm::vec4 closedColor{0.7f, 0.7f, 0.8f, 1.f};

    void Start() override;
    void OnDestroy() override;

    void Open(int index);
    int OpenTab() const { return open_; }

private:
    int open_ = 0;
    std::vector<engine::Ref<engine::ui::Button>> bound_;
};

} // namespace Views
