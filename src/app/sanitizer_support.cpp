// Linked only into the sanitized build. The graphics driver keeps a few blocks for good; they are its own business, but
// can be told from ours only while it is still loaded.

extern "C" int dlclose(void*) {
  return 0;
}

// The sound library loses a block when it gives up on a damaged Ogg file, and hands back nothing that we could free.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:_dri.so\nleak:libEGL_mesa.so\nleak:libvorbis.so\n";
}

extern "C" const char* __lsan_default_options() {
  return "print_suppressions=0";
}

// GCC 12's sanitizers guess the size of a loaded library's thread-local block from its address, and now and then guess
// so wrongly that the leak check crashes.
extern "C" const char* __asan_default_options() {
  return "intercept_tls_get_addr=0";
}
