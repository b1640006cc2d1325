#pragma once
#include <curl/curl.h>

#include <string>

// The libcurl functions the web client calls, looked up in the shared library
// when the first request is made. The game links no libcurl, so a run that
// never goes online does not load it nor its TLS, Kerberos, LDAP and SSH
// libraries at start. The header gives the types and constants only.
struct CurlLibrary {
    decltype(&curl_global_init) globalInit = nullptr;
    decltype(&curl_easy_init) easyInit = nullptr;
    decltype(&curl_easy_setopt) easySetopt = nullptr;
    decltype(&curl_easy_perform) easyPerform = nullptr;
    decltype(&curl_easy_getinfo) easyGetinfo = nullptr;
    decltype(&curl_easy_cleanup) easyCleanup = nullptr;
    decltype(&curl_easy_strerror) easyStrerror = nullptr;
    decltype(&curl_slist_append) slistAppend = nullptr;
    decltype(&curl_slist_free_all) slistFreeAll = nullptr;

    // The library in `file`, opened and globally initialised on the first
    // call for that file (from any thread) and kept for the whole run; null
    // when it cannot be loaded or lacks a function, with the reason in
    // `error`. A failure is logged once per file and remembered.
    static const CurlLibrary* load(const std::string& file, std::string& error);
};
