#include "entries/inputs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  fuzz::ReadPackage({reinterpret_cast<const char*>(data), size});
  return 0;
}
