// Message boxes. Each one is recorded. A test's scripted answers come first;
// then a box that must be seen (a front end shows it, or a scripted run holds
// it) stays open in front, running the message loop nested, until a person or
// a scripted input answers it; otherwise it is answered OK at once.

#include <deque>

#include "platform/platform.h"
#include "platform/testing.h"
#include "platform/window_system/front_end.h"
#include "platform/window_system/headless.h"
#include "platform/window_system/window_system.h"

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
std::vector<MessageBoxRec*>& OpenBoxes() {
  static std::vector<MessageBoxRec*> boxes;
  return boxes;
}
bool g_holdBoxes = false;

bool MustBeSeen() {
  const PlatFrontEnd* frontEnd = PlatCurrentFrontEnd();
  if (frontEnd && frontEnd->messageBoxShown) return true;
  return g_holdBoxes && PlatTestScriptLeft() > 0;
}

int RunOpenBox(MessageBoxRec* box) {
  OpenBoxes().push_back(box);
  const PlatFrontEnd* frontEnd = PlatCurrentFrontEnd();
  if (frontEnd && frontEnd->messageBoxShown) frontEnd->messageBoxShown(box);
  PlatMsg msg;
  while (!box->answer) {
    int got = PlatGetMessage(&msg);
    if (got <= 0) {
      // Nothing more can answer it, or the run ends: as its close button would.
      if (got == 0) PlatPostQuitMessage(int(msg.wParam));
      box->answer = MessageBoxCloseAnswer(box->style);
      break;
    }
    PlatTranslateMessage(&msg);
    PlatDispatchMessage(&msg);
  }
  OpenBoxes().pop_back();
  if (frontEnd && frontEnd->messageBoxEnded) frontEnd->messageBoxEnded(box);
  return box->answer;
}

}  // namespace

std::vector<int> MessageBoxButtons(unsigned style) {
  switch (style & PlatMbButtonsMask) {
    case PlatMbOkCancel: return {PlatIdOk, PlatIdCancel};
    case PlatMbYesNoCancel: return {PlatIdYes, PlatIdNo, PlatIdCancel};
    case PlatMbYesNo: return {PlatIdYes, PlatIdNo};
    default: return {PlatIdOk};
  }
}

int MessageBoxCloseAnswer(unsigned style) {
  const unsigned buttons = style & PlatMbButtonsMask;
  if ((style & PlatMbDismissIsNo) && (buttons == PlatMbYesNoCancel || buttons == PlatMbYesNo)) return PlatIdNo;
  switch (buttons) {
    case PlatMbOkCancel:
    case PlatMbYesNoCancel: return PlatIdCancel;
    case PlatMbYesNo: return PlatIdNo;  // no Cancel to fall back on
    default: return PlatIdOk;
  }
}

MessageBoxRec* OpenMessageBox() { return OpenBoxes().empty() ? nullptr : OpenBoxes().back(); }

bool AnswerMessageBox(MessageBoxRec* box, int answer) {
  if (!box || box->answer) return false;
  bool offered = false;
  for (int button : MessageBoxButtons(box->style)) offered |= button == answer;
  if (!offered) return false;
  box->answer = answer;
  // Wakes the box's loop, which may be waiting for a message.
  PlatPostMessage(nullptr, PlatWmNull, 0, 0);
  return true;
}

void PlatHeadlessHoldMessageBoxes(bool hold) { g_holdBoxes = hold; }

int PlatMessageBox(PlatWindow owner, const char16_t* text, const char16_t* caption,
                   unsigned style) {
  RecordedMessageBox record;
  record.text = text ? text : u"";
  record.hasCaption = caption != nullptr;
  record.caption = caption ? caption : u"";
  record.buttons = style & PlatMbButtonsMask;
  record.icon = style & PlatMbIconMask;
  record.owner = owner;
  std::vector<RecordedMessageBox>& recorded = Recorded();
  // Dropping the older half at once keeps the cost of each box constant on average.
  if (recorded.size() >= kKeptBoxes) recorded.erase(recorded.begin(), recorded.begin() + kKeptBoxes / 2);
  recorded.push_back(record);
  if (!Answers().empty()) {
    int answer = Answers().front();
    Answers().pop_front();
    return answer;
  }
  if (!MustBeSeen()) return PlatIdOk;
  MessageBoxRec box{owner, record.text, caption ? record.caption : u"Error", style, 0};
  return RunOpenBox(&box);
}

const std::vector<RecordedMessageBox>& PlatTestMessageBoxes() { return Recorded(); }
void PlatTestScriptAnswer(int answer) { Answers().push_back(answer); }

void PlatTestResetMessageBoxes() {
  Recorded().clear();
  Answers().clear();
  OpenBoxes().clear();
  g_holdBoxes = false;
}

void PlatTestReset() {
  PlatTestResetHeap();
  PlatTestResetResources();
  PlatTestResetMessageBoxes();
  PlatTestResetStore();
  PlatTestResetQuit();
  PlatTestResetWindows();
}
