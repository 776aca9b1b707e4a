#include "platform/common/out_of_memory.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <new>
#include <system_error>

namespace {

void Say(const char* text) {
  ssize_t ignored = write(2, text, std::strlen(text));
  (void)ignored;
}

bool OutOfMemory(const std::system_error& error) {
  return error.code() == std::errc::not_enough_memory || error.code() == std::errc::resource_unavailable_try_again;
}

[[noreturn]] void EndRun() {
  // Nothing here allocates: the memory may be gone.
  const char* what = "tamrivel: an unexpected error ended the run\n";
  if (std::exception_ptr error = std::current_exception()) {
    try {
      std::rethrow_exception(error);
    } catch (const std::bad_alloc&) {
      what = "tamrivel: There is not enough memory, aborting\n";
    } catch (const std::system_error& e) {
      if (OutOfMemory(e)) what = "tamrivel: There is not enough memory, aborting\n";
    } catch (...) {
    }
  }
  Say(what);
  _exit(1);
}

}  // namespace

void EndRunOnUncaughtErrors() { std::set_terminate(EndRun); }
