#include "platform/qt/fontconfig_loader.h"

#include <thread>

#include "platform/raster/font_list.h"

namespace {

// Joined when waited for, or at exit if the program ends without that.
struct Loader {
  std::thread thread;
  ~Loader() { WaitForFontconfig(); }
};
Loader g_loader;

}  // namespace

void StartFontconfigLoad() {
  if (!g_loader.thread.joinable()) g_loader.thread = std::thread([] { RasterFontconfigReady(); });
}

void WaitForFontconfig() {
  if (g_loader.thread.joinable()) g_loader.thread.join();
}
