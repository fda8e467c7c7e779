// A loaded scene: its identity and the root objects it owns.
#pragma once

#include "engine/core/object.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene : public Object {
public:
    Scene(std::string name, std::string path, int buildIndex);
    ~Scene() override;

    const std::string& Path() const { return path_; }
    int BuildIndex() const { return buildIndex_; }
    bool IsLoaded() const { return loaded_; }
    std::vector<GameObject*> GetRootGameObjects() const;
    size_t RootCount() const { return roots_.size(); }

private:
    friend class GameObject;
    friend class SceneManager;
    friend class Engine;
    friend class Transform;

    std::string path_;
    // -1 for scenes made without a registry entry.
    int buildIndex_;
    // False while the content is being built; such a scene cannot become active and is left out of
    // searches.
    bool loaded_ = false;
    // Set as soon as an asynchronous unload is requested, while `loaded_` stays true until it is
    // carried out.
    bool unloading_ = false;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

} // namespace engine
