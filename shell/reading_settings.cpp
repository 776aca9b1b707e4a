#include "shell/reading_settings.h"

#include "shell/reader_state.h"

Reading ReadingFromSettings() {
  return Reading{
      .codeBase = Reader.stored.readingFont.CodeBase,
      .order = (Reader.stored.flags & FlagReverse) ? ReadingOrder::Reversed : ReadingOrder::AsStored,
      .points = Reader.stored.showPoints ? PointsShown::Yes : PointsShown::No,
  };
}
