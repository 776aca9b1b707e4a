// Fuzzes the registry file's parser: any bytes either are refused with a message
// or give registry contents that write out and read back the same.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/store/reg_format.h"

namespace {

bool SameValues(const RegistryData& a, const RegistryData& b) {
  if (a.keys.size() != b.keys.size()) return false;
  for (size_t k = 0; k < a.keys.size(); ++k) {
    const RegKeyData& x = a.keys[k];
    const RegKeyData& y = b.keys[k];
    if (x.path != y.path || x.values.size() != y.values.size()) return false;
    for (size_t v = 0; v < x.values.size(); ++v) {
      const RegValue& p = x.values[v];
      const RegValue& q = y.values[v];
      if (p.name != q.name || p.known != q.known) return false;
      if (p.known ? (p.type != q.type || p.data != q.data) : p.raw != q.raw) return false;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  std::string input(reinterpret_cast<const char*>(bytes), size);
  RegistryData data;
  std::string error;
  if (!ParseRegistryText(input, &data, &error)) {
    if (error.empty()) std::abort();  // a refusal always says why
    return 0;
  }
  std::string text = FormatRegistryText(data);
  RegistryData back;
  if (!ParseRegistryText(text, &back, &error)) std::abort();
  if (!SameValues(data, back)) std::abort();
  if (FormatRegistryText(back) != text) std::abort();
  return 0;
}
