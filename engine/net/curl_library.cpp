/*
 * Fills one static table with the libcurl functions the engine calls and starts libcurl before any
 * caller can get that table. The function-local statics run this once, on the first Get, and later
 * calls return the same pointer or the same null.
 */
#include "engine/net/curl_library.h"

#include "engine/platform/shared_library.h"

namespace engine {

namespace {

const CurlLibrary* Resolve(SharedLibrary& library) {
    static CurlLibrary curl{};
    decltype(&curl_global_init) globalInit = nullptr;
    const bool complete =
        library.Find("curl_global_init", globalInit) && library.Find("curl_easy_init", curl.easyInit) &&
        library.Find("curl_easy_cleanup", curl.easyCleanup) &&
        library.Find("curl_easy_reset", curl.easyReset) &&
        library.Find("curl_easy_setopt", curl.easySetopt) &&
        library.Find("curl_easy_perform", curl.easyPerform) &&
        library.Find("curl_easy_getinfo", curl.easyGetinfo) &&
        library.Find("curl_easy_strerror", curl.easyStrerror) &&
        library.Find("curl_slist_append", curl.slistAppend) &&
        library.Find("curl_slist_free_all", curl.slistFreeAll) && library.Find("curl_url", curl.url) &&
        library.Find("curl_url_set", curl.urlSet) && library.Find("curl_url_get", curl.urlGet) &&
        library.Find("curl_url_cleanup", curl.urlCleanup) && library.Find("curl_free", curl.free);
    // globalInit may still be null when a lookup failed, so it is called only after every name was
    // found.
    return complete && globalInit(CURL_GLOBAL_DEFAULT) == CURLE_OK ? &curl : nullptr;
}

} // namespace

const CurlLibrary* CurlLibrary::Get(std::string* why) {
    static SharedLibrary library("libcurl.so.4");
    static const CurlLibrary* const curl = Resolve(library);
    // With no loader error to report, the failure is put down to curl_global_init.
    if (!curl && why) *why = library.Error().empty() ? "libcurl failed to start" : library.Error();
    return curl;
}

} // namespace engine
