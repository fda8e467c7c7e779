/*
 * Turns the tuning file's text into a LevelTuning, or into an error message and default values.
 * ReadLevelTuning loads the text and hands it to ParseLevelTuning, which makes a tree that Parse
 * walks through DataNode, checking each number against TuningRanges as it is read. A
 * DataNode::Error thrown in that walk ends it and is caught in ParseLevelTuning, so the readers
 * return plain values without error codes of their own.
 */
#include "content/level_tuning.h"

#include "core/data_file.h"
#include "engine/core/paths.h"

#include <algorithm>
#include <cstdio>

namespace Content {

namespace {

using Kernel::DataNode;
namespace Ranges = TuningRanges;

// A curve given as keys {time, value[, inTangent, outTangent]}; a missing tangent follows the line to
// the neighbouring keys.
engine::AnimationCurve ReadCurve(const DataNode& keys) {
    // Remembers which tangents the file gave, because a 0 in the frame could be either a given
    // flat tangent or a missing one.
    struct Key {
        engine::Keyframe frame;
        bool hasIn, hasOut;
    };
    std::vector<Key> read;
    const size_t count = keys.ArraySize(Ranges::kCurveKeys);
    for (size_t i = 0; i < count; ++i) {
        const DataNode key = keys.At(i);
        Key k{{key.Member("time").Float(Ranges::kCurveTime), key.Member("value").Float(Ranges::kCurveValue),
               0, 0},
              key.Has("inTangent"),
              key.Has("outTangent")};
        if (k.hasIn) k.frame.inTangent = key.Member("inTangent").Float(Ranges::kCurveTangent);
        if (k.hasOut) k.frame.outTangent = key.Member("outTangent").Float(Ranges::kCurveTangent);
        read.push_back(k);
    }
    // Sorted before the slopes are worked out: they need neighbours in time, and the file may list
    // its keys in any order.
    std::sort(read.begin(), read.end(),
              [](const Key& a, const Key& b) { return a.frame.time < b.frame.time; });
    std::vector<engine::Keyframe> frames;
    for (size_t i = 0; i < read.size(); ++i) {
        // An end key stands in for its own missing neighbour, so its slope spans one segment where
        // a middle key's spans two. For keys (0, 0), (0.5, 0.8), (1, 1) the slopes are 1.6, 1 and
        // 0.4. Neighbours at the same time give 0 instead of a division by zero.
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

// Tangents can make a curve overshoot between its keys; the generator relies on every level's value
// lying between the ramp's min and max, so the shape must stay within 0..1 at every level it reaches.
void CheckShape(const World::BalanceCurve& ramp, const DataNode& curve) {
    // The maxValue test keeps the division below from dividing by zero; a ramp that ends at level
    // 0 is not sampled. With maxValue 20, level 5 reads the curve at 0.25.
    for (int level = ramp.minValue; level <= ramp.maxValue && ramp.maxValue > 0; ++level) {
        const float shape =
            ramp.curve.Evaluate(static_cast<float>(level) / static_cast<float>(ramp.maxValue));
        if (shape >= Ranges::kCurveValue.min && shape <= Ranges::kCurveValue.max) continue;
        char value[32];
        std::snprintf(value, sizeof value, "%.4g", shape);
        curve.Fail("gives " + std::string(value) + " at level " + std::to_string(level) +
                   " (between its keys); it must stay from " + Kernel::Describe(Ranges::kCurveValue) +
                   " at every level");
    }
}

// minValue is read first because it becomes the lower limit for maxValue: a minValue of 5 allows 5
// to 1000. min and max are checked against valueRange but not against each other, so a ramp may
// also fall. Without a "curve" key the BalanceCurve keeps its default shape, unchecked.
World::BalanceCurve ReadRamp(const DataNode& root, const char* key, Kernel::NumberRange valueRange) {
    const DataNode ramp = root.Member(key);
    World::BalanceCurve curve;
    curve.min = ramp.Member("min").Float(valueRange);
    curve.max = ramp.Member("max").Float(valueRange);
    curve.minValue = ramp.Member("minValue").Int(Ranges::kLevelIndex);
    curve.maxValue = ramp.Member("maxValue").Int({curve.minValue, Ranges::kLevelIndex.max});
    if (ramp.Has("curve")) {
        const DataNode keys = ramp.Member("curve");
        curve.curve = ReadCurve(keys);
        CheckShape(curve, keys);
    }
    return curve;
}

glm::vec4 ReadColor(const DataNode& sky, const char* key) {
    const DataNode color = sky.Member(key);
    const size_t channels = color.ArraySize(Ranges::kColorChannels);
    // Starts at 1 so that a colour of three channels comes out opaque.
    glm::vec4 rgba{1.f};
    for (size_t i = 0; i < channels; ++i)
        rgba[static_cast<int>(i)] = color.At(i).Float(Ranges::kColorChannel);
    return rgba;
}

LevelTuning Parse(const DataNode& root) {
    root.RequireObject();
    LevelTuning t;
    t.LengthOverLevel = ReadRamp(root, "LengthOverLevel", Ranges::kLength);
    t.DensityOverLevel = ReadRamp(root, "DensityOverLevel", Ranges::kDensity);
    t.ObstacleChanceOverLevel = ReadRamp(root, "ObstacleChanceOverLevel", Ranges::kObstacleChance);
    const DataNode rate = root.Member("rate");
    t.rate.min = rate.Member("min").Float(Ranges::kRate);
    t.rate.max = rate.Member("max").Float({t.rate.min, Ranges::kRate.max});
    t.runtimeOffset = root.Member("runtimeOffset").Float(Ranges::kRuntimeOffset);
    t.riderChance = root.Member("riderChance").Float(Ranges::kRiderChance);
    t.startOffset = root.Member("startOffset").Float(Ranges::kStartOffset);
    const DataNode tutorial = root.Member("tutorial");
    t.tutorial.length = tutorial.Member("length").Float(Ranges::kLength);
    t.tutorial.density = tutorial.Member("density").Float(Ranges::kDensity);
    const DataNode worlds = root.Member("worlds");
    const size_t count = worlds.ArraySize(Ranges::kWorlds);
    for (size_t i = 0; i < count; ++i)
        t.worlds.push_back({ReadColor(worlds.At(i), "_Color1"), ReadColor(worlds.At(i), "_Color2")});
    return t;
}

} // namespace

// The empty case has to return first, since the clamp's upper bound would be -1, below its lower
// one. With three worlds, world 7 gives the third and -1 the first.
WorldSky LevelTuning::Sky(int world) const {
    if (worlds.empty()) return {};
    return worlds[static_cast<size_t>(std::clamp(world, 0, static_cast<int>(worlds.size()) - 1))];
}

LevelTuningResult ParseLevelTuning(std::string_view text) {
    LevelTuningResult result;
    const Kernel::DataFile::Parsed parsed = Kernel::DataFile::Parse(text);
    if (!parsed.error.empty()) {
        result.error = parsed.error;
        return result;
    }
    try {
        // Assigned only when Parse returns, so a failure halfway leaves the tuning wholly at its
        // defaults, not half filled.
        result.tuning = Parse(DataNode(parsed.root));
    } catch (const DataNode::Error& e) {
        result.error = e.what();
    }
    return result;
}

LevelTuningResult ReadLevelTuning(const std::string& path) {
    std::string text, error;
    LevelTuningResult result;
    if (Kernel::DataFile::ReadText(path, text, error))
        result = ParseLevelTuning(text);
    else
        result.error = error;
    if (!result.error.empty()) result.error = "the level tuning " + path + ": " + result.error;
    return result;
}

std::string LevelTuningPath() {
    return engine::Paths::Join(engine::Paths::DataPath(), "level_tuning.json");
}

} // namespace Content
