// A module that is not the window front end: it loads, but has no entry point.
extern "C" int ituma_stranger_module() { return 1; }
