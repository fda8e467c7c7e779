#include "core/save_me_ex.h"

#include "core/json_text.h"
#include "core/json_value.h"
#include "core/save_file.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <nlohmann/json.hpp>

namespace Kernel::SaveMeEx {

namespace {

bool NameLess(const SavedMember& a, const SavedMember& b) {
    return std::lexicographical_compare(
        a.name.begin(), a.name.end(), b.name.begin(), b.name.end(), [](char x, char y) {
            return std::toupper(static_cast<unsigned char>(x)) < std::toupper(static_cast<unsigned char>(y));
        });
}

// Appends `"name":value` unless the value is its type's default.
struct MemberWriter {
    std::string& out;
    const std::string& name;

    void Key() {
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
        if (!std::isfinite(*value)) {
            engine::Log::Warning("Member " + name +
                                 " holds a value that is not a finite number; it is not saved");
            return;
        }
        Key();
        out += JsonText::FormatDouble(*value);
    }
    void operator()(const std::optional<std::string>* value) {
        if (!value->has_value()) return;
        Key();
        JsonText::AppendString(out, **value);
    }
};

// Stores the file's value in the member, or says why it does not fit.
struct MemberReader {
    const nlohmann::json& value;

    std::optional<std::string> operator()(int32_t* target) const {
        return JsonValue::ReadInteger(value, *target);
    }
    std::optional<std::string> operator()(int64_t* target) const {
        return JsonValue::ReadInteger(value, *target);
    }
    std::optional<std::string> operator()(bool* target) const {
        if (!value.is_boolean()) return "holds " + JsonValue::Quote(value) + " where true or false belongs";
        *target = value.get<bool>();
        return std::nullopt;
    }
    std::optional<std::string> operator()(double* target) const {
        if (!value.is_number()) return "holds " + JsonValue::Quote(value) + " where a number belongs";
        *target = value.get<double>();
        return std::nullopt;
    }
    std::optional<std::string> operator()(std::optional<std::string>* target) const {
        if (value.is_null()) {
            target->reset();
            return std::nullopt;
        }
        if (!value.is_string()) return "holds " + JsonValue::Quote(value) + " where a string belongs";
        *target = value.get<std::string>();
        return std::nullopt;
    }
};

} // namespace

std::string GetSavePath(const HyperModel& model) {
    return engine::Paths::Join(engine::Paths::PersistentDataPath(), model.AssetName() + ".save");
}

std::string ToSaveText(HyperModel& model) {
    std::vector<SavedMember> members = model.SavedMembers();
    std::stable_sort(members.begin(), members.end(), NameLess);
    std::string out = "{";
    for (const SavedMember& member : members)
        std::visit([&](auto* target) { MemberWriter{out, member.name}(target); }, member.target);
    out += '}';
    return out;
}

void SaveMe(HyperModel& model) {
    const std::string path = GetSavePath(model);
    std::string error;
    if (!SaveFile::WriteAtomically(path, ToSaveText(model), error))
        engine::Log::Error("Could not save " + path + ": " + error);
}

void LoadMe(HyperModel& model) {
    model.Reset();
    const std::string path = GetSavePath(model);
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
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        SaveFile::SetAside(path, "is not a JSON object");
        return;
    }
    for (const SavedMember& member : model.SavedMembers()) {
        const auto found = root.find(member.name);
        if (found == root.end()) continue;
        const std::optional<std::string> problem = std::visit(MemberReader{*found}, member.target);
        if (problem)
            engine::Log::Warning("Save file " + path + ": member " + member.name + " " + *problem +
                                 "; it keeps its fresh value");
    }
}

} // namespace Kernel::SaveMeEx
