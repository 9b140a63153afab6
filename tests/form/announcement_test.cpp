#include "plinthar/form/announcement.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "case_name.h"
#include "converter_recording.h"
#include "plinthar/form/converter_form.h"
#include "plinthar/form/form_table.h"

namespace plinthar::testing {
namespace {

struct Fixture {
  Fixture() { form.Show(display); }
  RecordingPlatform platform;
  RecordingDisplay display;
  form::ConverterForm form{platform};
};

// What the user does first (not heard), then the click whose result is heard.
struct HeardCase {
  const char* name;
  std::function<void(form::ConverterForm&)> before;
  const form::ControlSpec* clicked;
  std::vector<std::string> heard;
};

const auto kNothing = [](form::ConverterForm& /*form*/) {};

class HeardAfterClick : public ::testing::TestWithParam<HeardCase> {};

// The words are written out: the boxes as the form names them, in the
// order binary, hexadecimal, decimal.
TEST_P(HeardAfterClick, IsOneMessageOfWhatTheWindowNowShows) {
  Fixture f;
  GetParam().before(f.form);
  f.display.announced.clear();
  f.form.Click(*GetParam().clicked);
  EXPECT_EQ(f.display.announced, GetParam().heard);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, HeardAfterClick,
    ::testing::Values(
        HeardCase{"Hex3F",
                  [](form::ConverterForm& form) { form.TextTyped(form::Text2, "3F"); },
                  &form::Command1,
                  {"二进制 111111，十六进制 0x3F，十制制数 63"}},
        HeardCase{"Decimal200",
                  [](form::ConverterForm& form) { form.TextTyped(form::Text3, "200"); },
                  &form::Command2,
                  {"二进制 11001000，十六进制 0xC8，十制制数 200"}},
        HeardCase{"HexZeroLeavesTheBinaryBoxEmpty",
                  [](form::ConverterForm& form) { form.TextTyped(form::Text2, "0"); },
                  &form::Command1,
                  {"二进制 空，十六进制 0x0，十制制数 0"}},
        HeardCase{"PinP5", kNothing, &form::Check6, {"二进制 100000，十六进制 0x20，十制制数 32"}},
        HeardCase{"PinP5ClearedAgain",
                  [](form::ConverterForm& form) { form.Click(form::Check6); },
                  &form::Check6,
                  {"二进制 0，十六进制 0x0，十制制数 0"}},
        HeardCase{"SelectAllNamesTheNewCaption",
                  kNothing,
                  &form::Command3,
                  {"二进制 11111111，十六进制 0xFF，十制制数 255，按钮 全选 改为 清空"}},
        HeardCase{"ClearSaysSo",
                  [](form::ConverterForm& form) { form.Click(form::Command3); },
                  &form::Command3,
                  {"引脚和数字框已清空，按钮 清空 改为 全选"}},
        // Pins set one by one: select-all changes only the caption.
        HeardCase{"SelectAllOnPinsAlreadySet",
                  [](form::ConverterForm& form) {
                    for (const form::ControlSpec* pin : form::kPinBoxes) {
                      form.Click(*pin);
                    }
                  },
                  &form::Command3,
                  {"二进制 11111111，十六进制 0xFF，十制制数 255，按钮 全选 改为 清空"}},
        // The warning box speaks for itself.
        HeardCase{"EmptyHexWarnsAndSaysNothingMore", kNothing, &form::Command1, {}},
        HeardCase{"EmptyDecimalWarnsAndSaysNothingMore", kNothing, &form::Command2, {}},
        HeardCase{"RefusedDecimalWarnsAndSaysNothingMore",
                  [](form::ConverterForm& form) { form.TextTyped(form::Text3, "-1"); },
                  &form::Command2,
                  {}},
        // The same conversion again changes nothing on screen.
        HeardCase{"ConversionThatChangesNothingIsSilent",
                  [](form::ConverterForm& form) {
                    form.TextTyped(form::Text2, "3F");
                    form.Click(form::Command1);
                  },
                  &form::Command1,
                  {}},
        HeardCase{"ClickOnALabelIsSilent", kNothing, &form::Label10, {}},
        // The pins already show the first eight digits, so the cascade does
        // not run and the boxes keep the long value: each is heard by its
        // length.
        HeardCase{"LongValuesByTheirLength",
                  [](form::ConverterForm& form) {
                    form.Click(form::Command3);
                    form.TextTyped(form::Text2, std::string(100, 'F'));
                  },
                  &form::Command1,
                  {"二进制 共 400 个字符，十六进制 共 102 个字符，十制制数 共 121 个字符"}}),
    CaseName<HeardCase>);

TEST(Announcement, TypingIsNotAnnounced) {
  Fixture f;
  f.form.TextTyped(form::Text2, "3F");
  f.form.TextTyped(form::Text1, "101");
  EXPECT_TRUE(f.display.announced.empty());
}

// Announced after the boxes show the result, so that a screen reader that
// reads the focused box hears the new text.
TEST(Announcement, ComesAfterTheFieldsAreShown) {
  struct OrderDisplay : RecordingDisplay {
    void Announce(const std::string& message) override { shown.push_back("announce " + message); }
  } display;
  RecordingPlatform platform;
  form::ConverterForm form{platform};
  form.Show(display);
  form.TextTyped(form::Text2, "1");
  display.shown.clear();
  form.Click(form::Command1);
  ASSERT_FALSE(display.shown.empty());
  EXPECT_EQ(display.shown.back(), "announce 二进制 1，十六进制 0x1，十制制数 1");
}

TEST(Announcement, ValueIsReadInFullUpToTheLimitAndCountedInCharactersBeyond) {
  RecordingPlatform platform;
  ConverterState state{platform};
  state.SetHexText("0x3F");
  state.SetDecimalText("63");
  state.SetBinaryText(std::string(form::kLongestSpokenValue, '1'));
  EXPECT_EQ(
      form::ResultAnnouncement(state, "全选"),
      "二进制 " + std::string(form::kLongestSpokenValue, '1') + "，十六进制 0x3F，十制制数 63");
  // Forty-one characters of three bytes each.
  std::string chinese;
  for (std::size_t i = 0; i <= form::kLongestSpokenValue; ++i) {
    chinese += "中";
  }
  state.SetBinaryText(chinese);
  EXPECT_EQ(form::ResultAnnouncement(state, "全选"),
            "二进制 共 41 个字符，十六进制 0x3F，十制制数 63");
}

// A pasted million digits: said in a few words, and quickly.
TEST(Announcement, MillionCharacterValueIsShort) {
  RecordingPlatform platform;
  ConverterState state{platform};
  state.SetDecimalText(std::string(1'000'000, '9'));
  const std::string heard = form::ResultAnnouncement(state, "全选");
  EXPECT_EQ(heard, "二进制 空，十六进制 空，十制制数 共 1000000 个字符");
}

}  // namespace
}  // namespace plinthar::testing
