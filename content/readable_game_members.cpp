/*
 * Registers getters with the process-wide ReadableMembers registry, keyed by type and member name.
 * The controller's two entries hand back whole objects, while the entries on those models hand
 * back numbers, a text or a truth value, which gives a path from a controller through a model to a
 * single value.
 */
#include "content/readable_game_members.h"

#include "core/game_controller.h"
#include "world/readable_members.h"

namespace Content {

void RegisterReadableGameMembers() {
    using World::Readable;
    using Kind = World::ReadableMembers::Kind;
    World::ReadableMembers& members = World::ReadableMembers::Global();
    using Controllers::GameController;
    // A controller that has no model yet yields an empty Readable rather than a dereferenced null
    // pointer; "Globals" below follows the same rule.
    members.Add<GameController>("GameModel", Kind::Property, [](const GameController& c) {
        return c.gameModel ? Readable::Object(*c.gameModel) : Readable{};
    });
    members.Add<GameController>("Globals", Kind::Property, [](const GameController& c) {
        return c.globals ? Readable::Object(*c.globals) : Readable{};
    });

    using Models::GameModel;
    // The getter captures `field` by value because it runs after this helper's parameters are
    // gone. The `auto` member pointer lets one helper serve fields of different types, as long as
    // Readable::Number accepts them.
    const auto number = [&](const char* name, auto GameModel::*field) {
        members.Add<GameModel>(name, Kind::Field,
                               [field](const GameModel& m) { return Readable::Number(m.*field); });
    };
    number("Level", &GameModel::Level);
    number("Money", &GameModel::Money);
    number("LevelMoney", &GameModel::LevelMoney);
    number("Score", &GameModel::Score);
    number("BestScore", &GameModel::BestScore);
    number("LevelMul", &GameModel::LevelMul);
    number("Progress", &GameModel::Progress);
    members.Add<GameModel>("DisplayLevel", Kind::Property,
                           [](const GameModel& m) { return Readable::Text(m.DisplayLevel()); });

    using Models::GlobalsModel;
    const auto tuning = [&](const char* name, auto GlobalsModel::*field) {
        members.Add<GlobalsModel>(name, Kind::Field,
                                  [field](const GlobalsModel& g) { return Readable::Number(g.*field); });
    };
    tuning("RopeUnlockPrice", &GlobalsModel::RopeUnlockPrice);
    tuning("RopeUnlockRewardedDiscount", &GlobalsModel::RopeUnlockRewardedDiscount);
    tuning("WinMul", &GlobalsModel::WinMul);
    members.Add<GlobalsModel>("steerBack", Kind::Field,
                              [](const GlobalsModel& g) { return Readable::Truth(g.steerBack); });
}

} // namespace Content
