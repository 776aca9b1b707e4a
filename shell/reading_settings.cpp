#include "shell/reading_settings.h"

#include "shell/reader_state.h"

bool ReverseActs(int32_t codeBase) { return codeBase != CodeBaseUnicode; }

Reading ReadingFromSettings() {
  const int32_t codeBase = Reader.stored.readingFont.CodeBase;
  const bool reversed = (Reader.stored.flags & FlagReverse) && ReverseActs(codeBase);
  return Reading{
      .codeBase = codeBase,
      .order = reversed ? ReadingOrder::Reversed : ReadingOrder::AsStored,
      .points = Reader.stored.showPoints ? PointsShown::Yes : PointsShown::No,
  };
}
