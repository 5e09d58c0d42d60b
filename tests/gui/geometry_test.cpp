// The layout as the screen's density scales it: 120 pixels per inch is the
// design layout; at 96 the measure M is 13 and every position scales by 13/16.
#include "gui_fixture.h"

namespace {

struct Layout {
  int dpi;
  int m;
  SIZE client;
  RECT label1, button1, button2, edit1, button3;
  int label4Right;
  int label1Font, buttonFont;
  POINT picture;
};

const Layout Layouts[] = {
    {120,
     16,
     {852, 360},
     {80, 24, 817, 153},
     {482, 265, 651, 337},
     {55, 264, 288, 337},
     {330, 264, 443, 337},
     {686, 264, 838, 337},
     839,
     -100,
     -30,
     {8, 16}},
    {96,
     13,
     {692, 293},
     {65, 20, 664, 124},
     {392, 215, 529, 274},
     {45, 215, 234, 274},
     {268, 215, 360, 274},
     {557, 215, 681, 274},
     682,
     -81,
     -25,
     {7, 13}},
};

const Layout& Expected() {
  int dpi = gui::Screen.PixelsPerInch();
  for (const Layout& layout : Layouts)
    if (layout.dpi == dpi) return layout;
  ADD_FAILURE() << "no expected layout at " << dpi << " pixels per inch";
  return Layouts[0];
}

RECT ChildRect(HWND child) {
  RECT r;
  GetWindowRect(child, &r);
  MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

void ExpectRect(const RECT& actual, const RECT& expected, const char* what) {
  EXPECT_EQ(actual.left, expected.left) << what;
  EXPECT_EQ(actual.top, expected.top) << what;
  EXPECT_EQ(actual.right, expected.right) << what;
  EXPECT_EQ(actual.bottom, expected.bottom) << what;
}

class GeometryTest : public ProgramTest {
 protected:
  void SetUp() override {
    WriteTenWords();
    Start();
  }
};

TEST_F(GeometryTest, MainWindowLayoutIsScaledAtLoad) {
  const Layout& e = Expected();
  EXPECT_EQ(Form1->TextHeight(), e.m);
  EXPECT_EQ(Form1->ClientWidth(), e.client.cx);
  EXPECT_EQ(Form1->ClientHeight(), e.client.cy);
  ExpectRect(Form1->Label1->BoundsRect(), e.label1, "Label1");
  ExpectRect(ChildRect(GetDlgItem(Form1->Handle(), IdButton1)), e.button1, "Button1");
  ExpectRect(ChildRect(GetDlgItem(Form1->Handle(), IdButton2)), e.button2, "Button2");
  ExpectRect(ChildRect(GetDlgItem(Form1->Handle(), IdEdit1)), e.edit1, "Edit1");
  ExpectRect(ChildRect(GetDlgItem(Form1->Handle(), IdButton3)), e.button3, "Button3");
  // Label4 follows its text and keeps its right edge.
  EXPECT_EQ(Form1->Label4->BoundsRect().right, e.label4Right);
  EXPECT_GT(Form1->Label4->Width(), 0);
  EXPECT_EQ(Form1->Label1->Font().Height(), e.label1Font);
  EXPECT_EQ(Form1->Button2->Font().Height(), e.buttonFont);
  // Label3's box contains Label1's.
  RECT l1 = Form1->Label1->BoundsRect(), l3 = Form1->Label3->BoundsRect(), both;
  UnionRect(&both, &l1, &l3);
  EXPECT_TRUE(EqualRect(&both, &l3));
}

TEST_F(GeometryTest, MainWindowIsCentredOnThePrimaryScreen) {
  EXPECT_EQ(Form1->Left(), (gui::Screen.Width() - Form1->Width()) / 2);
  EXPECT_EQ(Form1->Top(), (gui::Screen.Height() - Form1->Height()) / 2);
  RECT client;
  GetClientRect(Form1->Handle(), &client);
  EXPECT_GT(Form1->Width(), client.right);
}

TEST_F(GeometryTest, RuleWindowKeepsItsSizeAndOnlyThePictureOffsetScales) {
  const Layout& e = Expected();
  EXPECT_EQ(Form2->Width(), 695);
  EXPECT_EQ(Form2->Height(), 335);
  EXPECT_EQ(Form2->Top(), Form1->Top() + 110);
  EXPECT_EQ(Form2->Left(), (gui::Screen.Width() - 695) / 2);
  EXPECT_EQ(Form2->Image1->Left(), e.picture.x);
  EXPECT_EQ(Form2->Image1->Top(), e.picture.y);
  EXPECT_EQ(Form2->Image1->Width(), 674);
  EXPECT_EQ(Form2->Image1->Height(), 274);
}

}  // namespace
