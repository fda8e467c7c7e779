// libcurl, opened the first time something sends or reads an address. Most runs never do (headless
// plays, benchmarks, a game without a collector configured), and linking it would map its whole tree of
// TLS, Kerberos and LDAP libraries into every process.
#pragma once

#include <curl/curl.h>
#include <string>

namespace engine {

struct CurlLibrary {
    decltype(&curl_easy_init) easyInit;
    decltype(&curl_easy_cleanup) easyCleanup;
    decltype(&curl_easy_reset) easyReset;
    decltype(&curl_easy_setopt) easySetopt;
    decltype(&curl_easy_perform) easyPerform;
    decltype(&curl_easy_getinfo) easyGetinfo;
    decltype(&curl_easy_strerror) easyStrerror;
    decltype(&curl_slist_append) slistAppend;
    decltype(&curl_slist_free_all) slistFreeAll;
    decltype(&curl_url) url;
    decltype(&curl_url_set) urlSet;
    decltype(&curl_url_get) urlGet;
    decltype(&curl_url_cleanup) urlCleanup;
    decltype(&curl_free) free;

    // Opened and initialised once for the process, from any thread (nothing is logged); null when the
    // library or one of its functions is missing, with the reason in `why`.
    static const CurlLibrary* Get(std::string* why = nullptr);
};

} // namespace engine
