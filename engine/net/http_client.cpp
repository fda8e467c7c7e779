#include "engine/net/http_client.h"

#include <curl/curl.h>
#include <mutex>

namespace engine {

namespace {

size_t Append(char* data, size_t size, size_t count, void* out) {
    static_cast<std::string*>(out)->append(data, size * count);
    return size * count;
}

// Responses larger than this are cut off: no answer of a collector is.
constexpr size_t kMaxBody = 4u << 20;

size_t AppendCapped(char* data, size_t size, size_t count, void* out) {
    auto* body = static_cast<std::string*>(out);
    if (body->size() + size * count > kMaxBody) return 0;
    return Append(data, size, count, out);
}

int Progress(void* cancel, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto& check = *static_cast<const std::function<bool()>*>(cancel);
    return check && check() ? 1 : 0;
}

} // namespace

HttpClient::HttpClient() {
    static std::once_flag global;
    std::call_once(global, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    curl_ = curl_easy_init();
}

HttpClient::~HttpClient() {
    if (curl_) curl_easy_cleanup(static_cast<CURL*>(curl_));
}

HttpResponse HttpClient::Post(const std::string& url, const std::string& body,
                              const std::vector<std::pair<std::string, std::string>>& headers,
                              double timeoutSeconds, const std::function<bool()>& cancel) {
    HttpResponse response;
    CURL* curl = static_cast<CURL*>(curl_);
    if (!curl) {
        response.error = "no HTTP client";
        return response;
    }
    curl_easy_reset(curl);
    curl_slist* list = nullptr;
    for (const auto& [name, value] : headers)
        list = curl_slist_append(list, (name + ": " + value).c_str());
    list = curl_slist_append(list, "Expect:"); // send the body at once, without waiting for a 100
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.data());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, list);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(timeoutSeconds * 1000));
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(timeoutSeconds * 1000));
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, AppendCapped);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &response.body);
    if (cancel) {
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, Progress);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &cancel);
    }
    const CURLcode code = curl_easy_perform(curl);
    curl_slist_free_all(list);
    if (code != CURLE_OK) {
        response.error = curl_easy_strerror(code);
        response.body.clear();
        return response;
    }
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    response.status = static_cast<int>(status);
    return response;
}

bool IsSecureOrLoopbackUrl(const std::string& url) {
    CURLU* parsed = curl_url();
    bool ok = false;
    if (curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
        char* scheme = nullptr;
        char* host = nullptr;
        curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0);
        curl_url_get(parsed, CURLUPART_HOST, &host, 0);
        const std::string s = scheme ? scheme : "", h = host ? host : "";
        const bool loopback =
            h == "localhost" || h == "[::1]" ||
            (h.rfind("127.", 0) == 0 && h.find_first_not_of("0123456789.") == std::string::npos);
        // The text itself must spell the scheme and the host out as libcurl reads them: it takes
        // "https:/host" and "http:///127.0.0.1" for "https://host" and "http://127.0.0.1".
        const bool spelled = url.rfind(s + "://" + h, 0) == 0;
        ok = spelled && !h.empty() && (s == "https" || (s == "http" && loopback));
        curl_free(scheme);
        curl_free(host);
    }
    curl_url_cleanup(parsed);
    return ok;
}

} // namespace engine
