// A tab header: a click on its button draws it over the sibling that followed it.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace engine::ui {
class Button;
}

namespace Views {

class TabView : public engine::Behaviour {
public:
    engine::ui::Button* TabButton = nullptr;
    bool AutoAddClickEvent = false; // bind OnButton_Clicked to TabButton at the first frame

    void Start() override;
    void OnDestroy() override;

    // Moves this object one place later among its siblings.
    void OnButton_Clicked();

private:
    engine::Ref<engine::ui::Button> boundButton_;
};

} // namespace Views
