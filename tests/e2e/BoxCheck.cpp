#include "BoxCheck.h"

#include <gtest/gtest.h>

#include "ProbeReport.h"

namespace e2e {

const BoxStyle kFatalBox{32515, {IDOK}, IDOK, false};
const BoxStyle kQuestionBox{32514, {IDYES, IDNO}, IDNO, true};
const BoxStyle kReportBox{32516, {IDOK}, IDOK, true};

void ExpectBox(Program& program, HWND box, HWND owner, const std::string& text,
               const BoxStyle& style) {
  ASSERT_NE(box, nullptr);
  MessageBoxView view = ReadMessageBox(box);
  EXPECT_EQ(view.text, text);
  EXPECT_TRUE(view.hasIcon);
  const std::vector<std::string> report = ReadProbe(program);
  std::string lines;
  for (const std::string& line : report) lines += "  " + line + "\n";
  EXPECT_EQ(BoxIconIn(report, box), style.icon) << "IDI_ number of the icon; the probe reported:\n"
                                                << lines;
  EXPECT_EQ(GetWindow(box, GW_OWNER), owner);
  EXPECT_EQ((GetWindowLongA(box, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0, style.systemModal)
      << (style.systemModal ? "expected a system-modal box" : "expected an application-modal box");
  std::vector<int> ids;
  for (const Control& button : view.buttons) {
    ids.push_back(button.id);
    const DWORD kind = button.style & BS_TYPEMASK;
    EXPECT_EQ(kind, static_cast<DWORD>(button.id == style.defaultButton ? BS_DEFPUSHBUTTON
                                                                        : BS_PUSHBUTTON))
        << "button " << button.id;
  }
  EXPECT_EQ(ids, style.buttons);
}

}  // namespace e2e
