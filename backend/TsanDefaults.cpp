// ThreadSanitizer settings for the back-end's tests. The packaged cpp-httplib is not built with
// the sanitizer: its function-local statics (compiled regular expressions) are built by the
// first request and then read by other worker threads, and the guard that orders this is
// invisible to the sanitizer. Accesses made from inside that library are therefore not checked;
// everything of ours still is.

#if defined(__SANITIZE_THREAD__)
// The sanitizer runtime looks this hook up by name.
extern "C" const char* __tsan_default_suppressions();
extern "C" const char* __tsan_default_suppressions() {
    return "called_from_lib:libcpp-httplib.so\n";
}
#endif
