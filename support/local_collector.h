// A real collector on the loopback address, in the calling process (the tests and the benchmarks): a
// small HTTP/1.1 server that checks each request's signature against the secret key (over the exact
// bytes sent, so it reads them itself), un-gzips the body, validates every event with the collector's
// rules and keeps the ones that pass. Its answers can be turned: failing (5xx), asking for no events,
// late, or with its own clock.
#pragma once

#include "engine/net/gzip.h"
#include "engine/net/hmac.h"
#include "kernel/analysis/ga_event_rules.h"

#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <ctime>
#include <mutex>
#include <netinet/in.h>
#include <nlohmann/json.hpp>
#include <string>
#include <strings.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace testing_support {

// One background thread takes connections one at a time: Serve accepts, Read collects the raw
// request, Handle decides the answer and records what came in. The caller's thread changes the
// settings and reads the records through the public methods, and the mutex guards everything both
// sides touch except the stop flag and the port. A changed setting applies from the next request
// that reaches the point where it is read.
class LocalCollector {
public:
    static constexpr const char* kGameKey = "5c6bcb5402204249437fb5a7a80a4959";
    static constexpr const char* kSecretKey = "16cc472e91296c839529e85491535e7e48899a1d";

    // Listens on `port`, or on a free one when 0.
    explicit LocalCollector(int port = 0) {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        const int yes = 1;
        // Lets a fixed port be bound again while connections of an earlier listener still linger
        // in TIME_WAIT.
        setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // On failure no thread starts and the port stays -1, which is how a caller can tell that
        // nothing listens.
        if (bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            listen(listener_, 16) != 0)
            return;
        socklen_t length = sizeof address;
        // With port 0 the system picks the port at bind, so the real number has to be read back.
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }
    ~LocalCollector() {
        // The flag is set before the shutdown, which on Linux wakes a blocked accept; the loop
        // then sees the flag and ends. In the other order the thread could go round again. The
        // join also waits for a request in progress, including its answer delay.
        stopping_ = true;
        shutdown(listener_, SHUT_RDWR);
        close(listener_);
        if (thread_.joinable()) thread_.join();
    }

    int Port() const { return port_; }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_); }

    // Answers to come.
    void FailNext(int requests, int status = 503) {
        std::lock_guard<std::mutex> lock(mutex_);
        // Replaces any count still pending instead of adding to it. After FailNext(2), two
        // requests get the failing status and the third is handled normally.
        failNext_ = requests;
        failStatus_ = status;
    }
    void SetEnabled(bool enabled) {
        std::lock_guard<std::mutex> lock(mutex_);
        enabled_ = enabled;
    }
    void SetServerTs(int64_t serverTs) {
        std::lock_guard<std::mutex> lock(mutex_);
        serverTs_ = serverTs;
    }

    // Each answer waits this long first.
    void SetAnswerDelay(double seconds) {
        std::lock_guard<std::mutex> lock(mutex_);
        delaySeconds_ = seconds;
    }

    // Returns a copy made under the lock, so the caller can walk it while the server thread goes
    // on adding events.
    std::vector<nlohmann::json> Events() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return events_;
    }
    // "design GameLaunched", "progression Start:Level 0", "user", "session_end".
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const nlohmann::json& e : Events()) {
            std::string name = e["category"].get<std::string>();
            if (e.contains("event_id")) name += " " + e["event_id"].get<std::string>();
            names.push_back(name);
        }
        return names;
    }
    int Requests(const std::string& kind) const {
        std::lock_guard<std::mutex> lock(mutex_);
        // Any kind other than "init" gives the batch count. Requests failed on demand or refused
        // for their signature are in neither, because Handle returns before counting them.
        return kind == "init" ? inits_ : batches_;
    }
    // Requests for an unknown path are counted here too.
    int BadSignatures() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return badSignatures_;
    }
    std::vector<std::string> Rejections() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return rejections_;
    }

private:
    struct Request {
        std::string path, body;
        std::vector<std::pair<std::string, std::string>> headers;
        // Names are compared without regard to case, as HTTP requires; the first match wins and an
        // absent header reads as empty.
        std::string Header(const std::string& name) const {
            for (const auto& [key, value] : headers)
                if (strcasecmp(key.c_str(), name.c_str()) == 0) return value;
            return "";
        }
    };
    struct Answer {
        int status = 200;
        std::string body;
    };

    void Serve() {
        while (!stopping_) {
            const int client = accept(listener_, nullptr, nullptr);
            // A failed accept goes back to the loop condition, which is how the thread leaves once
            // the listener is shut down.
            if (client < 0) continue;
            Request request;
            if (Read(client, request)) {
                double delay;
                {
                    // The delay is copied out so that the sleep runs without the lock; otherwise
                    // every getter and setter would block for that long. Handle takes the lock
                    // itself, and the mutex is not recursive.
                    std::lock_guard<std::mutex> lock(mutex_);
                    delay = delaySeconds_;
                }
                if (delay > 0) std::this_thread::sleep_for(std::chrono::duration<double>(delay));
                const Answer answer = Handle(request);
                const std::string text = "HTTP/1.1 " + std::to_string(answer.status) +
                                         " X\r\nContent-Type: "
                                         "application/json\r\nContent-Length: " +
                                         std::to_string(answer.body.size()) +
                                         "\r\nConnection: close\r\n\r\n" + answer.body;
                (void)!write(client, text.data(), text.size());
            }
            close(client);
        }
    }

    static bool Read(int client, Request& request) {
        std::string data;
        char chunk[65536];
        size_t headerEnd;
        // The blank line may be split between two reads, so all the data so far is searched again
        // each time.
        while ((headerEnd = data.find("\r\n\r\n")) == std::string::npos) {
            const ssize_t got = read(client, chunk, sizeof chunk);
            // The size limit covers only the search for the end of the headers; the body loop
            // below goes by Content-Length.
            if (got <= 0 || data.size() > (1u << 20)) return false;
            data.append(chunk, static_cast<size_t>(got));
        }
        const std::string head = data.substr(0, headerEnd);
        const size_t lineEnd = head.find("\r\n");
        const std::string line = head.substr(0, lineEnd);
        const size_t space = line.find(' ');
        // For "POST /v2/k/init HTTP/1.1" the spaces are at 4 and 15, so 15 - 4 - 1 = 10 characters
        // from position 5 give "/v2/k/init".
        request.path = line.substr(space + 1, line.find(' ', space + 1) - space - 1);
        size_t length = 0;
        // `at` rests on the line break before a field, hence the + 2 to reach its text. The last
        // field has no break after it, so `next` becomes npos and ends the loop, as does a request
        // line with no headers.
        for (size_t at = lineEnd; at != std::string::npos && at < head.size();) {
            const size_t next = head.find("\r\n", at + 2);
            const std::string field =
                head.substr(at + 2, next == std::string::npos ? std::string::npos : next - at - 2);
            const size_t colon = field.find(':');
            if (colon != std::string::npos) {
                std::string value = field.substr(colon + 1);
                value.erase(0, value.find_first_not_of(' '));
                request.headers.emplace_back(field.substr(0, colon), value);
                if (strcasecmp(field.substr(0, colon).c_str(), "Content-Length") == 0)
                    length = std::stoul(value);
            }
            at = next;
        }
        // The reads above may already have brought in part or all of the body; only the remainder
        // is read below.
        request.body = data.substr(headerEnd + 4);
        while (request.body.size() < length) {
            const ssize_t got = read(client, chunk, sizeof chunk);
            if (got <= 0) return false;
            request.body.append(chunk, static_cast<size_t>(got));
        }
        return true;
    }

    Answer Handle(const Request& req) {
        std::lock_guard<std::mutex> lock(mutex_);
        Answer res;
        // Comes before the path and signature checks, so a request failed on demand leaves no
        // trace in the other counters.
        if (failNext_ > 0) {
            --failNext_;
            res.status = failStatus_;
            return res;
        }
        const std::string prefix = std::string("/v2/") + kGameKey + "/";
        const bool init = req.path == prefix + "init", events = req.path == prefix + "events";
        // The signature covers the body as it arrived, still compressed, so this must come before
        // the decompression.
        if ((!init && !events) ||
            req.Header("Authorization") != engine::Hmac::Sha256Base64(kSecretKey, req.body)) {
            ++badSignatures_;
            res.status = 401;
            return res;
        }
        std::string body = req.body;
        if (req.Header("Content-Encoding") == "gzip") {
            const auto plain = engine::Gzip::Decompress(req.body);
            if (!plain) {
                res.status = 400;
                return res;
            }
            body = *plain;
        }
        // With exceptions off, malformed text gives a discarded value that is neither object nor
        // array, so the type checks below turn it into a 400.
        const nlohmann::json json = nlohmann::json::parse(body, nullptr, false);
        if (init) {
            ++inits_;
            if (!json.is_object() || !json.contains("platform")) {
                res.status = 400;
                return res;
            }
            // A server time of 0 means the machine's own clock, in seconds.
            nlohmann::json answer{{"enabled", enabled_},
                                  {"server_ts", serverTs_ ? serverTs_ : std::time(nullptr)},
                                  {"flags", nlohmann::json::array()}};
            res.body = answer.dump();
            return res;
        }
        ++batches_;
        if (!json.is_array()) {
            res.status = 400;
            return res;
        }
        nlohmann::json errors = nlohmann::json::array();
        // Events are judged one by one: in a batch of three with one fault, two are kept, yet the
        // whole answer is a 400 listing the faulty one.
        for (const nlohmann::json& event : json) {
            const std::string fault = Kernel::Analysis::GaEventRules::Validate(event);
            if (fault.empty()) {
                events_.push_back(event);
                continue;
            }
            rejections_.push_back(fault);
            // The fault text is split at its first colon, skipping the character after it: "a/b:
            // too long" gives path "a/b" and error type "too long".
            const size_t colon = fault.find(':');
            errors.push_back(
                {{"event", event},
                 {"errors", {{{"error_type", fault.substr(colon + 2)}, {"path", fault.substr(0, colon)}}}}});
        }
        if (!errors.empty()) {
            res.status = 400;
            res.body = errors.dump();
        }
        return res;
    }

    int listener_ = -1;
    // Atomic because the destructor sets it while the server thread reads it without the mutex.
    std::atomic<bool> stopping_{false};
    std::thread thread_;
    int port_ = -1;
    // Mutable so that the const getters can lock it.
    mutable std::mutex mutex_;
    std::vector<nlohmann::json> events_;
    std::vector<std::string> rejections_;
    int inits_ = 0, batches_ = 0, badSignatures_ = 0;
    int failNext_ = 0, failStatus_ = 503;
    bool enabled_ = true;
    int64_t serverTs_ = 0;
    double delaySeconds_ = 0;
};

} // namespace testing_support
