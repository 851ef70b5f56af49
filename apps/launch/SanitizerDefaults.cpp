// Leak-checker defaults for sanitizer builds. SDL's session-bus connection (opened for screen
// saver and input-method hints in a window) keeps a buffer inside libdbus that is never given
// back; that is the system library's, not ours.

// The sanitizer runtime looks this hook up by name.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}
