// A small blocking HTTP client over libcurl (opened on first use) for worker threads: one connection kept
// alive between requests. Not for the main thread.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

struct CurlLibrary;

struct HttpResponse {
    int status = 0; // 0 when no answer came
    std::string body;
    std::string error; // why no answer came
};

class HttpClient {
public:
    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Gives up after `timeoutSeconds` in all, or as soon as `cancel` says so; redirects are not followed.
    HttpResponse Post(const std::string& url, const std::string& body,
                      const std::vector<std::pair<std::string, std::string>>& headers, double timeoutSeconds,
                      const std::function<bool()>& cancel = {});

private:
    std::string unavailable_; // why there is no libcurl, when there is none
    const CurlLibrary* library_;
    void* curl_;
};

// Whether `url` may carry secrets: https, or plain http to a loopback address (a local test server).
bool IsSecureOrLoopbackUrl(const std::string& url);

} // namespace engine
