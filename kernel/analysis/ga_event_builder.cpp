/*
 * Builds event JSON by joining strings. StartSession renders the fields common to a session once,
 * and each category method then puts only its own fields in front of that tail, through Event.
 * WithClientTs later adds the time to the finished text. The identifying values come from uname,
 * the firmware's DMI files and a random UUID generator.
 */
#include "kernel/analysis/ga_event_builder.h"

#include "core/json_text.h"

#include <cmath>
#include <fstream>
#include <random>
#include <sys/utsname.h>

namespace Kernel::Analysis {

namespace {

std::string Number(float value) {
    // JSON has no NaN or infinity, so such a value is written as 0 rather than making the whole
    // event unreadable.
    return JsonText::FormatFloat(std::isfinite(value) ? value : 0.f);
}

std::string Quoted(const std::string& text) {
    std::string out;
    JsonText::AppendString(out, text);
    return out;
}

// A line the firmware gives, cut to what the collector takes; "unknown" when there is none.
std::string FirmwareField(const char* file) {
    std::ifstream in(std::string("/sys/class/dmi/id/") + file);
    std::string line;
    std::getline(in, line);
    std::string clean;
    // Only printable ASCII is kept: control characters and every byte of a multi-byte character
    // are dropped.
    for (const char c : line)
        if (c >= ' ' && c < 127) clean += c;
    while (!clean.empty() && clean.back() == ' ')
        clean.pop_back();
    if (clean.size() > 64) clean.resize(64);
    return clean.empty() ? "unknown" : clean;
}

// "6.1.0-18-amd64" -> "6.1.0": the collector takes up to three dotted numbers.
std::string KernelVersion(const std::string& release) {
    std::string out;
    int dots = 0;
    for (const char c : release) {
        if (c == '.' && ++dots > 2) break;
        if (c != '.' && (c < '0' || c > '9')) break;
        out += c;
    }
    // Stopping right after a dot, as in "6.1.rc2", leaves "6.1.", so the trailing dot is cut.
    while (!out.empty() && out.back() == '.')
        out.pop_back();
    return out.empty() ? "0" : out;
}

} // namespace

const GaDevice& GaDevice::This() {
    static const GaDevice device = [] {
        GaDevice d;
        // Zeroed first, so that a failed uname leaves an empty release and the version becomes
        // "linux 0".
        utsname name{};
        uname(&name);
        d.osVersion = "linux " + KernelVersion(name.release);
        d.manufacturer = FirmwareField("sys_vendor");
        d.device = FirmwareField("product_name");
        return d;
    }();
    return device;
}

// Only a reference to the device is kept, so the device must outlive the builder; the static one
// from GaDevice::This() does.
GaEventBuilder::GaEventBuilder(std::string userId, const GaDevice& device)
    : userId_(std::move(userId)), device_(device) {
    StartSession(NewUuid(), 1);
}

void GaEventBuilder::StartSession(std::string sessionId, int sessionNum) {
    // This tail opens with a comma and closes the object, so the text before it must be an open
    // object with at least one member. Event ensures that by writing the category first.
    shared_ = ",\"v\":2,\"user_id\":" + Quoted(userId_) + ",\"session_id\":" + Quoted(sessionId) +
              ",\"session_num\":" + std::to_string(sessionNum) + ",\"sdk_version\":" + Quoted(kSdkVersion) +
              ",\"os_version\":" + Quoted(device_.osVersion) +
              ",\"manufacturer\":" + Quoted(device_.manufacturer) + ",\"device\":" + Quoted(device_.device) +
              ",\"platform\":" + Quoted(device_.platform) + ",\"build\":" + Quoted(kBuild) + "}";
}

std::string GaEventBuilder::Event(const char* category, const std::string& fields) const {
    return "{\"category\":\"" + std::string(category) + "\"" + fields + shared_;
}

std::string GaEventBuilder::User() const {
    return Event("user", "");
}

std::string GaEventBuilder::SessionEnd(int64_t lengthSeconds) const {
    // GaEventRules::Validate rejects a negative length, so one is sent as 0.
    return Event("session_end", ",\"length\":" + std::to_string(lengthSeconds < 0 ? 0 : lengthSeconds));
}

std::string GaEventBuilder::Design(const std::string& eventId, std::optional<float> value) const {
    std::string fields = ",\"event_id\":" + Quoted(eventId);
    // An empty optional leaves the field out, while a value of 0 is still written.
    if (value) fields += ",\"value\":" + Number(*value);
    return Event("design", fields);
}

std::string GaEventBuilder::Progression(const std::string& eventId, std::optional<int> attemptNum) const {
    std::string fields = ",\"event_id\":" + Quoted(eventId);
    if (attemptNum) fields += ",\"attempt_num\":" + std::to_string(*attemptNum);
    return Event("progression", fields);
}

std::string GaEventBuilder::Resource(const std::string& eventId, float amount) const {
    return Event("resource", ",\"event_id\":" + Quoted(eventId) + ",\"amount\":" + Number(amount));
}

std::string GaEventBuilder::InitBody() const {
    return "{\"platform\":" + Quoted(device_.platform) + ",\"os_version\":" + Quoted(device_.osVersion) +
           ",\"sdk_version\":" + Quoted(kSdkVersion) + "}";
}

std::string GaEventBuilder::WithClientTs(const std::string& body, int64_t clientTs) {
    if (body.empty() || body[0] != '{') return body;
    // With time 5, {"a":1} becomes {"client_ts":5,"a":1}. The added comma needs a body that has at
    // least one member.
    return "{\"client_ts\":" + std::to_string(clientTs) + "," + body.substr(1);
}

std::string GaEventBuilder::NewUuid() {
    static thread_local std::mt19937_64 generator{std::random_device{}()};
    const uint64_t high = generator(), low = generator();
    // Fills from the right with the lowest `digits` hex digits and ignores higher bits: 0x12345
    // with 4 digits gives "2345".
    auto hex = [](uint64_t bits, int digits) {
        static const char* kHex = "0123456789abcdef";
        std::string out(static_cast<size_t>(digits), '0');
        for (int i = digits - 1; i >= 0; --i, bits >>= 4)
            out[static_cast<size_t>(i)] = kHex[bits & 15];
        return out;
    };
    // Bits 12 to 15 become 4, the version digit that opens the third group.
    const uint64_t version = (high & 0xffffffffffff0fffULL) | 0x4000ULL;
    // The top two bits become binary 10, so the fourth group opens with 8, 9, a or b, as
    // ValidSessionId requires.
    const uint64_t variant = (low & 0x3fffffffffffffffULL) | 0x8000000000000000ULL;
    return hex(version >> 32, 8) + "-" + hex(version >> 16, 4) + "-" + hex(version, 4) + "-" +
           hex(variant >> 48, 4) + "-" + hex(variant, 12);
}

} // namespace Kernel::Analysis
