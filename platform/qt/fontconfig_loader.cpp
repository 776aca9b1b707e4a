#include "platform/qt/fontconfig_loader.h"

#include <QFontDatabase>
#include <QStringList>
#include <future>
#include <memory>
#include <system_error>
#include <thread>

#include "platform/raster/font_list.h"

namespace {

// Joined at the stop, or at exit if the program ends without one.
struct Loader {
  std::thread thread;
  std::shared_future<void> fontconfigRead;
  void Join() {
    if (thread.joinable()) thread.join();
  }
  ~Loader() { Join(); }
};
Loader g_loader;

}  // namespace

void StartFontconfigLoad() {
  if (g_loader.thread.joinable()) return;
  auto read = std::make_shared<std::promise<void>>();
  g_loader.fontconfigRead = read->get_future().share();
  try {
    g_loader.thread = std::thread([read] {
      RasterFontconfigReady();
      read->set_value();
      // Qt's own list of the installed fonts, under Qt's lock: the first label
      // Qt measures waits for it rather than making it again.
      QFontDatabase::families();
    });
  } catch (const std::system_error&) {
    // No thread to be had (memory or threads ran out): read here, slower.
    RasterFontconfigReady();
    read->set_value();
  }
}

void WaitForFontconfig() {
  if (g_loader.fontconfigRead.valid()) g_loader.fontconfigRead.wait();
}

void StopFontconfigLoad() { g_loader.Join(); }
