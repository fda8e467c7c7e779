// The base of every screen: a component that owns one root object (its View) and shows or hides it.
// Screens decide for themselves when to appear, from the game model's state changes.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/event.h"

#include <string>

namespace engine {
class GameObject;
}
namespace Models {
class GameModel;
}
namespace Controllers {
class GameController;
}

namespace Views {

class HyperView : public engine::Behaviour {
public:
    // Any screen came into sight (Show on a screen that was hidden), for tools that follow the flow.
    static inline engine::Event<HyperView&> AnyShownEvent;

    bool HideOnAwake = true;
    // The root that Show and Hide switch; the first child of this object when left unset.
    engine::GameObject* View = nullptr;

    // The creation step: resolves View, hides it when asked, takes the controller and its model.
    void Awake() override;

    virtual void Hide();
    virtual void Show();
    virtual bool IsVisible() const;
    // Called after every Show and Hide; screens fill in their content in OnShow.
    virtual void OnShow() {}
    virtual void OnHide() {}

    // The screen's name for people: its object's name without a trailing "View" ("Victory").
    std::string ScreenName() const;

protected:
    Models::GameModel* GameModel = nullptr;
    Controllers::GameController* GameController = nullptr;
};

} // namespace Views
