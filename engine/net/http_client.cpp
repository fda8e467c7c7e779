/*
 * Sends blocking HTTP POSTs through one reused libcurl handle, and tells whether a URL is https or
 * stays on the local machine. The constructor fetches the function table and the handle; without
 * them Post returns an error at once. While a transfer runs, libcurl calls back to collect the
 * body and to ask whether to stop. Calls on one client share the handle, so they must not overlap.
 */
#include "engine/net/http_client.h"

#include "engine/net/curl_library.h"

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
    // Returning fewer bytes than were offered makes libcurl abort with a write error, so an
    // oversized answer fails the whole Post.
    if (body->size() + size * count > kMaxBody) return 0;
    return Append(data, size, count, out);
}

int Progress(void* cancel, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto& check = *static_cast<const std::function<bool()>*>(cancel);
    // A non-zero value aborts the transfer, which Post then reports as an error.
    return check && check() ? 1 : 0;
}

} // namespace

HttpClient::HttpClient()
    : library_(CurlLibrary::Get(&unavailable_)), curl_(library_ ? library_->easyInit() : nullptr) {}

HttpClient::~HttpClient() {
    if (curl_) library_->easyCleanup(static_cast<CURL*>(curl_));
}

HttpResponse HttpClient::Post(const std::string& url, const std::string& body,
                              const std::vector<std::pair<std::string, std::string>>& headers,
                              double timeoutSeconds, const std::function<bool()>& cancel) {
    HttpResponse response;
    CURL* handle = static_cast<CURL*>(curl_);
    if (!handle) {
        response.error = unavailable_.empty() ? "no HTTP client" : unavailable_;
        return response;
    }
    const CurlLibrary& curl = *library_;
    // Clears the previous call's options, among them pointers to its body and cancel function, but
    // keeps open connections for reuse.
    curl.easyReset(handle);
    curl_slist* list = nullptr;
    for (const auto& [name, value] : headers)
        list = curl.slistAppend(list, (name + ": " + value).c_str());
    list = curl.slistAppend(list, "Expect:"); // send the body at once, without waiting for a 100
    curl.easySetopt(handle, CURLOPT_URL, url.c_str());
    curl.easySetopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    curl.easySetopt(handle, CURLOPT_POST, 1L);
    // libcurl does not copy this data, so `body` must stay unchanged until easyPerform returns;
    // the explicit size lets it contain zero bytes.
    curl.easySetopt(handle, CURLOPT_POSTFIELDS, body.data());
    curl.easySetopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    curl.easySetopt(handle, CURLOPT_HTTPHEADER, list);
    curl.easySetopt(handle, CURLOPT_TIMEOUT_MS, static_cast<long>(timeoutSeconds * 1000));
    curl.easySetopt(handle, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(timeoutSeconds * 1000));
    curl.easySetopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl.easySetopt(handle, CURLOPT_WRITEFUNCTION, AppendCapped);
    curl.easySetopt(handle, CURLOPT_WRITEDATA, &response.body);
    if (cancel) {
        // Progress callbacks are off by default, and without this Progress would not be called.
        curl.easySetopt(handle, CURLOPT_NOPROGRESS, 0L);
        curl.easySetopt(handle, CURLOPT_XFERINFOFUNCTION, Progress);
        curl.easySetopt(handle, CURLOPT_XFERINFODATA, &cancel);
    }
    const CURLcode code = curl.easyPerform(handle);
    // The handle only borrows the list, so it is freed after the transfer.
    curl.slistFreeAll(list);
    if (code != CURLE_OK) {
        response.error = curl.easyStrerror(code);
        response.body.clear();
        return response;
    }
    // An HTTP error such as 404 also gets here: it sets the status and keeps the body, with no
    // error text.
    long status = 0;
    curl.easyGetinfo(handle, CURLINFO_RESPONSE_CODE, &status);
    response.status = static_cast<int>(status);
    return response;
}

bool IsSecureOrLoopbackUrl(const std::string& url) {
    const CurlLibrary* curl = CurlLibrary::Get();
    if (!curl) return false; // nothing could be sent to it anyway
    CURLU* parsed = curl->url();
    bool ok = false;
    // With flags of 0 a text without a scheme does not parse, so "localhost:8080/x" is refused.
    if (curl->urlSet(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
        char* scheme = nullptr;
        char* host = nullptr;
        curl->urlGet(parsed, CURLUPART_SCHEME, &scheme, 0);
        curl->urlGet(parsed, CURLUPART_HOST, &host, 0);
        const std::string s = scheme ? scheme : "", h = host ? host : "";
        const bool loopback =
            h == "localhost" || h == "[::1]" ||
            (h.rfind("127.", 0) == 0 && h.find_first_not_of("0123456789.") == std::string::npos);
        // The text itself must spell the scheme and the host out as libcurl reads them: it takes
        // "https:/host" and "http:///127.0.0.1" for "https://host" and "http://127.0.0.1".
        const bool spelled = url.rfind(s + "://" + h, 0) == 0;
        ok = spelled && !h.empty() && (s == "https" || (s == "http" && loopback));
        curl->free(scheme);
        curl->free(host);
    }
    curl->urlCleanup(parsed);
    return ok;
}

} // namespace engine
