// The client area as a person would see it without a screen: the window's
// surface with its visible controls drawn over it in plain shapes, all of it
// in the window's palette, for screenshots and pixel tests.

#include <algorithm>

#include "platform/raster/surface.h"
#include "platform/window_system/headless.h"
#include "platform/window_system/window_system.h"

namespace {

constexpr PlatColour kFace = PlatRgb(212, 208, 200);
constexpr PlatColour kShadow = PlatRgb(128, 128, 128);
constexpr PlatColour kTrough = PlatRgb(236, 236, 236);
constexpr PlatColour kSelection = PlatRgb(0, 0, 128);
// At night the whole picture is drawn in the night palette, which turns dark
// into light: a chosen row and a caption are drawn light, with dark text, and
// come out dark with light text.
constexpr PlatColour kNightSelection = PlatRgb(173, 214, 255);
constexpr int32_t kArrow = 13;

}  // namespace

// Declared in window_system.h, for the rows of control_kinds.cpp.
struct ControlPainter {
  PlatSurface target;
  PlatFont font;
  int palette;  // the colours the target draws in
  PlatColour Selection() const { return palette == PlatPaletteNight ? kNightSelection : kSelection; }
  PlatColour OnSelection() const { return palette == PlatPaletteNight ? PlatRgb(0, 0, 0) : PlatRgb(255, 255, 255); }
};

namespace {

void Fill(PlatSurface s, int32_t l, int32_t t, int32_t r, int32_t b, PlatColour colour) {
  PlatBrush brush = PlatCreateSolidBrush(colour);
  PlatRect rect{l, t, r, b};
  PlatFillRect(s, &rect, brush);
  PlatDeleteBrush(brush);
}

// The edges lie inside the bounds: with l = 10 and r = 20 the right edge is column 19, so a Frame
// covers the rim of a Fill with the same numbers.
void Frame(PlatSurface s, int32_t l, int32_t t, int32_t r, int32_t b, PlatColour colour) {
  Fill(s, l, t, r, t + 1, colour);
  Fill(s, l, b - 1, r, b, colour);
  Fill(s, l, t, l + 1, b, colour);
  Fill(s, r - 1, t, r, b, colour);
}

// The label of a menu or button without its '&' marks and key text (after
// 0x08 a key the menu binds, after a tab one it only shows).
std::u16string Label(const std::u16string& text) {
  std::u16string out;
  for (char16_t c : text) {
    if (c == 0x08 || c == u'\t') break;
    if (c != u'&') out += c;
  }
  return out;
}

void Text(const ControlPainter& p, const std::u16string& text, const PlatRect& box,
          PlatColour colour, bool centred) {
  if (text.empty() || !p.font) return;
  PlatFont old = PlatSelectFont(p.target, p.font);
  PlatColour oldColour = PlatSetTextColour(p.target, colour);
  int oldMode = PlatSetBackMode(p.target, PlatTransparent);
  if (centred) {
    PlatDrawTextCentred(p.target, text.data(), int32_t(text.size()), &box);
  } else {
    PlatDrawTextAt(p.target, box.left + 2, box.top + 1, &box, text.data(), int32_t(text.size()));
  }
  PlatSetBackMode(p.target, oldMode);
  PlatSetTextColour(p.target, oldColour);
  PlatSelectFont(p.target, old);
}

}  // namespace

void DrawScrollBar(const ControlPainter& p, const PlatWindowRec* w, const PlatRect& r) {
  PlatSurface s = p.target;
  Fill(s, r.left, r.top, r.right, r.bottom, kTrough);
  int32_t height = r.bottom - r.top;
  if (height < 2 * kArrow) return;
  Fill(s, r.left, r.top, r.right, r.top + kArrow, kFace);
  Fill(s, r.left, r.bottom - kArrow, r.right, r.bottom, kFace);
  const ScrollState& st = w->scroll;
  int32_t track = height - 3 * kArrow;
  int32_t span = std::max(1, st.max - st.min);
  int32_t top = r.top + kArrow + (track > 0 ? int32_t(int64_t(st.position - st.min) * track / span) : 0);
  Fill(s, r.left + 1, top, r.right - 1, top + kArrow, kShadow);
}

void DrawBar(const ControlPainter& p, const PlatWindowRec* w, const PlatRect& r) {
  PlatSurface s = p.target;
  Fill(s, r.left, r.top, r.right, r.bottom, kFace);
  Fill(s, r.left, w->commandBar ? r.bottom - 1 : r.top, r.right, w->commandBar ? r.bottom : r.top + 1,
       kShadow);
  int32_t x = r.left + 2;
  // Menu labels: the bar's buttons, or the popups of the command bar's menu.
  std::vector<std::u16string> labels = w->barLabels;
  if (labels.empty() && w->menu) {
    for (const MenuItemRec& item : w->menu->items) labels.push_back(Label(item.text));
  }
  for (const std::u16string& label : labels) {
    int32_t width = 8 + int32_t(label.size()) * 7;
    Text(p, Label(label), {x, r.top, x + width, r.bottom}, PlatRgb(0, 0, 0), true);
    x += width;
  }
  PlatBitmap images = w->bitmapId ? PlatLoadBitmap(w->module, w->bitmapId) : nullptr;
  int32_t y = r.top + std::max(0, (r.bottom - r.top - w->imageHeight) / 2);
  for (const ToolButtonRec& b : w->buttons) {
    x += 4;
    if (images) {
      PlatDrawBitmap(s, x, y, w->imageWidth, w->imageHeight, images, b.button.image * w->imageWidth, 0);
    }
    x += w->imageWidth + 3;
  }
  if (images) PlatDeleteBitmap(images);
}

void DrawListBox(const ControlPainter& p, const PlatWindowRec* w, const PlatRect& r) {
  PlatSurface s = p.target;
  Fill(s, r.left, r.top, r.right, r.bottom, PlatRgb(255, 255, 255));
  Frame(s, r.left, r.top, r.right, r.bottom, kShadow);
  int32_t y = r.top + 1;
  for (size_t i = size_t(std::max(0, w->topIndex)); i < w->items.size() && y < r.bottom; ++i) {
    bool selected = int(i) == w->selection;
    PlatRect row{r.left + 1, y, r.right - 1, std::min(r.bottom - 1, y + ListRowHeight())};
    if (selected) Fill(s, row.left, row.top, row.right, row.bottom, p.Selection());
    Text(p, w->items[i].text, row, selected ? p.OnSelection() : PlatRgb(0, 0, 0), false);
    y += ListRowHeight();
  }
}

void DrawEdit(const ControlPainter& p, const PlatWindowRec* w, const PlatRect& r) {
  PlatSurface s = p.target;
  Fill(s, r.left, r.top, r.right, r.bottom, PlatRgb(255, 255, 255));
  Frame(s, r.left, r.top, r.right, r.bottom, kShadow);
  DrawEditText(s, w, {r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}, p.font);
}

void DrawButton(const ControlPainter& p, const PlatWindowRec* w, const PlatRect& r) {
  PlatSurface s = p.target;
  uint32_t type = w->style & PlatBsTypeMask;
  if (type == PlatBsOwnerDraw) {
    if (w->surface) PlatCopySurface(s, r.left, r.top, r.right - r.left, r.bottom - r.top, w->surface, 0, 0);
  } else if (type == PlatBsRadioButton || type == PlatBsAutoRadioButton ||
             type == PlatBsCheckBox || type == PlatBsAutoCheckBox) {
    int32_t box = std::min<int32_t>(9, r.bottom - r.top);
    Frame(s, r.left, r.top, r.left + box, r.top + box, PlatRgb(0, 0, 0));
    if (w->check == PlatBstChecked) Fill(s, r.left + 2, r.top + 2, r.left + box - 2, r.top + box - 2, PlatRgb(0, 0, 0));
    Text(p, Label(w->title), {r.left + box + 2, r.top - 1, r.right, r.bottom}, PlatRgb(0, 0, 0), false);
  } else {
    Fill(s, r.left, r.top, r.right, r.bottom, kFace);
    Frame(s, r.left, r.top, r.right, r.bottom, kShadow);
    Text(p, Label(w->title), r, PlatRgb(0, 0, 0), true);
  }
}

void DrawStatic(const ControlPainter& p, const PlatWindowRec* w, const PlatRect& r) {
  PlatSurface s = p.target;
  if (w->image) {
    int32_t iw, ih;
    PlatBitmapSize(w->image, &iw, &ih);
    PlatDrawBitmap(s, r.left, r.top, iw, ih, w->image, 0, 0);
  } else {
    bool centred = (w->style & 0x3) == PlatSsCenter;
    Text(p, Label(w->title), r, PlatRgb(0, 0, 0), centred);
  }
}

namespace {

void DrawControl(const ControlPainter& p, const PlatWindowRec* w, const PlatRect& r) {
  const ControlKindBehaviour* behaviour = BehaviourOf(w->kind);
  if (behaviour && behaviour->draw) behaviour->draw(p, w, r);
}

void DrawChildren(const ControlPainter& p, const PlatWindowRec* w, int32_t dx, int32_t dy) {
  for (PlatWindow child : w->children) {
    if (!child->visible) continue;
    PlatRect r{child->rect.left + dx, child->rect.top + dy, child->rect.right + dx,
               child->rect.bottom + dy};
    DrawControl(p, child, r);
    DrawChildren(p, child, r.left, r.top);
  }
}

// A dialog's client area with its controls, at (x, y) of the target.
void DrawDialog(const ControlPainter& p, const PlatWindowRec* d, int32_t x, int32_t y) {
  int32_t w = d->rect.right - d->rect.left, h = d->rect.bottom - d->rect.top;
  Fill(p.target, x, y, x + w, y + h, PlatRgb(255, 255, 255));
  if (d->surface) PlatCopySurface(p.target, x, y, w, h, d->surface, 0, 0);
  DrawChildren(p, d, x, y);
  Frame(p.target, x - 1, y - 1, x + w + 1, y + h + 1, PlatRgb(0, 0, 0));
}

constexpr int32_t kBoxButtonWidth = 44, kBoxButtonHeight = 18, kBoxCaption = 16, kBoxLine = 14;

std::vector<std::u16string> Lines(const std::u16string& text) {
  // Starts with one line, so empty text still gives one and lines.back() is always valid. A
  // newline at the end adds an empty line.
  std::vector<std::u16string> lines(1);
  for (char16_t c : text) {
    if (c == u'\n') lines.emplace_back();
    else lines.back() += c;
  }
  return lines;
}

const char16_t* ButtonLabel(int id) {
  switch (id) {
    case PlatIdCancel: return u"Cancel";
    case PlatIdYes: return u"Yes";
    case PlatIdNo: return u"No";
    default: return u"OK";
  }
}

int32_t TextWidth(const ControlPainter& p, const std::u16string& text) {
  if (!p.font || text.empty()) return 0;
  PlatFont old = PlatSelectFont(p.target, p.font);
  int32_t width = 0;
  PlatTextExtent(p.target, text.data(), int32_t(text.size()), 0, nullptr, &width);
  PlatSelectFont(p.target, old);
  return width;
}

// A message box as the device shows one: centred on the screen, its caption,
// its text lines and its buttons in a row.
void DrawMessageBox(const ControlPainter& p, const MessageBoxRec& box, int32_t originX,
                    int32_t originY) {
  std::vector<std::u16string> lines = Lines(box.text);
  std::vector<int> buttons = MessageBoxButtons(box.style);
  int32_t width = int32_t(buttons.size()) * (kBoxButtonWidth + 6) + 6;
  for (const auto& line : lines) width = std::max(width, TextWidth(p, line) + 16);
  width = std::min(width, ScreenWidth() - 8);
  int32_t height = kBoxCaption + 8 + int32_t(lines.size()) * kBoxLine + 8 + kBoxButtonHeight + 8;
  int32_t left = (ScreenWidth() - width) / 2 - originX;
  int32_t top = (ScreenHeight() - height) / 2 - originY;
  Fill(p.target, left, top, left + width, top + height, kFace);
  Frame(p.target, left, top, left + width, top + height, PlatRgb(0, 0, 0));
  Fill(p.target, left + 1, top + 1, left + width - 1, top + kBoxCaption, p.Selection());
  Text(p, box.caption, {left + 2, top + 1, left + width - 2, top + kBoxCaption}, p.OnSelection(), false);
  int32_t y = top + kBoxCaption + 8;
  for (const auto& line : lines) {
    Text(p, line, {left + 6, y, left + width - 6, y + kBoxLine}, PlatRgb(0, 0, 0), false);
    y += kBoxLine;
  }
  y += 8;
  int32_t x = left + (width - int32_t(buttons.size()) * (kBoxButtonWidth + 6) + 6) / 2;
  for (int id : buttons) {
    Frame(p.target, x, y, x + kBoxButtonWidth, y + kBoxButtonHeight, kShadow);
    Text(p, ButtonLabel(id), {x, y, x + kBoxButtonWidth, y + kBoxButtonHeight}, PlatRgb(0, 0, 0), true);
    x += kBoxButtonWidth + 6;
  }
}

// What stands over a top-level window on the screen: the dialogs it owns that
// run, and an open message box.
void DrawWindowsInFront(const ControlPainter& p, const PlatWindowRec* w) {
  for (PlatWindow dialog : RunningDialogs()) {
    PlatWindowRec* d = LiveWindow(dialog);
    if (!d || !d->visible || TopLevelOf(d->parent) != w) continue;
    DrawDialog(p, d, d->rect.left - w->rect.left, d->rect.top - w->rect.top);
  }
  if (MessageBoxRec* box = OpenMessageBox()) DrawMessageBox(p, *box, w->rect.left, w->rect.top);
}

// The selection of a one-line box as a light band behind its text, or the caret
// as a line, for a line whose first unit stands at x.
void DrawSelection(PlatSurface target, const PlatWindowRec* w, int32_t x, int32_t y,
                   int32_t height) {
  const uint32_t n = uint32_t(w->title.size());
  // The ends may come in either order and may lie past the text, so they are sorted and clamped:
  // start 7 and end 2 in a title of 5 units give 2 to 5.
  const uint32_t a = std::min({w->selStart, w->selEnd, n});
  const uint32_t b = std::min(std::max(w->selStart, w->selEnd), n);
  int32_t xa = 0, xb = 0;
  PlatTextExtent(target, w->title.data(), int32_t(a), 0, nullptr, &xa);
  PlatTextExtent(target, w->title.data(), int32_t(b), 0, nullptr, &xb);
  // Equal ends mean no selection, and a caret one pixel wide is drawn instead.
  if (b > a) {
    Fill(target, x + xa, y, x + xb, y + height, PlatRgb(173, 214, 255));
  } else {
    Fill(target, x + xa, y, x + xa + 1, y + height, PlatRgb(0, 0, 0));
  }
}

}  // namespace

void DrawEditText(PlatSurface target, const PlatWindowRec* w, const PlatRect& box, PlatFont fallback) {
  PlatFont font = w->font ? w->font : fallback;
  const bool storedOrder = w->style & PlatEsStoredOrder;
  // Empty text normally leaves nothing to draw, but a box with PlatEsStoredOrder must still show
  // its caret. The control's own font comes before the fallback; without either, nothing is drawn.
  if ((w->title.empty() && !storedOrder) || !font) return;
  PlatFont old = PlatSelectFont(target, font);
  PlatTextMetrics metrics{};
  PlatGetTextMetrics(target, &metrics);
  int32_t lineHeight = std::max<int32_t>(1, metrics.height);
  int32_t width = box.right - box.left - 2;
  const char16_t* units = w->title.data();
  int32_t left = int32_t(w->title.size());
  bool multiLine = w->style & PlatEsMultiLine;
  int32_t y = box.top;
  // The loop below does not run for empty text, so the caret is drawn here, one pixel inside the
  // edge where the text would start.
  if (storedOrder && left == 0) {
    const int32_t x = (w->style & PlatEsRight) ? box.right - 2 : box.left + 1;
    DrawSelection(target, w, x, y, lineHeight);
  }
  while (left > 0 && y < box.bottom) {
    // A multi-line box breaks where the next unit would not fit; one line is clipped.
    int32_t fit = left, lineWidth = 0;
    if (multiLine) {
      PlatTextExtent(target, units, left, width, &fit, &lineWidth);
      // At least one unit a line, or a box narrower than a single character would loop forever.
      fit = std::max<int32_t>(1, fit);
    }
    // Measured again over just the units of this line, because right and centre alignment need its
    // own width.
    PlatTextExtent(target, units, fit, 0, nullptr, &lineWidth);
    int32_t x = box.left + 1;
    if (w->style & PlatEsRight) x = box.right - 1 - lineWidth;
    else if (w->style & PlatEsCenter) x = box.left + (box.right - box.left - lineWidth) / 2;
    // Must come before the text, which would otherwise be painted over. DrawSelection measures
    // from the start of the title, so its offsets fit only a box with a single line.
    if (storedOrder && !multiLine) DrawSelection(target, w, x, y, lineHeight);
    int oldMode = PlatSetBackMode(target, PlatTransparent);
    PlatColour oldColour = PlatSetTextColour(target, PlatRgb(0, 0, 0));
    PlatDrawTextAt(target, x, y, &box, units, fit);
    PlatSetTextColour(target, oldColour);
    PlatSetBackMode(target, oldMode);
    units += fit;
    left -= fit;
    y += lineHeight;
    // A one-line box stops after its first pass, which already took all the units.
    if (!multiLine) break;
  }
  PlatSelectFont(target, old);
}

PlatTestImage PlatTestWindowImage(PlatWindow window) {
  PlatTestImage image;
  PlatWindowRec* w = LiveWindow(window);
  if (!w) return image;
  PlatRect client;
  PlatGetClientRect(w, &client);
  if (client.right <= 0 || client.bottom <= 0) return image;
  // At the screen's device pixels, as the window's own surface is.
  PlatSurface shown = RasterCreateSurface(client.right, client.bottom);
  if (shown && !RasterSetSurfaceScale(shown, PixelRatioOf(w))) {
    PlatDeleteSurface(shown);
    shown = nullptr;
  }
  if (!shown) return image;
  // The palette applies to the whole window: what it draws, its controls and
  // the dialogs and boxes in front of it.
  const int palette = ScreenPaletteOf(w);
  RasterSetSurfaceColours(shown, palette == PlatPaletteNight ? RasterColours::Night : RasterColours::Day);
  int32_t width = 0, height = 0;
  RasterSurfaceDeviceSize(shown, &width, &height);
  if (w->surface) PlatCopySurface(shown, 0, 0, client.right, client.bottom, w->surface, 0, 0);
  PlatFontRequest request{};
  request.height = 12;
  request.weight = PlatWeightNormal;
  ControlPainter p{shown, PlatCreateFont(&request), palette};
  DrawChildren(p, w, 0, 0);
  if (IsTopLevel(w) && w->kind != ControlKind::Dialog) DrawWindowsInFront(p, w);
  if (p.font) PlatDeleteFont(p.font);
  image.width = width;
  image.height = height;
  image.pixels.resize(size_t(image.width) * size_t(image.height));
  for (int32_t y = 0; y < image.height; ++y) {
    for (int32_t x = 0; x < image.width; ++x) {
      image.pixels[size_t(y) * size_t(image.width) + size_t(x)] = RasterPixel(shown, x, y);
    }
  }
  PlatDeleteSurface(shown);
  return image;
}

bool PlatTestWritePng(PlatWindow window, const char* path) {
  PlatTestImage image = PlatTestWindowImage(window);
  // Also the way out for a dead window or an empty client area, both of which give an image
  // without pixels.
  if (image.pixels.empty() || !path) return false;
  PlatSurface s = RasterCreateSurface(image.width, image.height);
  if (!s) return false;
  uint32_t* pixels = RasterSurfacePixelsToWrite(s);
  int32_t stride = RasterSurfaceStride(s);
  for (int32_t y = 0; y < image.height; ++y) {
    // Packed image rows go into surface rows that may be longer, so each is copied to its own
    // stride offset.
    std::copy_n(&image.pixels[size_t(y) * size_t(image.width)], image.width, pixels + size_t(y) * size_t(stride));
  }
  // The result is held so that the surface can be deleted whether or not the write succeeds.
  bool ok = RasterWritePngFile(s, nullptr, path);
  PlatDeleteSurface(s);
  return ok;
}
