// The book compiler.
//
//   bookc build SRC -o OUTDIR [--stats]   book source -> OUTDIR/1001.bin .. 32767.bin,
//                                         and the notes' links, 1100.bin
//   bookc dump INDIR -o SRCDIR            content resources -> book source

#include <cstdio>
#include <string>
#include <vector>

#include "tools/bookc/book.h"

namespace {

// Returns the exit status for a wrong command line, 2, so that main can tell it apart from a
// failed run, which gives 1.
int Usage() {
  std::fprintf(stderr,
               "usage: bookc build SRC -o OUTDIR [--stats]\n"
               "       bookc dump INDIR -o SRCDIR\n");
  return 2;
}

void PrintStats(const std::vector<bookc::ResourceStats>& stats) {
  size_t text = 0, optimal = 0, greedy = 0;
  std::printf("%-10s %8s %8s %8s %7s\n", "resource", "text", "stored", "greedy", "ratio");
  for (const bookc::ResourceStats& s : stats) {
    std::printf("%-10d %8zu %8zu %8zu %7.4f\n", s.id, s.text, s.optimal, s.greedy,
                double(s.optimal) / double(s.greedy));
    text += s.text, optimal += s.optimal, greedy += s.greedy;
  }
  // The total ratio is that of the sums, so large resources weigh more than they would in a mean
  // of the ratios above.
  std::printf("%-10s %8zu %8zu %8zu %7.4f\n", "total", text, optimal, greedy,
              double(optimal) / double(greedy));
}

void PrintLinkCounts(const bookc::LinkCounts& c) {
  std::printf("notes: %d linked by number, %d by lead words, %d by note=, %d unlinked\n",
              c.byNumber, c.byLeadWords, c.byAttribute, c.unlinked);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  bool stats = false;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--stats") {
      stats = true;
      args.erase(args.begin() + long(i));
      break;
    }
  }
  if (args.size() != 4 || args[2] != "-o" || (args[0] != "build" && args[0] != "dump")) {
    return Usage();
  }
  std::vector<std::string> errors;
  std::vector<std::string> notes;
  bool ok;
  if (args[0] == "build") {
    std::vector<bookc::ResourceStats> figures;
    bookc::LinkSummary links;
    ok = bookc::BuildBook(args[1], args[3], &figures, &errors, &links);
    for (const std::string& report : links.reports) std::fprintf(stderr, "%s\n", report.c_str());
    if (ok && stats) {
      PrintStats(figures);
      PrintLinkCounts(links.counts);
    }
  } else {
    ok = bookc::DumpBook(args[1], args[3], &errors, &notes);
  }
  for (const std::string& note : notes) std::fprintf(stderr, "note: %s\n", note.c_str());
  for (const std::string& error : errors) std::fprintf(stderr, "%s\n", error.c_str());
  if (!ok) std::fprintf(stderr, "bookc: %s failed\n", args[0].c_str());
  return ok ? 0 : 1;
}
