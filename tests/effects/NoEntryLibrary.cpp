// A shared library with no VST 2.4 entry at all.
extern "C" __attribute__((visibility("default"))) int tarnwellNotAnEffect(void) { return 42; }
