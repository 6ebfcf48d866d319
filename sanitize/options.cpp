// The sanitizer build's run-time options, compiled into every program of
// that build: the tests start the program with environments of their own,
// which would drop ASAN_OPTIONS and the like. A variable that does reach a
// program still overrides what is set here.
//
// Reports go to files in the build's report folder, one per process
// (report.<program>.<pid>), so that a fault in a program whose exit status
// no test looks at is still seen.

#include <dlfcn.h>

#ifndef SANITIZER_REPORTS
#error "SANITIZER_REPORTS names the report files' folder and prefix"
#endif

#define COMMON "log_path=" SANITIZER_REPORTS ":log_exe_name=1"

extern "C" {

const char *__asan_default_options()
{
    return COMMON ":detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:"
                  "strict_init_order=1:strict_string_checks=1";
}

const char *__ubsan_default_options() { return COMMON ":print_stacktrace=1:halt_on_error=1"; }

const char *__lsan_default_options() { return COMMON; }
}

namespace {

// Beside the address sanitizer, the undefined-behaviour run time keeps a
// report file of its own, and its call to set the path reaches the address
// sanitizer's copy, so its reports would go to standard error only. Its own
// copy is set here, before the program's other constructors run.
__attribute__((constructor(101))) void route_undefined_behaviour_reports()
{
    void *runtime = dlopen("libubsan.so.1", RTLD_NOW | RTLD_NOLOAD);
    if (runtime == nullptr) return;
    auto set_path = reinterpret_cast<void (*)(const char *)>(dlsym(runtime, "__sanitizer_set_report_path"));
    if (set_path != nullptr) set_path(SANITIZER_REPORTS);
    dlclose(runtime);
}

} // namespace
