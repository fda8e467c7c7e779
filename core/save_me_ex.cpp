/*
 * Turns a model's persisted members into a flat JSON object and back. Saving visits each member
 * with MemberWriter and queues the finished text on the shared SaveWriter. Loading resets the
 * model, waits for queued writes, reads the file, parses the whole text and then stores matching
 * members through MemberReader. Damage to the text as a whole rejects the file and sets it aside,
 * while a value that does not fit costs just its own member.
 */
#include "core/save_me_ex.h"

#include "core/json_members.h"
#include "core/json_text.h"
#include "core/json_value.h"
#include "core/save_file.h"
#include "core/save_writer.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <nlohmann/json.hpp>

namespace Kernel::SaveMeEx {

namespace {

// Our files are flat objects; anything deeper than this is damage, and refusing it bounds the reader.
constexpr int kMaxSaveDepth = 64;

// Letters compare as upper case, which also decides where punctuation falls: '_' (95) sorts after
// 'B' (66), so "aB" comes before "a_b"; folding to lower case would reverse them.
bool NameLess(const SavedMember& a, const SavedMember& b) {
    return std::lexicographical_compare(
        a.name.begin(), a.name.end(), b.name.begin(), b.name.end(), [](char x, char y) {
            // The casts are needed because std::toupper is undefined for negative char values
            // other than EOF.
            return std::toupper(static_cast<unsigned char>(x)) < std::toupper(static_cast<unsigned char>(y));
        });
}

// Appends `"name":value` unless the value is its type's default.
struct MemberWriter {
    std::string& out;
    const std::string& name;

    void Key() {
        // The text starts as "{", so a length of 1 means no member has been written yet and no
        // comma is due.
        if (out.size() > 1) out += ',';
        JsonText::AppendString(out, name);
        out += ':';
    }
    void operator()(const int32_t* value) {
        if (*value == 0) return;
        Key();
        out += std::to_string(*value);
    }
    void operator()(const int64_t* value) {
        if (*value == 0) return;
        Key();
        out += std::to_string(*value);
    }
    void operator()(const bool* value) {
        if (!*value) return;
        Key();
        out += "true";
    }
    void operator()(const double* value) {
        if (*value == 0) return;
        // JSON has no notation for NaN or infinity. NaN compares unequal to 0, so it gets past the
        // default check and is caught here.
        if (!std::isfinite(*value)) {
            engine::Log::Warning("Member " + name +
                                 " holds a value that is not a finite number; it is not saved");
            return;
        }
        Key();
        out += JsonText::FormatDouble(*value);
    }
    void operator()(const std::optional<std::string>* value) {
        // An empty string that is present is still written, which keeps it distinct from no value.
        if (!value->has_value()) return;
        Key();
        JsonText::AppendString(out, **value);
    }
};

// Whole-number members also have to lie in the member's own range.
template <class Int>
std::optional<std::string> ReadWholeNumber(const nlohmann::json& value, const SavedMember& member,
                                           Int& target) {
    // Parsing into a local leaves the target untouched when either the conversion or the range
    // check fails. With a range of 0 to 10, 11 is refused rather than clamped.
    Int number{};
    if (std::optional<std::string> problem = JsonValue::ReadInteger(value, number)) return problem;
    if (number < member.min)
        return "holds " + std::to_string(number) + ", below its least value " + std::to_string(member.min);
    if (number > member.max)
        return "holds " + std::to_string(number) + ", above its greatest value " + std::to_string(member.max);
    target = number;
    return std::nullopt;
}

// Stores the file's value in the member, or says why it does not fit.
struct MemberReader {
    const nlohmann::json& value;
    const SavedMember& member;

    std::optional<std::string> operator()(int32_t* target) const {
        return ReadWholeNumber(value, member, *target);
    }
    std::optional<std::string> operator()(int64_t* target) const {
        return ReadWholeNumber(value, member, *target);
    }
    std::optional<std::string> operator()(bool* target) const {
        if (!value.is_boolean()) return "holds " + JsonValue::Quote(value) + " where true or false belongs";
        *target = value.get<bool>();
        return std::nullopt;
    }
    std::optional<std::string> operator()(double* target) const {
        // Integer notation is accepted as well, so 3 loads as 3.0.
        if (!value.is_number()) return "holds " + JsonValue::Quote(value) + " where a number belongs";
        *target = value.get<double>();
        return std::nullopt;
    }
    std::optional<std::string> operator()(std::optional<std::string>* target) const {
        // A null clears the string, unlike the other member types, which report it as a problem.
        if (value.is_null()) {
            target->reset();
            return std::nullopt;
        }
        if (!value.is_string()) return "holds " + JsonValue::Quote(value) + " where a string belongs";
        *target = value.get<std::string>();
        return std::nullopt;
    }
};

// A member's parsed value, or why it has none while the file as a whole is sound.
struct ParsedMember {
    std::string name;
    nlohmann::json value;
    std::optional<std::string> problem;
};

// Parses every member before any is stored, so that a file found damaged halfway changes nothing.
std::optional<std::vector<ParsedMember>> ParseMembers(std::string_view text, std::string& error) {
    const auto members = JsonMembers::Split(text, kMaxSaveDepth, error);
    if (!members) return std::nullopt;
    std::vector<ParsedMember> parsed;
    parsed.reserve(members->size());
    try {
        for (const JsonMembers::Member& member : *members) {
            ParsedMember& out = parsed.emplace_back();
            // The name is parsed as a JSON string of its own, so escapes are decoded before it is
            // compared with member names.
            out.name = nlohmann::json::parse(member.name).get<std::string>();
            // A number such as 1e999 is valid JSON but overflows a double, and the library throws
            // out_of_range. Catching that here confines the problem to one member; other parse
            // errors reach the outer handler and reject the file.
            try {
                out.value = nlohmann::json::parse(member.value);
            } catch (const nlohmann::json::out_of_range&) {
                out.problem = "holds a number beyond the range of numbers";
            }
        }
    } catch (const nlohmann::json::exception&) {
        error = "is not valid JSON";
        return std::nullopt;
    }
    return parsed;
}

} // namespace

std::string GetSavePath(const HyperModel& model) {
    return engine::Paths::Join(engine::Paths::PersistentDataPath(), model.AssetName() + ".save");
}

std::string ToSaveText(HyperModel& model) {
    std::vector<SavedMember> members = model.SavedMembers();
    // A stable sort keeps names that differ only in case in the order SavedMembers gave them, so
    // the same model yields the same text.
    std::stable_sort(members.begin(), members.end(), NameLess);
    std::string out = "{";
    for (const SavedMember& member : members)
        std::visit([&](auto* target) { MemberWriter{out, member.name}(target); }, member.target);
    out += '}';
    return out;
}

void SaveMe(HyperModel& model) {
    // The text is built on the calling thread before queuing, so later changes to the model cannot
    // leak into this save.
    SaveWriter::Shared().Write(GetSavePath(model), ToSaveText(model));
}

bool ReadSaveText(HyperModel& model, std::string_view text, const std::string& path, std::string& error) {
    const std::optional<std::vector<ParsedMember>> parsed = ParseMembers(text, error);
    if (!parsed) return false;
    // The loop follows the model's members, not the file's: names the model does not know are
    // ignored, and members the file lacks keep their current value.
    for (const SavedMember& member : model.SavedMembers()) {
        // The last of equal names wins, as JSON readers do.
        const auto found = std::find_if(parsed->rbegin(), parsed->rend(),
                                        [&](const ParsedMember& p) { return p.name == member.name; });
        if (found == parsed->rend()) continue;
        // An overflowing number left its parsed value null, so its problem must be checked before
        // the reader runs; a string member would otherwise take that null as a request to clear
        // it.
        std::optional<std::string> problem = found->problem;
        if (!problem) problem = std::visit(MemberReader{found->value, member}, member.target);
        if (problem)
            engine::Log::Warning("Save file " + path + ": member " + member.name + " " + *problem +
                                 "; it keeps its fresh value");
    }
    return true;
}

void LoadMe(HyperModel& model) {
    model.Reset();
    // A save still on its way to the disk would otherwise be read in its older form.
    SaveWriter::Shared().Flush();
    const std::string path = GetSavePath(model);
    // This comes after the flush so that a queued save is not still using its temporary file next
    // to the path.
    SaveFile::RemoveLeftovers(path);
    std::string text, error;
    switch (SaveFile::Read(path, text, error)) {
    case SaveFile::ReadResult::Missing:
        return;
    case SaveFile::ReadResult::Failed:
        SaveFile::SetAside(path, "cannot be read (" + error + ")");
        return;
    case SaveFile::ReadResult::Read:
        break;
    }
    if (!ReadSaveText(model, text, path, error)) SaveFile::SetAside(path, error);
}

} // namespace Kernel::SaveMeEx
