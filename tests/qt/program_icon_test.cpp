// The window's icon on Qt: the program's art at every size the desktop icon is
// drawn at, so a screen of more device pixels and a large task bar take a
// sharp one instead of an enlarged 32 x 32 picture.

#include <gtest/gtest.h>

#include <QIcon>
#include <QWidget>

#include "platform/qt/window_widgets.h"
#include "tests/qt/offscreen_reader.h"

namespace {

using ProgramIcon = OffscreenReader;

TEST_F(ProgramIcon, TheWindowCarriesTheIconAtEachSizeItIsDrawnAt) {
  PlatWindow main = StartReader("icon");
  ASSERT_NE(main, nullptr);
  QtTestSettle();
  const QList<QSize> sizes = TopWidget(main)->windowIcon().availableSizes();
  for (int side : {16, 32, 48, 64, 128, 256}) {
    EXPECT_TRUE(sizes.contains(QSize(side, side))) << side;
  }
}

}  // namespace
