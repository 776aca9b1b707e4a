#include "platform/common/out_of_memory.h"

#include <signal.h>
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

// A library that does not check its allocations (fontconfig, starved of memory)
// ends in a fault: one line says so, then the fault ends the run as it would.
void OnFault(int signal) {
  Say("tamrivel: the run ended on a memory fault (memory may have run out); the settings file is as it was\n");
  raise(signal);  // SA_RESETHAND: the default action now
}

void EndOnFaults() {
#if defined(__SANITIZE_ADDRESS__)
  return;  // the sanitizer reports faults itself
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
  return;
#endif
#endif
  // Its own stack, so that a fault of a full stack is told too.
  static char stack[1 << 16];
  stack_t alternate = {};
  alternate.ss_sp = stack;
  alternate.ss_size = sizeof stack;
  sigaltstack(&alternate, nullptr);
  struct sigaction action = {};
  action.sa_handler = OnFault;
  action.sa_flags = SA_RESETHAND | SA_ONSTACK;
  sigemptyset(&action.sa_mask);
  sigaction(SIGSEGV, &action, nullptr);
  sigaction(SIGBUS, &action, nullptr);
}

}  // namespace

void EndRunOnUncaughtErrors() {
  std::set_terminate(EndRun);
  EndOnFaults();
}
