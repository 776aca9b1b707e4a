#include "platform/qt/fontconfig_loader.h"

#include <QFontDatabase>
#include <QStringList>
#include <future>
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
  std::promise<void> read;
  g_loader.fontconfigRead = read.get_future().share();
  g_loader.thread = std::thread([read = std::move(read)]() mutable {
    RasterFontconfigReady();
    read.set_value();
    // Qt's own list of the installed fonts, under Qt's lock: the first label
    // Qt measures waits for it rather than making it again.
    QFontDatabase::families();
  });
}

void WaitForFontconfig() {
  if (g_loader.fontconfigRead.valid()) g_loader.fontconfigRead.wait();
}

void StopFontconfigLoad() { g_loader.Join(); }
