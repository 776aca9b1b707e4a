#include "view/heading_box.h"

#include "platform/drawing.h"
#include "view/paint.h"

void FindHeadingRecords(const LessonText* text, HeadingRecord* title, HeadingRecord* subtitle) {
  *title = {0, 0, nullptr};
  *subtitle = {0, 0, nullptr};
  uint32_t at = 0;
  LessonRecord record;
  if (!NextLessonRecord(text, &at, &record)) return;
  if (record.style == TitleStyle) {
    *title = {int32_t(record.textLength), 0, record.text};
    if (!NextLessonRecord(text, &at, &record)) return;
  }
  // When the first record was no title, it is still the one held here, so a subtitle can stand
  // first.
  if (record.style == SubtitleStyle) *subtitle = {int32_t(record.textLength), 0, record.text};
}

namespace {

void FitHeading(TextView* view, HeadingRecord* heading) {
  if (heading->length == 0) return;
  int32_t width = view->Width;
  MeasureFit(view->Dc, view->Letters, heading->text, &width, &heading->length);
  heading->width = width;
}

void DrawHeadingLine(TextView* view, const HeadingRecord& heading, const PlatRect& inside,
                     int32_t* top, int32_t height) {
  if (heading.length == 0) return;
  const int32_t insideWidth = inside.right - inside.left;
  const int32_t x = inside.left + (insideWidth - heading.width) / 2;
  DrawColouredRun(view->Dc, view->Letters, heading.text, heading.length, x, *top, heading.width,
                  height, ColourRed, ColourYellow);
  *top += height;
}

}  // namespace

void ShowHeadingBox(TextView* view) {
  if (!view || !view->Text) return;
  HeadingRecord title, subtitle;
  FindHeadingRecords(view->Text, &title, &subtitle);
  if (title.length == 0 && subtitle.length == 0) return;

  PlatFont kept = SelectStyleFont(view, 0x300 | KeySmaller);
  const int lines = (title.length != 0 && subtitle.length != 0) ? 2 : 1;
  PlatTextMetrics metrics = {};
  if (!PlatGetTextMetrics(view->Dc, &metrics)) metrics = {};
  const int32_t h = metrics.height;
  const int keptMode = PlatSetBackMode(view->Dc, PlatOpaque);

  FitHeading(view, &title);
  FitHeading(view, &subtitle);
  const int32_t W = view->Width;
  int32_t b = (title.width > subtitle.width ? title.width : subtitle.width) + 2 * (h + 4);
  if (b >= W) b = W;
  PlatRect box;
  box.left = view->Left + (W - b) / 2;
  box.right = box.left + b;
  box.bottom = view->Top + view->Height - 2;
  // The height is h * lines + 10, the 10 being the 2 + 1 + 2 bands above and below: with h = 16
  // and two lines, 42 - 10 = 32.
  box.top = view->Top + view->Height - h * lines - 12;

  DrawFrame(view->Dc, &box, ColourRed, 2);
  DrawFrame(view->Dc, &box, ColourWhite, 1);
  DrawFrame(view->Dc, &box, ColourBlue, 2);
  if (PlatBrush yellow = PlatCreateSolidBrush(ColourYellow)) {
    PlatFillRect(view->Dc, &box, yellow);
    PlatDeleteBrush(yellow);
  }
  // Moves down only past a heading that is drawn, so a lone subtitle takes the first row.
  int32_t top = box.top;
  DrawHeadingLine(view, title, box, &top, h);
  DrawHeadingLine(view, subtitle, box, &top, h);

  PlatSelectFont(view->Dc, kept);
  PlatSetBackMode(view->Dc, keptMode);
}
