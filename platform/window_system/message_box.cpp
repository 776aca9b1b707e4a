// Message boxes without a screen: each one is recorded and answered from the
// script a test gave, or with OK when nothing is scripted.

#include <deque>

#include "platform/platform.h"
#include "platform/testing.h"
#include "platform/window_system/front_end.h"
#include "platform/window_system/headless.h"

namespace {

// The log keeps the newest boxes only: a long headless run, or a fuzzer that
// shows a box at every input, must not grow it without end. A test shows a
// handful, so it always sees all of its own.
constexpr size_t kKeptBoxes = 1000;

std::vector<RecordedMessageBox>& Recorded() {
  static std::vector<RecordedMessageBox> boxes;
  return boxes;
}
std::deque<int>& Answers() {
  static std::deque<int> answers;
  return answers;
}
}  // namespace

int PlatMessageBox(PlatWindow owner, const char16_t* text, const char16_t* caption,
                   unsigned style) {
  const PlatFrontEnd* frontEnd = PlatCurrentFrontEnd();
  if (frontEnd && frontEnd->messageBox) return frontEnd->messageBox(owner, text, caption, style);
  RecordedMessageBox box;
  box.text = text ? text : u"";
  box.hasCaption = caption != nullptr;
  box.caption = caption ? caption : u"";
  box.buttons = style & PlatMbButtonsMask;
  box.icon = style & PlatMbIconMask;
  box.owner = owner;
  std::vector<RecordedMessageBox>& recorded = Recorded();
  // Dropping the older half at once keeps the cost of each box constant on average.
  if (recorded.size() >= kKeptBoxes) recorded.erase(recorded.begin(), recorded.begin() + kKeptBoxes / 2);
  recorded.push_back(box);
  if (Answers().empty()) return PlatIdOk;
  int answer = Answers().front();
  Answers().pop_front();
  return answer;
}

const std::vector<RecordedMessageBox>& PlatTestMessageBoxes() { return Recorded(); }
void PlatTestScriptAnswer(int answer) { Answers().push_back(answer); }

void PlatTestResetMessageBoxes() {
  Recorded().clear();
  Answers().clear();
}

void PlatTestReset() {
  PlatTestResetHeap();
  PlatTestResetResources();
  PlatTestResetMessageBoxes();
  PlatTestResetStore();
  PlatTestResetQuit();
  PlatTestResetWindows();
}
