#include "entries/inputs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  static fuzz::ServerInputs server;
  server.Serve({reinterpret_cast<const char*>(data), size});
  return 0;
}
