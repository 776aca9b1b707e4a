// Parsing of the reader's command line: strict, so that a mistyped option or
// input is reported instead of being ignored.

#include "app/command_line.h"


namespace {

std::u16string Widen(const std::string& text) {
  // Arguments for the reader are ASCII options; anything else is passed unit by unit.
  return std::u16string(text.begin(), text.end());
}

}  // namespace

bool ParseCommandLine(int argc, const char* const* argv, CommandLine* out, std::string* error) {
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    auto value = [&](std::string* into) {
      if (i + 1 >= argc) {
        *error = arg + " needs a value";
        return false;
      }
      *into = argv[++i];
      return true;
    };
    std::string v;
    if (arg == "--help" || arg == "-h") {
      out->help = true;
    } else if (arg == "--version") {
      out->version = true;
    } else if (arg == "--headless") {
      out->headless = true;
    } else if (arg == "--startup-time") {
      out->startupTime = true;
    } else if (arg == "--screenshot") {
      if (!value(&out->screenshot)) return false;
    } else if (arg == "--config") {
      if (!value(&out->configFolder)) return false;
    } else if (arg == "--size") {
      if (!value(&v)) return false;
      if (!ParseSize(v, &out->width, &out->height)) {
        *error = "--size: expected WIDTHxHEIGHT (16 to 8192 each), not \"" + v + "\"";
        return false;
      }
    } else if (arg == "--do") {
      if (!value(&v) || !ParseActions(v, &out->actions, error)) return false;
    } else if (arg == "/today") {
      out->readerArguments = Widen(arg);
    } else {
      *error = "unknown option \"" + arg + "\" (see --help)";
      return false;
    }
  }
  return true;
}

const char* UsageText() {
  return "Usage: tamrivel [options] [/today]\n"
         "Reads the book \"Tamrivel (Oskendal)\".\n"
         "\n"
         "  --headless          run without a window (also when no display is set)\n"
         "  --size WxH          client size of the window (default 240x294)\n"
         "  --do LIST           inputs after start-up, comma separated:\n"
         "                        key:N  cmd:N  tap:X:Y  vscroll:upper|lower:CODE[:POS]  size:WxH\n"
         "                        type:TEXT  pick:ID:INDEX  click:ID  wait:MS\n"
         "                      each to the window in front (a message box, a dialog)\n"
         "                      then the reader ends through Exit, saving its state\n"
         "                      (an open dialog is cancelled, a message box closed)\n"
         "  --screenshot FILE   write the window's client area as PNG after the inputs\n"
         "                      (headless: the reader then ends through Exit)\n"
         "  --config DIR        keep the settings file (registry.reg) in DIR\n"
         "  --startup-time      print the time from start to the first painted frame, then exit\n"
         "  --version           print the version\n"
         "  --help              print this help\n";
}
