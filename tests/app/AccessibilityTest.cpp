// What the message boxes of a win and a search tell a screen reader besides their
// visible text: the board's rows, and the revolve that won.
#include <gtest/gtest.h>

#include <QPushButton>

#include "AppFixture.h"
#include "FormHarness.h"
#include "QtWidgetsServices.h"

using Testing::TFormHarness;

TEST(BoxesForAScreenReader, SayTheBoardsRowsBesidesTheirText) {
  TFormHarness harness;
  Platform::InstallQtWidgetServices();  // the real boxes; the harness puts the scripted ones back
  Testing::TBoxCloser closer;
  for (const auto& [col, row] : {std::pair{1, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 0}, {4, 0}}) harness.Click(col, row);
  ASSERT_EQ(closer.Texts, std::vector<std::string>{"We have a winner!\n   Congratulations!"});
  EXPECT_EQ(closer.Read.back(), closer.Texts.back());
  EXPECT_EQ(closer.Descriptions.back(),
            "Column 5 up. Row 1 reads ALGAE. The board reads ALGAE, CAROM, DROWN, FIEND.");

  harness.form->ReloadBtnClick();
  QTest::mouseClick(harness.form->SearchBtn, Qt::LeftButton);
  ASSERT_EQ(closer.Texts.back(), "Solved!");
  EXPECT_EQ(closer.Read.back(), "Solved!");  // a word too short for a reader to take a label of it
  EXPECT_EQ(closer.Descriptions.back(), "The board reads ALGAE, CAROM, DROWN, FIEND.");

  // Boxes that open after the move or the search that they report say nothing besides.
  Platform::ShowMessage("Elsewhere");
  ASSERT_EQ(closer.Texts.back(), "Elsewhere");
  EXPECT_EQ(closer.Descriptions.back(), "");
}
