// The main of the benchmarks of screens and printing: a Pellwick
// application on the offscreen platform, so no display is needed.

#include <benchmark/benchmark.h>

#include <QByteArray>

#include "ui/PellwickApplication.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  CPellwickApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
