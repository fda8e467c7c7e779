// Components that write every lifecycle and frame hook they get into a shared journal, as
// "<label>.<Hook>", so that a test can compare the order against what it expects.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"

#include <algorithm>
#include <string>
#include <vector>

namespace engine_tests {

using Journal = std::vector<std::string>;

template <int Priority> class OrderedProbe : public engine::Behaviour {
public:
    static constexpr int ExecutionOrder = Priority;

    OrderedProbe(Journal& journal, std::string label) : journal_(journal), label_(std::move(label)) {}
    const std::string& Label() const { return label_; }

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationFocus(bool) override { Note("OnApplicationFocus"); }

protected:
    void Note(const char* hook) { journal_.push_back(label_ + "." + hook); }

private:
    Journal& journal_;
    std::string label_;
};

using Probe = OrderedProbe<0>;
using EarlyProbe = OrderedProbe<-10>;
using LateProbe = OrderedProbe<10>;

// A journal to inherit from before the engine fixture, so that it outlives the engine and the hooks
// the engine runs while it shuts down.
struct JournalHolder {
    Journal journal;
};

// The entries of `journal` for one hook, e.g. Only(journal, "Update").
inline Journal Only(const Journal& journal, const std::string& hook) {
    Journal out;
    const std::string suffix = "." + hook;
    for (const std::string& entry : journal)
        if (entry.size() > suffix.size() &&
            entry.compare(entry.size() - suffix.size(), suffix.size(), suffix) == 0)
            out.push_back(entry.substr(0, entry.size() - suffix.size()));
    return out;
}

} // namespace engine_tests
