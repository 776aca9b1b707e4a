#include "platform/raster/fontconfig_misses.h"

#include <dirent.h>
#include <sys/stat.h>

#include <set>
#include <string_view>

namespace {

// The endings of the font files fontconfig reads.
constexpr std::string_view kFontEndings[] = {".ttf", ".otf", ".ttc", ".otc", ".pfb", ".pfa",
                                             ".pcf", ".pcf.gz", ".woff", ".woff2"};

bool NamedAsFont(std::string_view name) {
  for (std::string_view ending : kFontEndings) {
    if (name.size() <= ending.size()) continue;
    std::string_view tail = name.substr(name.size() - ending.size());
    bool same = true;
    for (size_t i = 0; i < tail.size() && same; ++i) same = (tail[i] | 0x20) == (ending[i] | 0x20);
    if (same) return true;
  }
  return false;
}

std::set<std::string> FilesListed(FcConfig* config) {
  std::set<std::string> files;
  FcFontSet* fonts = FcConfigGetFonts(config, FcSetSystem);
  for (int i = 0; fonts && i < fonts->nfont; ++i) {
    FcChar8* file = nullptr;
    if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) == FcResultMatch && file)
      files.insert(reinterpret_cast<const char*>(file));
  }
  return files;
}

void CountMissed(const std::string& folder, const std::set<std::string>& listed, FontFilesMissed* missed) {
  DIR* dir = opendir(folder.c_str());
  if (!dir) return;
  while (const dirent* entry = readdir(dir)) {
    if (!NamedAsFont(entry->d_name)) continue;
    const std::string path = folder + "/" + entry->d_name;
    struct stat info = {};
    if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || listed.count(path)) continue;
    if (missed->count++ == 0) missed->example = path;
  }
  closedir(dir);
}

}  // namespace

FontFilesMissed FontFilesFontconfigMisses(FcConfig* config) {
  FontFilesMissed missed;
  const std::set<std::string> listed = FilesListed(config);
  FcStrList* folders = FcConfigGetFontDirs(config);
  while (FcChar8* folder = FcStrListNext(folders)) CountMissed(reinterpret_cast<const char*>(folder), listed, &missed);
  FcStrListDone(folders);
  return missed;
}
