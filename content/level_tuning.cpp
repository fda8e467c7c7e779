#include "content/level_tuning.h"

#include "engine/core/paths.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

namespace Content {

namespace {

using nlohmann::json;

const json& Member(const json& object, const char* key) {
    auto it = object.find(key);
    if (it == object.end()) throw std::runtime_error(std::string("has no \"") + key + "\"");
    return *it;
}

float Number(const json& object, const char* key) {
    const json& v = Member(object, key);
    if (!v.is_number()) throw std::runtime_error(std::string("\"") + key + "\" is not a number");
    return v.get<float>();
}

// A curve given as keys {time, value[, inTangent, outTangent]}; a missing tangent follows the line to
// the neighbouring keys.
engine::AnimationCurve ReadCurve(const json& keys, const std::string& where) {
    if (!keys.is_array() || keys.size() < 2)
        throw std::runtime_error(where + ".curve must be an array of at least two keys");
    struct Key {
        engine::Keyframe frame;
        bool hasIn, hasOut;
    };
    std::vector<Key> read;
    for (const json& key : keys) {
        if (!key.is_object()) throw std::runtime_error(where + ".curve holds a key that is not an object");
        Key k{{Number(key, "time"), Number(key, "value"), 0, 0},
              key.contains("inTangent"),
              key.contains("outTangent")};
        if (k.hasIn) k.frame.inTangent = Number(key, "inTangent");
        if (k.hasOut) k.frame.outTangent = Number(key, "outTangent");
        read.push_back(k);
    }
    std::sort(read.begin(), read.end(),
              [](const Key& a, const Key& b) { return a.frame.time < b.frame.time; });
    std::vector<engine::Keyframe> frames;
    for (size_t i = 0; i < read.size(); ++i) {
        const engine::Keyframe& a = read[i > 0 ? i - 1 : i].frame;
        const engine::Keyframe& b = read[i + 1 < read.size() ? i + 1 : i].frame;
        const float slope = b.time > a.time ? (b.value - a.value) / (b.time - a.time) : 0.f;
        engine::Keyframe f = read[i].frame;
        if (!read[i].hasIn) f.inTangent = slope;
        if (!read[i].hasOut) f.outTangent = slope;
        frames.push_back(f);
    }
    return engine::AnimationCurve(std::move(frames));
}

World::BalanceCurve ReadRamp(const json& root, const char* key) {
    const json& ramp = Member(root, key);
    if (!ramp.is_object()) throw std::runtime_error(std::string("\"") + key + "\" is not an object");
    World::BalanceCurve curve;
    try {
        curve.min = Number(ramp, "min");
        curve.max = Number(ramp, "max");
        curve.minValue = static_cast<int>(Number(ramp, "minValue"));
        curve.maxValue = static_cast<int>(Number(ramp, "maxValue"));
        if (ramp.contains("curve")) curve.curve = ReadCurve(ramp["curve"], key);
    } catch (const std::runtime_error& e) {
        throw std::runtime_error(std::string(key) + ": " + e.what());
    }
    return curve;
}

glm::vec4 ReadColor(const json& sky, const char* key, const std::string& where) {
    const json& c = Member(sky, key);
    if (!c.is_array() || (c.size() != 3 && c.size() != 4) ||
        !std::all_of(c.begin(), c.end(), [](const json& v) { return v.is_number(); }))
        throw std::runtime_error(where + "." + key + " must be 3 or 4 numbers");
    return {c[0].get<float>(), c[1].get<float>(), c[2].get<float>(), c.size() == 4 ? c[3].get<float>() : 1.f};
}

LevelTuning Parse(const json& root) {
    if (!root.is_object()) throw std::runtime_error("is not an object");
    LevelTuning t;
    t.LengthOverLevel = ReadRamp(root, "LengthOverLevel");
    t.DensityOverLevel = ReadRamp(root, "DensityOverLevel");
    t.ObstacleChanceOverLevel = ReadRamp(root, "ObstacleChanceOverLevel");
    const json& rate = Member(root, "rate");
    if (!rate.is_object()) throw std::runtime_error("\"rate\" is not an object");
    t.rate = Utils::Range(Number(rate, "min"), Number(rate, "max"));
    if (t.rate.min <= 0 || t.rate.max < t.rate.min) throw std::runtime_error("rate must have 0 < min <= max");
    t.runtimeOffset = Number(root, "runtimeOffset");
    t.riderChance = Number(root, "riderChance");
    t.startOffset = Number(root, "startOffset");
    const json& tutorial = Member(root, "tutorial");
    if (!tutorial.is_object()) throw std::runtime_error("\"tutorial\" is not an object");
    t.tutorial.length = Number(tutorial, "length");
    t.tutorial.density = Number(tutorial, "density");
    const json& worlds = Member(root, "worlds");
    if (!worlds.is_array() || worlds.empty())
        throw std::runtime_error("\"worlds\" must be a non-empty array");
    for (size_t i = 0; i < worlds.size(); ++i) {
        const std::string where = "worlds[" + std::to_string(i) + "]";
        if (!worlds[i].is_object()) throw std::runtime_error(where + " is not an object");
        t.worlds.push_back({ReadColor(worlds[i], "_Color1", where), ReadColor(worlds[i], "_Color2", where)});
    }
    return t;
}

} // namespace

WorldSky LevelTuning::Sky(int world) const {
    if (worlds.empty()) return {};
    return worlds[static_cast<size_t>(std::clamp(world, 0, static_cast<int>(worlds.size()) - 1))];
}

LevelTuningResult ReadLevelTuning(const std::string& path) {
    LevelTuningResult result;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        result.error = "cannot read the level tuning " + path;
        return result;
    }
    std::stringstream text;
    text << in.rdbuf();
    try {
        result.tuning = Parse(json::parse(text.str()));
    } catch (const json::exception& e) {
        result.error = "the level tuning " + path + " is not valid JSON: " + e.what();
    } catch (const std::runtime_error& e) {
        result.error = "the level tuning " + path + ": " + e.what();
    }
    return result;
}

std::string LevelTuningPath() {
    return engine::Paths::Join(engine::Paths::DataPath(), "level_tuning.json");
}

} // namespace Content
