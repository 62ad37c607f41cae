// libFuzzer target: bead catalogue CSV reader. See FuzzInputs.h.
#include "FuzzInputs.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (!FuzzCatalogueInput(data, size)) std::abort();
  return 0;
}
