#include "shell/panes.h"

#include "content/content_resource.h"
#include "platform/controls.h"
#include "platform/heap.h"
#include "platform/message_box.h"
#include "platform/windows.h"
#include "shell/active_pane.h"
#include "shell/bars.h"
#include "shell/follow_text.h"
#include "shell/lesson_loading.h"
#include "shell/pane_layout.h"
#include "shell/reader_state.h"
#include "shell/reading_settings.h"
#include "shell/screen_reader.h"
#include "shell/shell_ids.h"
#include "shell/view_menu.h"
#include "view/line_layout.h"
#include "view/paint.h"
#include "view/scroll.h"
#include "view/text_view.h"

namespace {

constexpr int32_t InitialLineCapacity = 100;
constexpr PlatColour BandColour = PlatRgb(238, 255, 255);
constexpr PlatColour BandLineColour = PlatRgb(255, 0, 0);

// Both panes draw on this surface of the main window.
PlatSurface KeptSurface = nullptr;

PlatWindow MakeScrollBar(PlatWindow window, const char16_t* text) {
  const PlatRect& band = Reader.panes.lowerBand;
  return PlatCreateWindow(0, PLAT_SCROLLBAR_CLASS, text,
                          PlatWsChild | PlatWsVisible | PlatSbsVertical | PlatSbsLeftAlign,
                          band.right, band.top, PlatUseDefault, PlatUseDefault, window, 0,
                          Reader.windows.instance, nullptr);
}

void PlaceScrollBar(PlatWindow scrollBar, const PlacedRect& at) {
  if (scrollBar) PlatMoveWindow(scrollBar, at.x, at.y, at.width, at.height, true);
}

}  // namespace

PlatSurface PaneSurface() { return KeptSurface; }

void ReleasePaneSurface(PlatWindow window) {
  if (KeptSurface) PlatReleaseSurface(window, KeptSurface);
  // Clearing the handle makes a second release harmless and turns ErasePaneRoom into a no-op.
  KeptSurface = nullptr;
}

int ReportMissingLesson(PlatWindow owner) {
  return PlatMessageBox(owner, u"Resource not found", u"Error", PlatMbIconExclamation);
}

int CreatePanes(PlatWindow window) {
  KeptSurface = PlatGetSurface(window);
  PlatRect rect{};
  PlatGetClientRect(window, &rect);
  if (Reader.windows.useMenuBar) {
    rect.bottom -= Reader.windows.barHeight;
  } else {
    rect.top += Reader.windows.barHeight;
  }
  const int32_t g = Reader.shared.surroundingGutter;
  // Only the left and top edges last: the first size change sets the sizes.
  if (rect.bottom - rect.top > 2 * g) {
    rect.top += g;
    rect.bottom -= 2 * g;
  }
  if (rect.right - rect.left > 2 * g) {
    rect.left += g;
    rect.right -= 2 * g;
  }
  CreateLowerPane(window, KeptSurface, rect);

  Reader.panes.upper = CreateTextView(KeptSurface, &rect, Reader.stored.readingFont,
                                      ReadingFromSettings(), InitialLineCapacity);
  if (!Reader.panes.upper) return 1;
  Reader.panes.upper->Margin = ReadingMargin();
  LessonText* text = LoadLessonShowingErrors(Reader.stored.lesson);
  if (!text) {
    ReportMissingLesson(window);
    return 1;
  }
  LayoutLesson(Reader.panes.upper, text, TakeText::Yes);
  Reader.panes.upper->TopLine = Reader.stored.lastPosition;
  LoadLowerPane(window);
  if (Reader.panes.lower) Reader.panes.lower->TopLine = Reader.stored.bottomSectionLastPosition;
  // Both panes open where they were left, the lower one too.
  TakePanePlaces();
  (void)FrameActivePane();
  UpdateScrollBars();
  return 0;
}

void CreateLowerPane(PlatWindow window, PlatSurface dc, const PlatRect& rect) {
  Reader.panes.lowerBand.left = rect.left;
  Reader.panes.lowerBand.right = rect.right;
  MarkBottomSection();
  Reader.panes.lower = CreateTextView(dc, &Reader.panes.lowerBand, Reader.stored.readingFont,
                                       ReadingFromSettings(), InitialLineCapacity);
  if (!Reader.panes.lower) return;
  Reader.panes.lower->Margin = ReadingMargin();
  Reader.panes.lowerScrollBar = MakeScrollBar(window, u"Top");
  Reader.panes.upperScrollBar = MakeScrollBar(window, u"Bottom");
  Reader.panes.activeScrollBar = Reader.panes.upperScrollBar;
}

void LayoutPanes(int32_t* width, int32_t* height) {
  TextView* upper = Reader.panes.upper;
  TextView* lower = Reader.panes.lower;
  PaneLayoutInput in{.width = *width,
                     .height = *height,
                     .gutter = Reader.shared.surroundingGutter,
                     .upperTop = upper ? upper->Top : 0,
                     .bandLeft = Reader.panes.lowerBand.left,
                     .scrollBarWidth = PlatGetSystemMetrics(PlatSmCxVScroll),
                     .bottomSection = Reader.stored.bottomSection,
                     .lowerHeightNow = lower ? lower->Height : 0};
  PaneLayout plan = PlanPaneLayout(in);
  Reader.panes.lowerBand = plan.band;
  if (lower) {
    lower->Top = plan.lowerTop;
    SetViewSize(lower, plan.lowerWidth, plan.lowerHeight);
    plan.lowerScrollBar.height = lower->Height + in.gutter + 2;
  }
  PlaceScrollBar(Reader.panes.upperScrollBar, plan.upperScrollBar);
  PlaceScrollBar(Reader.panes.lowerScrollBar, plan.lowerScrollBar);
  *width = plan.upperWidth;
  *height = plan.upperHeight;
}

void ResizePanes(PlatWindow window, PaneSize size) {
  Reader.panes.lastClientSize = size;
  ResizePanesAgain(window);
}

void ResizePanesAgain(PlatWindow) {
  int32_t width = Reader.panes.lastClientSize.width;
  int32_t height = Reader.panes.lastClientSize.height;
  RoomForPanes(Reader.shared.surroundingGutter, 0, &width, &height);
  if (!Reader.panes.upper) return;
  height -= Reader.windows.barHeight;
  // A new size moves the lines, not the reader; the window's paint follows.
  const LowerPaneState before = LowerPaneStateNow();
  LayoutPanes(&width, &height);
  SetViewSize(Reader.panes.upper, width, height);
  (void)FollowAfterRelayout(before);
  UpdateScrollBars();
}

void PaintPanes(PlatSurface dc, PlatWindow window, uint32_t bits) {
  PlatPaint paint{};
  bool cycle = dc == nullptr;
  if (cycle) dc = PlatBeginPaint(window, &paint);
  if (bits & RepaintUpper) PaintTextView(Reader.panes.upper, (bits & EraseUpper) ? Erase::Yes : Erase::No);
  if ((bits & RepaintLower) && dc) DrawLowerBand(dc);
  if (cycle) PlatEndPaint(window, &paint);
}

void RepaintPanes(PlatWindow window, uint32_t bits) {
  if (!window) window = Reader.windows.main;
  bits |= FollowPanes();
  PlatSurface dc = PlatGetSurface(window);
  PaintPanes(dc, window, bits);
  if (dc) PlatReleaseSurface(window, dc);
  UpdateScrollBars();
}

void ErasePaneRoom(PlatWindow window) {
  if (!KeptSurface) return;
  PlatRect room{};
  PlatGetClientRect(window, &room);
  if (Reader.windows.useMenuBar) {
    room.bottom -= Reader.windows.barHeight;
  } else {
    room.top += Reader.windows.barHeight;
  }
  PlatFillRect(KeptSurface, &room, PlatStockBrush(PlatWhiteBrush));
}

void DrawLowerBand(PlatSurface dc) {
  const int32_t g = Reader.shared.surroundingGutter;
  const int32_t s = PlatGetSystemMetrics(PlatSmCxVScroll);
  const PlatRect& band = Reader.panes.lowerBand;

  PlatPen lightPen = PlatCreatePen(BandColour);
  PlatBrush lightBrush = PlatCreateSolidBrush(BandColour);
  PlatPen oldPen = PlatSelectPen(dc, lightPen);
  PlatBrush oldBrush = PlatSelectBrush(dc, lightBrush);
  PlatRectangle(dc, band.left - g, band.top - 2, band.right + g, band.bottom + 2 * g);

  PlatSelectPen(dc, oldPen);
  PlatDeletePen(lightPen);
  PlatPen redPen = PlatCreatePen(BandLineColour);
  PlatSelectPen(dc, redPen);
  PlatRectangle(dc, band.left - g, band.top - 3, band.right + s + g, band.top - 2);

  PlatSelectPen(dc, oldPen);
  PlatSelectBrush(dc, oldBrush);
  PlatDeletePen(redPen);
  PlatDeleteBrush(lightBrush);

  TextView* lower = Reader.panes.lower;
  if (!lower) return;
  int oldMode = PlatSetBackMode(lower->Dc, PlatTransparent);
  PaintTextView(lower, Erase::No);
  PlatSetBackMode(lower->Dc, oldMode);
}

namespace {

void SetBarToActivePane(PlatWindow scrollBar) {
  if ((Reader.stored.flags & FlagScrollBars) == 0) return;
  if (!scrollBar || scrollBar == Reader.windows.main) return;
  TextView* pane = ActivePane();
  if (!pane) return;
  PlatScrollInfo info{};
  info.mask = PlatSifRange | PlatSifPosition;
  info.min = 0;
  info.max = pane->MaxTopLine;
  info.position = pane->TopLine;
  PlatSetScrollInfo(scrollBar, PlatSbControl, &info, true);
}

}  // namespace

// A pane has moved or been laid out: the screen reader learns what is shown.
void UpdateScrollBar(PlatWindow scrollBar) {
  // A pane painted without RepaintPanes (a tap's page) may have moved.
  if (const uint32_t bits = FollowPanes()) RepaintPanes(Reader.windows.main, bits);
  SetBarToActivePane(scrollBar);
  TellScreenReader();
}

void UpdateScrollBars() {
  TextView* active = Reader.panes.active;
  Reader.panes.active = Reader.panes.upper;
  SetBarToActivePane(Reader.panes.upperScrollBar);
  Reader.panes.active = Reader.panes.lower;
  SetBarToActivePane(Reader.panes.lowerScrollBar);
  Reader.panes.active = active;
  TellScreenReader();
}

int LoadLowerPane(PlatWindow window) {
  LessonText* text = LoadLessonShowingErrors(Reader.stored.lesson + 1);
  if (!text) return ReportMissingLesson(window);
  if (!Reader.panes.lower) {
    PlatFree(text);
    return 0;
  }
  LayoutLesson(Reader.panes.lower, text, TakeText::Yes);
  Reader.panes.lower->TopLine = 0;
  return 0;
}
