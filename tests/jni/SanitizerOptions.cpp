// The Java VM in this process takes SIGSEGV, SIGBUS and SIGFPE for its own ends (null checks,
// safepoints, stack banging), so the address sanitizer leaves those signals to it. Leaks are still
// reported, except for what the VM itself allocates and keeps until the process ends.
#if defined(__SANITIZE_ADDRESS__)

extern "C" const char* __asan_default_options() {
    return "handle_segv=0:handle_sigbus=0:handle_sigfpe=0:allow_user_segv_handler=1";
}

extern "C" const char* __lsan_default_suppressions() {
    return "leak:libjvm.so\nleak:libjava.so\nleak:libzip.so\n";
}

#endif
