// The client area as a person would see it without a screen: the window's
// surface with its visible controls drawn over it in plain shapes, for
// screenshots and pixel tests.

#include <algorithm>

#include "platform/raster/surface.h"
#include "platform/window_system/headless.h"
#include "platform/window_system/window_system.h"

namespace {

constexpr PlatColour kFace = PlatRgb(212, 208, 200);
constexpr PlatColour kShadow = PlatRgb(128, 128, 128);
constexpr PlatColour kTrough = PlatRgb(236, 236, 236);
constexpr PlatColour kSelection = PlatRgb(0, 0, 128);
constexpr int32_t kArrow = 13;

struct Painter {
  PlatSurface target;
  PlatFont font;
};

void Fill(PlatSurface s, int32_t l, int32_t t, int32_t r, int32_t b, PlatColour colour) {
  PlatBrush brush = PlatCreateSolidBrush(colour);
  PlatRect rect{l, t, r, b};
  PlatFillRect(s, &rect, brush);
  PlatDeleteBrush(brush);
}

void Frame(PlatSurface s, int32_t l, int32_t t, int32_t r, int32_t b, PlatColour colour) {
  Fill(s, l, t, r, t + 1, colour);
  Fill(s, l, b - 1, r, b, colour);
  Fill(s, l, t, l + 1, b, colour);
  Fill(s, r - 1, t, r, b, colour);
}

// The label of a menu or button without its '&' marks and key text.
std::u16string Label(const std::u16string& text) {
  std::u16string out;
  for (char16_t c : text) {
    if (c == 0x08) break;
    if (c != u'&') out += c;
  }
  return out;
}

void Text(const Painter& p, const std::u16string& text, const PlatRect& box, PlatColour colour,
          bool centred) {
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

void DrawScrollBar(const Painter& p, const PlatWindowRec* w, const PlatRect& r) {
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

void DrawBar(const Painter& p, const PlatWindowRec* w, const PlatRect& r) {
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

void DrawControl(const Painter& p, const PlatWindowRec* w, const PlatRect& r) {
  PlatSurface s = p.target;
  switch (w->kind) {
    case ControlKind::ScrollBar: DrawScrollBar(p, w, r); break;
    case ControlKind::Bar: DrawBar(p, w, r); break;
    case ControlKind::ListBox: {
      Fill(s, r.left, r.top, r.right, r.bottom, PlatRgb(255, 255, 255));
      Frame(s, r.left, r.top, r.right, r.bottom, kShadow);
      int32_t y = r.top + 1;
      for (size_t i = size_t(std::max(0, w->topIndex)); i < w->items.size() && y < r.bottom; ++i) {
        bool selected = int(i) == w->selection;
        PlatRect row{r.left + 1, y, r.right - 1, std::min(r.bottom - 1, y + ListRowHeight())};
        if (selected) Fill(s, row.left, row.top, row.right, row.bottom, kSelection);
        Text(p, w->items[i].text, row, selected ? PlatRgb(255, 255, 255) : PlatRgb(0, 0, 0), false);
        y += ListRowHeight();
      }
      break;
    }
    case ControlKind::Edit:
      Fill(s, r.left, r.top, r.right, r.bottom, PlatRgb(255, 255, 255));
      Frame(s, r.left, r.top, r.right, r.bottom, kShadow);
      Text(p, w->title, r, PlatRgb(0, 0, 0), false);
      break;
    case ControlKind::Button: {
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
      break;
    }
    case ControlKind::Static:
      if (w->image) {
        int32_t iw, ih;
        PlatBitmapSize(w->image, &iw, &ih);
        PlatDrawBitmap(s, r.left, r.top, iw, ih, w->image, 0, 0);
      } else {
        bool centred = (w->style & 0x3) == PlatSsCenter;
        Text(p, Label(w->title), r, PlatRgb(0, 0, 0), centred);
      }
      break;
    default: break;
  }
}

void DrawChildren(const Painter& p, const PlatWindowRec* w, int32_t dx, int32_t dy) {
  for (PlatWindow child : w->children) {
    if (!child->visible) continue;
    PlatRect r{child->rect.left + dx, child->rect.top + dy, child->rect.right + dx,
               child->rect.bottom + dy};
    DrawControl(p, child, r);
    DrawChildren(p, child, r.left, r.top);
  }
}

}  // namespace

PlatTestImage PlatTestWindowImage(PlatWindow window) {
  PlatTestImage image;
  PlatWindowRec* w = LiveWindow(window);
  if (!w) return image;
  PlatRect client;
  PlatGetClientRect(w, &client);
  if (client.right <= 0 || client.bottom <= 0) return image;
  PlatSurface shown = RasterCreateSurface(client.right, client.bottom);
  if (!shown) return image;
  if (w->surface) PlatCopySurface(shown, 0, 0, client.right, client.bottom, w->surface, 0, 0);
  PlatFontRequest request{};
  request.height = 12;
  request.weight = PlatWeightNormal;
  Painter p{shown, PlatCreateFont(&request)};
  DrawChildren(p, w, 0, 0);
  if (p.font) PlatDeleteFont(p.font);
  image.width = client.right;
  image.height = client.bottom;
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
  if (image.pixels.empty() || !path) return false;
  PlatSurface s = RasterCreateSurface(image.width, image.height);
  if (!s) return false;
  uint32_t* pixels = RasterSurfacePixels(s);
  int32_t stride = RasterSurfaceStride(s);
  for (int32_t y = 0; y < image.height; ++y) {
    std::copy_n(&image.pixels[size_t(y) * size_t(image.width)], image.width, pixels + size_t(y) * size_t(stride));
  }
  bool ok = RasterWritePngFile(s, nullptr, path);
  PlatDeleteSurface(s);
  return ok;
}
