#include "shell/panes.h"

#include "content/content_resource.h"
#include "platform/controls.h"
#include "platform/heap.h"
#include "platform/message_box.h"
#include "platform/windows.h"
#include "shell/bars.h"
#include "shell/lesson_loading.h"
#include "shell/pane_layout.h"
#include "shell/reading_settings.h"
#include "shell/screen_reader.h"
#include "shell/shell_ids.h"
#include "shell/view_menu.h"
#include "state/app_state.h"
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
  const PlatRect& band = PaneState.LowerBand;
  return PlatCreateWindow(0, PLAT_SCROLLBAR_CLASS, text,
                          PlatWsChild | PlatWsVisible | PlatSbsVertical | PlatSbsLeftAlign,
                          band.right, band.top, PlatUseDefault, PlatUseDefault, window, 0,
                          AppState.Instance, nullptr);
}

void PlaceScrollBar(PlatWindow scrollBar, const PlacedRect& at) {
  if (scrollBar) PlatMoveWindow(scrollBar, at.x, at.y, at.width, at.height, true);
}

}  // namespace

PlatSurface PaneSurface() { return KeptSurface; }

void ReleasePaneSurface(PlatWindow window) {
  if (KeptSurface) PlatReleaseSurface(window, KeptSurface);
  KeptSurface = nullptr;
}

int ReportMissingLesson(PlatWindow owner) {
  return PlatMessageBox(owner, u"Resource not found", u"Error", PlatMbIconExclamation);
}

int CreatePanes(PlatWindow window) {
  KeptSurface = PlatGetSurface(window);
  PlatRect rect{};
  PlatGetClientRect(window, &rect);
  if (AppState.UseMenuBar) {
    rect.bottom -= AppState.BarHeight;
  } else {
    rect.top += AppState.BarHeight;
  }
  const int32_t g = AppState.Gutter;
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

  AppState.UpperView = CreateTextView(KeptSurface, &rect, AppState.ReadingFont,
                                      ReadingFromSettings(), InitialLineCapacity);
  if (!AppState.UpperView) return 1;
  AppState.UpperView->Margin = ReadingMargin();
  LessonText* text = LoadLessonShowingErrors(AppState.Lesson);
  if (!text) {
    ReportMissingLesson(window);
    return 1;
  }
  LayoutLesson(AppState.UpperView, text, TakeText::Yes);
  AppState.UpperView->TopLine = AppState.LastPosition;
  LoadLowerPane(window);
  if (PaneState.LowerView) PaneState.LowerView->TopLine = PaneState.BottomSectionLastPosition;
  UpdateScrollBars();
  return 0;
}

void CreateLowerPane(PlatWindow window, PlatSurface dc, const PlatRect& rect) {
  PaneState.LowerBand.left = rect.left;
  PaneState.LowerBand.right = rect.right;
  MarkBottomSection();
  PaneState.LowerView = CreateTextView(dc, &PaneState.LowerBand, AppState.ReadingFont,
                                       ReadingFromSettings(), InitialLineCapacity);
  if (!PaneState.LowerView) return;
  PaneState.LowerView->Margin = ReadingMargin();
  PaneState.LowerScrollBar = MakeScrollBar(window, u"Top");
  PaneState.UpperScrollBar = MakeScrollBar(window, u"Bottom");
  PaneState.ActiveScrollBar = PaneState.UpperScrollBar;
}

void LayoutPanes(int32_t* width, int32_t* height) {
  TextView* upper = AppState.UpperView;
  TextView* lower = PaneState.LowerView;
  PaneLayoutInput in{.width = *width,
                     .height = *height,
                     .gutter = AppState.Gutter,
                     .upperTop = upper ? upper->Top : 0,
                     .bandLeft = PaneState.LowerBand.left,
                     .scrollBarWidth = PlatGetSystemMetrics(PlatSmCxVScroll),
                     .bottomSection = PaneState.BottomSection,
                     .lowerHeightNow = lower ? lower->Height : 0};
  PaneLayout plan = PlanPaneLayout(in);
  PaneState.LowerBand = plan.band;
  if (lower) {
    lower->Top = plan.lowerTop;
    SetViewSize(lower, plan.lowerWidth, plan.lowerHeight);
    plan.lowerScrollBar.height = lower->Height + in.gutter + 2;
  }
  PlaceScrollBar(PaneState.UpperScrollBar, plan.upperScrollBar);
  PlaceScrollBar(PaneState.LowerScrollBar, plan.lowerScrollBar);
  *width = plan.upperWidth;
  *height = plan.upperHeight;
}

void ResizePanes(PlatWindow, uint32_t size) {
  int32_t width, height;
  if (size == ReuseLastSize) {
    width = PaneState.LastClientSize.width;
    height = PaneState.LastClientSize.height;
  } else {
    width = int32_t(size & 0xFFFF);
    height = int32_t(size >> 16);
    PaneState.LastClientSize = {width, height};
  }
  RoomForPanes(AppState.Gutter, 0, &width, &height);
  if (!AppState.UpperView) return;
  height -= AppState.BarHeight;
  LayoutPanes(&width, &height);
  SetViewSize(AppState.UpperView, width, height);
  UpdateScrollBars();
}

void PaintPanes(PlatSurface dc, PlatWindow window, uint32_t bits) {
  PlatPaint paint{};
  bool cycle = dc == nullptr;
  if (cycle) dc = PlatBeginPaint(window, &paint);
  if (bits & RepaintUpper) PaintTextView(AppState.UpperView, (bits & EraseUpper) ? Erase::Yes : Erase::No);
  if ((bits & RepaintLower) && dc) DrawLowerBand(dc);
  if (cycle) PlatEndPaint(window, &paint);
}

void RepaintPanes(PlatWindow window, uint32_t bits) {
  if (!window) window = AppState.MainWindow;
  PlatSurface dc = PlatGetSurface(window);
  PaintPanes(dc, window, bits);
  if (dc) PlatReleaseSurface(window, dc);
  UpdateScrollBars();
}

void ErasePaneRoom(PlatWindow window) {
  if (!KeptSurface) return;
  PlatRect room{};
  PlatGetClientRect(window, &room);
  if (AppState.UseMenuBar) {
    room.bottom -= AppState.BarHeight;
  } else {
    room.top += AppState.BarHeight;
  }
  PlatFillRect(KeptSurface, &room, PlatStockBrush(PlatWhiteBrush));
}

void DrawLowerBand(PlatSurface dc) {
  const int32_t g = AppState.Gutter;
  const int32_t s = PlatGetSystemMetrics(PlatSmCxVScroll);
  const PlatRect& band = PaneState.LowerBand;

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

  TextView* lower = PaneState.LowerView;
  if (!lower) return;
  int oldMode = PlatSetBackMode(lower->Dc, PlatTransparent);
  PaintTextView(lower, Erase::No);
  PlatSetBackMode(lower->Dc, oldMode);
}

namespace {

void SetBarToActivePane(PlatWindow scrollBar) {
  if ((AppState.Flags & FlagScrollBars) == 0) return;
  if (!scrollBar || scrollBar == AppState.MainWindow) return;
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
  SetBarToActivePane(scrollBar);
  TellScreenReader();
}

void UpdateScrollBars() {
  TextView* active = PaneState.ActiveView;
  PaneState.ActiveView = AppState.UpperView;
  SetBarToActivePane(PaneState.UpperScrollBar);
  PaneState.ActiveView = PaneState.LowerView;
  SetBarToActivePane(PaneState.LowerScrollBar);
  PaneState.ActiveView = active;
  TellScreenReader();
}

int LoadLowerPane(PlatWindow window) {
  LessonText* text = LoadLessonShowingErrors(AppState.Lesson + 1);
  if (!text) return ReportMissingLesson(window);
  if (!PaneState.LowerView) {
    PlatFree(text);
    return 0;
  }
  LayoutLesson(PaneState.LowerView, text, TakeText::Yes);
  PaneState.LowerView->TopLine = 0;
  return 0;
}
