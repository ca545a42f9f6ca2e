// Options the sanitizer runtimes read at start-up, built into every test program, helper
// and fuzz target of a sanitizer build: reports stop the program with a stack trace, and
// leaks that the suppressions file puts on system libraries are not reported.
extern "C" {

const char* __asan_default_options() {
    return "detect_leaks=1";
}

const char* __lsan_default_options() {
    return "suppressions=" KOVA_LSAN_SUPPRESSIONS;
}

const char* __ubsan_default_options() {
    return "halt_on_error=1:print_stacktrace=1";
}

} // extern "C"
