// The reader's options, parsed the GNU way with getopt_long from a table of
// options; strict, so that a mistyped option is reported instead of ignored.

#include <getopt.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <vector>

#include "app/command_line.h"

namespace {

// The ids are what getopt_long returns. Options without a letter start at 256, above any
// character, so they cannot be confused with 'h' or with the ':' and '?' it returns for errors.
enum OptionId { OptHelp = 'h', OptVersion = 'V', OptHeadless = 256, OptStartupTime, OptScreenshot,
                OptConfig, OptSize, OptDo };

// With a null flag field getopt_long returns the last field as the id. The all-null row ends the
// table for getopt_long and for the loop in OptionName.
const option kOptions[] = {
    {"help", no_argument, nullptr, OptHelp},
    {"version", no_argument, nullptr, OptVersion},
    {"headless", no_argument, nullptr, OptHeadless},
    {"startup-time", no_argument, nullptr, OptStartupTime},
    {"screenshot", required_argument, nullptr, OptScreenshot},
    {"config", required_argument, nullptr, OptConfig},
    {"size", required_argument, nullptr, OptSize},
    {"do", required_argument, nullptr, OptDo},
    {nullptr, 0, nullptr, 0},
};

// The one argument the reader itself takes; it records it and nothing reads it.
constexpr const char* kTodayArgument = "/today";

// Gives the spelling used in messages, always the full name even if the user abbreviated it:
// OptSize gives "--size". An id that is not in the table is taken as a letter, such as "-x".
std::string OptionName(int id) {
  std::string name = "-";
  for (const option* o = kOptions; o->name; ++o) {
    if (o->val == id) return name.append("-").append(o->name);
  }
  name.push_back(char(id));
  return name;
}

// Stores one option in *out. A case that breaks out of the switch ends in the shared message about
// an empty value; the others return with their own result.
bool Apply(int id, const char* value, CommandLine* out, std::string* error) {
  std::string v = value ? value : "";
  switch (id) {
    case OptHelp: out->help = true; return true;
    case OptVersion: out->version = true; return true;
    case OptHeadless: out->headless = true; return true;
    case OptStartupTime: out->startupTime = true; return true;
    case OptScreenshot:
      // "--screenshot=" arrives here as an empty value. An empty path means "not given" to
      // CheckOutputPaths and main, so it would be dropped silently if it were stored.
      if (v.empty()) break;
      out->screenshot = v;
      return true;
    case OptConfig:
      if (v.empty()) break;
      out->configFolder = v;
      return true;
    case OptSize:
      if (!ParseSize(v, &out->width, &out->height)) {
        *error = "--size: expected WIDTHxHEIGHT (16 to 8192 each), not \"" + v + "\"";
        return false;
      }
      // Set only after a good size, since main lets a given size win over a stored one and width
      // and height hold defaults otherwise.
      out->sizeGiven = true;
      return true;
    // ParseActions appends and writes its own message, so several --do options add up in the order
    // given.
    case OptDo: return ParseActions(v, &out->actions, error);
    default: break;
  }
  *error = OptionName(id) + " needs a value that is not empty";
  return false;
}

}  // namespace

bool ParseCommandLine(int argc, const char* const* argv, CommandLine* out, std::string* error) {
  // getopt_long reorders the array it is given, so it works on a copy.
  std::vector<char*> args;
  // Only the pointers are copied; the strings still belong to the caller, and the reordering moves
  // pointers alone.
  for (int i = 0; i < argc; ++i) args.push_back(const_cast<char*>(argv[i]));
  args.push_back(nullptr);
  // GNU getopt takes 0, unlike 1, as a request to reset its hidden scanning state as well.
  optind = 0;  // a fresh scan, also when called again
  opterr = 0;  // the messages are ours
  for (;;) {
    int index = -1;
    // The leading colon in ":h" makes a missing value return ':' instead of '?', which lets the
    // two errors have different messages.
    int id = getopt_long(argc, args.data(), ":h", kOptions, &index);
    if (id == -1) break;
    // optopt holds the id of the option that lacks its value, so a final "--size" is reported by
    // name.
    if (id == ':') {
      *error = OptionName(optopt) + " needs a value";
      return false;
    }
    if (id == '?') {
      // For a long option the scan has already moved past the bad argument, so it is the one
      // before optind.
      const char* bad = optind > 0 && optind <= argc ? args[size_t(optind - 1)] : "";
      *error = "unknown or ambiguous option \"" + std::string(bad ? bad : "") + "\" (see --help)";
      return false;
    }
    if (!Apply(id, optarg, out, error)) return false;
  }
  // By default getopt_long has moved the plain arguments behind the options, so "/today" may stand
  // before or after them. Whatever follows "--" is checked here too.
  for (int i = optind; i < argc; ++i) {
    std::string arg = args[size_t(i)];
    if (arg != kTodayArgument) {
      *error = "unexpected argument \"" + arg + "\" (see --help)";
      return false;
    }
    // The reader's arguments are ASCII; it sees them as UTF-16.
    out->readerArguments = std::u16string(arg.begin(), arg.end());
  }
  return true;
}

bool CheckOutputPaths(const CommandLine& options, std::string* error) {
  if (!options.screenshot.empty()) {
    const std::string& path = options.screenshot;
    struct stat st {};
    // stat follows links, so a link to a regular file is accepted. When stat fails the file is
    // taken as new and its folder is tested instead.
    if (stat(path.c_str(), &st) == 0) {
      if (S_ISDIR(st.st_mode)) {
        *error = "--screenshot: " + path + " is a folder, not a file";
        return false;
      }
      if (!S_ISREG(st.st_mode)) {
        *error = "--screenshot: " + path + " is not a regular file";
        return false;
      }
      // access only asks, so an existing picture is neither opened nor truncated by the check.
      if (access(path.c_str(), W_OK) != 0) {
        *error = "--screenshot: " + path + " cannot be written (" + std::strerror(errno) + ")";
        return false;
      }
    } else {
      size_t slash = path.rfind('/');
      // "shot.png" gives ".", "/shot.png" gives "/" where substr would give an empty name, and
      // "out/shot.png" gives "out".
      std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
      // Creating a file needs both the right to write in the folder and the right to search it.
      if (access(folder.c_str(), W_OK | X_OK) != 0) {
        *error = "--screenshot: cannot write in " + folder + " (" + std::strerror(errno) + ")";
        return false;
      }
    }
  }
  if (!options.configFolder.empty()) {
    struct stat st {};
    // A settings folder that does not exist passes; only an existing path of another kind is
    // refused.
    if (stat(options.configFolder.c_str(), &st) == 0 && !S_ISDIR(st.st_mode)) {
      *error = "--config: " + options.configFolder + " is not a folder";
      return false;
    }
  }
  return true;
}

std::vector<std::string> LongOptionNames() {
  std::vector<std::string> names;
  for (const option* o = kOptions; o->name; ++o) names.push_back(o->name);
  return names;
}

const char* UsageText() {
  return "Usage: tamrivel [OPTION]...\n"
         "Shows the Hebrew book \"Melekhet ha-Keri'ah\" with its commentary: in a window\n"
         "on the desktop, or without one for screenshots and tests.\n"
         "\n"
         "  --headless          run without a window, also when a display is set\n"
         "  --size WxH          the window's client size, 16 to 8192 pixels each way\n"
         "                      (default: its size when last closed, else 480x640;\n"
         "                      240x294 without a window)\n"
         "  --do LIST           inputs after start-up, separated by commas, each to the\n"
         "                      window in front (a message box, a dialog, else the main\n"
         "                      window); then the reader ends as through Exit, saving\n"
         "                      its state (an open dialog is cancelled, a message box\n"
         "                      closed). The steps:\n"
         "                        key:N                   a virtual key, by its number\n"
         "                        cmd:N                   a menu or tool bar command\n"
         "                        tap:X:Y                 a tap at client pixels X, Y\n"
         "                        vscroll:BAR:CODE[:POS]  a scroll bar action; BAR is\n"
         "                                                upper or lower\n"
         "                        size:WxH                a new client size\n"
         "                        type:TEXT               characters typed into the\n"
         "                                                focused control\n"
         "                        pick:ID:INDEX           entry INDEX of list box ID\n"
         "                        click:ID                button ID of the dialog or\n"
         "                                                message box in front, else\n"
         "                                                command ID\n"
         "                        wait:MS                 a pause of MS milliseconds\n"
         "  --screenshot FILE   write the window's client area as PNG after the inputs\n"
         "                      (without a window the reader then ends as through Exit)\n"
         "  --config DIR        keep the settings file (registry.reg) in DIR\n"
         "  --startup-time      print the time from start to the first painted frame,\n"
         "                      then end\n"
         "  --version           print the version and end\n"
         "  -h, --help          print this help and end\n"
         "\n"
         "An option with a value takes it as --size=WxH or as --size WxH; a unique\n"
         "beginning of a long option stands for it.\n";
}
