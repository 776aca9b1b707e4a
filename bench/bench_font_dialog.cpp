// Opening the font dialog on the headless platform with this machine's fonts:
// the families enumerated with their metrics, both lists filled, then Cancel.
// Its baseline, measured in the same run: the bare fontconfig family listing.
//
//   build/release/bench/bench_font_dialog

#include <benchmark/benchmark.h>

#include "platform/raster/font_list.h"
#include "platform/testing.h"
#include "platform/window_system/headless.h"
#include "shell/font_dialog.h"
#include "state/reader_types.h"

namespace {

PlatResult Plain(PlatWindow w, unsigned m, PlatWParam wp, PlatLParam lp) { return PlatDefWindowProc(w, m, wp, lp); }

void BM_FamilyListing(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(RasterInstalledFamilies());
}
BENCHMARK(BM_FamilyListing)->Unit(benchmark::kMicrosecond);

void BM_OpenFontDialog(benchmark::State& state) {
  PlatTestReset();
  PlatWindowClass c{0, Plain, nullptr, 0, nullptr, u"Owner"};
  PlatRegisterClass(&c);
  PlatWindow owner = PlatCreateWindow(0, u"Owner", u"Owner", PlatWsVisible, PlatUseDefault, PlatUseDefault,
                                      PlatUseDefault, PlatUseDefault, nullptr, 0, nullptr, nullptr);
  FontSpec choice{};
  std::u16string(u"David CLM").copy(choice.FaceName, 31);
  choice.Size = 18;
  choice.CodeBase = 1488;
  for (auto _ : state) {
    PlatTestScript([] { PlatTestClick(PlatIdCancel); });
    benchmark::DoNotOptimize(RunFontDialog(owner, &choice));
  }
  PlatDestroyWindow(owner);
}
BENCHMARK(BM_OpenFontDialog)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
