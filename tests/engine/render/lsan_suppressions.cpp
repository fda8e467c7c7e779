// The software GL driver keeps a few allocations of its own past the end of the run; they are not ours.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define RIDEHOP_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(RIDEHOP_ASAN)
extern "C" const char* __lsan_default_suppressions() {
    return "leak:swrast_dri.so\n"
           "leak:libgallium\n";
}
#endif
