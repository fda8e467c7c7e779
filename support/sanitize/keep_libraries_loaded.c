/* Sanitizer builds only. GL and audio drivers that SDL loads keep a few allocations until they are
 * unloaded at exit; once unloaded, the leak checker can no longer see their globals and reports those
 * allocations as leaks of unknown origin. Keeping every loaded library mapped until the process ends
 * leaves the checker to report only what our own code loses. */
int dlclose(void* handle) {
    (void)handle;
    return 0;
}
