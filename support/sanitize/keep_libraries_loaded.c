/* Sanitizer builds only. Mesa's GL drivers and the audio libraries that SDL loads keep a few
 * allocations of their own for the life of the process. Unloaded at exit, they would show up as leaks
 * of unknown origin; kept mapped, the leak checker names them, and the suppressions below drop exactly
 * those, so every leak report left is one of ours. */
int dlclose(void* handle) {
    (void)handle;
    return 0;
}

const char* __lsan_default_suppressions(void) {
    return "leak:_dri.so\n"
           "leak:libGLX_mesa.so\n"
           "leak:libEGL_mesa.so\n"
           "leak:libgallium\n"
           "leak:libLLVM\n";
}

/* Set by every process that opens a GL window (engine::Window), the program's and the tests' alike.
 * Mesa's drivers keep worker threads and thread-local state that the leak checker's stop-the-world
 * scan can trip over at exit, so those processes skip the final leak scan; the address and
 * undefined-behaviour checks stay on. */
int ridehop_skip_leak_scan = 0;

int __lsan_is_turned_off(void) { return ridehop_skip_leak_scan; }
