// Fuzzes the index from its content resource through the index list: the
// container is decoded, the bookmark group merged in front, and the list laid
// out, opened and closed, tapped, scrolled, resized and laid out again with its
// open groups kept, all inside the entry list.
//
// Input: one byte of options (pane size, code base), one byte of bookmark
// count, that many bookmarked lessons (one byte each), then the resource bytes.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "content/content_resource.h"
#include "index/bookmarks.h"
#include "index/index_list.h"
#include "platform/platform.h"
#include "platform/raster/surface.h"
#include "platform/testing.h"
#include "settings/stored_bookmarks.h"

namespace {

constexpr int kIndexResource = ContentResourceBase + IndexLessonNumber;

FontSpec TestFace(int32_t codeBase) {
  FontSpec font = {};
  std::u16string(PLAT_TEST_FACE_NAME).copy(font.FaceName, 31);
  font.Size = 16;
  font.CodeBase = codeBase;
  return font;
}

BookmarkList MakeBookmarks(const uint8_t* lessons, size_t count) {
  if (count == 0) return {};
  auto* list = static_cast<uint16_t*>(PlatAlloc((count + 1) * sizeof(uint16_t)));
  for (size_t at = 0; at < count; ++at) list[at] = uint16_t(lessons[at] ? lessons[at] : 1);
  list[count] = 0;
  return {list, uint16_t(count)};
}

void Exercise(IndexList* list, uint8_t options) {
  RevealLesson(list, uint16_t(1 + (options & 15)));
  for (int32_t row = 0; row < list->RowCount && row < 12; ++row) {
    if (list->Rows[row].id & IdGroup) ToggleGroup(list, row);
  }
  for (int32_t y = list->Top; y < list->Top + list->Height; y += 7) {
    HitTestIndex(list, list->Left + list->Width / 2, y);
  }
  if (ScrollIndex(list, 5, ScrollStop::AtLastPage) == ScrollResult::NoView) std::abort();
  if (ScrollIndex(list, -2, ScrollStop::AtLastLine) == ScrollResult::NoView) std::abort();
  uint16_t* saved = SaveExpandedSet(list);
  SetIndexSize(list, list->Width / 2 + 1, list->Height + 30);
  RestoreExpandedSet(list, saved);
  PlatFree(saved);
  ComputeMaxTopRow(list);
  if (list->RowCount > list->Capacity) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const uint8_t options = data[0];
  const size_t count = data[1] % 8;
  if (size < 2 + count) return 0;
  PlatTestResetMessageBoxes();
  const FontSpec font = TestFace((options & 0x80) ? CodeBaseWindows1255 : CodeBaseUnicode);
  BookmarkList bookmarks = MakeBookmarks(data + 2, count);
  const uint8_t* resource = data + 2 + count;
  PlatTestSetResource(PlatResRawData, kIndexResource, resource, uint32_t(size - 2 - count));

  uint8_t* entries = MergeBookmarks(bookmarks, LoadLesson(IndexLessonNumber, nullptr));
  if (!entries) {
    FreeBookmarks(bookmarks);
    return 0;
  }
  const int32_t width = 20 + ((options >> 4) & 7) * 40;
  const int32_t height = 40 + (options & 15) * 20;
  PlatSurface surface = RasterCreateSurface(width + 10, height + 10);
  const PlatRect rect = {5, 5, 5 + width, 5 + height};
  const Reading reading = {font.CodeBase, ReadingOrder::AsStored, PointsShown::Yes};
  IndexList* list = CreateIndexList(surface, &rect, font, reading, (options & 8) ? 0 : 20);
  // The list takes the entries whatever the layout says.
  if (!list) PlatFree(entries);
  else if (LayoutIndex(list, entries, ReplaceText::No) == 0) Exercise(list, options);
  DestroyIndexList(list, FreeRecord::Yes);
  PlatDeleteSurface(surface);
  FreeBookmarks(bookmarks);
  return 0;
}
