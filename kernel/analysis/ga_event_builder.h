// Writes the collector's event objects: the shared fields every event carries (version, user,
// session, device, build) and each category's own. The text leaves out client_ts, which is added when
// the event is sent, corrected by the collector's clock.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace Kernel::Analysis {

// This machine as the collector sees it, found once.
struct GaDevice {
    std::string platform = "linux";
    std::string osVersion;    // "linux 6.1.0"
    std::string manufacturer; // "unknown" when the machine does not say
    std::string device;

    static const GaDevice& This();
};

class GaEventBuilder {
public:
    static constexpr const char* kSdkVersion = "rest api v2";
    static constexpr const char* kBuild = "0.1.0";

    GaEventBuilder(std::string userId, const GaDevice& device);
    void StartSession(std::string sessionId, int sessionNum);

    std::string User() const;
    std::string SessionEnd(int64_t lengthSeconds) const;
    std::string Design(const std::string& eventId, std::optional<float> value) const;
    // attemptNum is for completions and failures.
    std::string Progression(const std::string& eventId, std::optional<int> attemptNum) const;
    std::string Resource(const std::string& eventId, float amount) const;

    // The init request's body.
    std::string InitBody() const;
    // `body` with client_ts put first.
    static std::string WithClientTs(const std::string& body, int64_t clientTs);
    // A new lower-case version-4 UUID.
    static std::string NewUuid();

private:
    std::string Event(const char* category, const std::string& fields) const;
    std::string shared_; // the shared fields, ready to append
    std::string userId_;
    const GaDevice& device_;
};

} // namespace Kernel::Analysis
