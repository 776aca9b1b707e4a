#include "shell/reading_settings.h"

#include "state/app_state.h"

Reading ReadingFromSettings() {
  return Reading{
      .codeBase = AppState.ReadingFont.CodeBase,
      .order = (AppState.Flags & FlagReverse) ? ReadingOrder::Reversed : ReadingOrder::AsStored,
      .points = ShowPoints ? PointsShown::Yes : PointsShown::No,
  };
}
