#include <gtest/gtest.h>
#include <oleacc.h>

#include <string>
#include <vector>

#include "announced_names.h"
#include "announcement_functions.h"
#include "form_operations.h"
#include "plinthar/form/form_table.h"
#include "text_conversion.h"
#include "win32_window_test_support.h"

using plinthar::testing::AnnouncedNameOf;
using plinthar::testing::Form;
using plinthar::testing::Pump;

namespace {

// A control as a screen reader reads it: the object its client area answers
// WM_GETOBJECT with, asked inside this process (Wine cannot hand an
// IAccessible to another process).
struct Announced {
  std::wstring name;
  LONG role = 0;
  LONG state = 0;
  std::wstring description;
};

Announced Announce(HWND control) {
  Announced announced;
  IAccessible* accessible = nullptr;
  if (FAILED(AccessibleObjectFromWindow(control, static_cast<DWORD>(OBJID_CLIENT),
                                        __uuidof(IAccessible),
                                        reinterpret_cast<void**>(&accessible)))) {
    ADD_FAILURE() << "no accessible object";
    return announced;
  }
  VARIANT self{};
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  BSTR name = nullptr;
  if (accessible->get_accName(self, &name) == S_OK && name != nullptr) {
    announced.name.assign(name, SysStringLen(name));
  }
  SysFreeString(name);
  BSTR description = nullptr;
  if (accessible->get_accDescription(self, &description) == S_OK && description != nullptr) {
    announced.description.assign(description, SysStringLen(description));
  }
  SysFreeString(description);
  VARIANT value{};
  if (SUCCEEDED(accessible->get_accRole(self, &value)) && value.vt == VT_I4) {
    announced.role = value.lVal;
  }
  VariantClear(&value);
  if (SUCCEEDED(accessible->get_accState(self, &value)) && value.vt == VT_I4) {
    announced.state = value.lVal;
  }
  VariantClear(&value);
  accessible->Release();
  return announced;
}

// The role each kind of control must have; ROLE_SYSTEM_CLIENT, which Wine
// gives every class but the edit box, says nothing to a user.
LONG ExpectedRole(plinthar::form::ControlKind kind) {
  using plinthar::form::ControlKind;
  switch (kind) {
    case ControlKind::TextBox:
      return ROLE_SYSTEM_TEXT;
    case ControlKind::Button:
      return ROLE_SYSTEM_PUSHBUTTON;
    case ControlKind::Frame:
      return ROLE_SYSTEM_GROUPING;
    case ControlKind::CheckBox:
      return ROLE_SYSTEM_CHECKBUTTON;
    case ControlKind::Label:
      return ROLE_SYSTEM_STATICTEXT;
    case ControlKind::PictureBox:
      break;
  }
  return ROLE_SYSTEM_GRAPHIC;
}

std::wstring Wide(std::string_view text) {
  return plinthar::win32::Utf8ToWide(text);
}

TEST(Accessibility, EveryControlHasItsNameAndRole) {
  const Form form;
  for (const plinthar::form::ControlSpec* spec : plinthar::form::kControls) {
    SCOPED_TRACE(spec->name);
    const std::string_view name = AnnouncedNameOf(spec->name);
    ASSERT_FALSE(name.empty()) << "every control of the table has its announced name";
    const Announced announced = Announce(form.Control(spec->name));
    EXPECT_EQ(announced.name, Wide(name));
    EXPECT_EQ(announced.role, ExpectedRole(spec->kind));
  }
}

// A clicked pin is announced as checked, the others as clear.
TEST(Accessibility, ClickedPinIsCheckedAndTheOthersAreNot) {
  for (int clicked = 0; clicked < 8; ++clicked) {
    SCOPED_TRACE("P" + std::to_string(clicked));
    const Form form;
    form.Click(form.Pin(clicked));
    for (int pin = 0; pin < 8; ++pin) {
      EXPECT_EQ((Announce(form.Pin(pin)).state & STATE_SYSTEM_CHECKED) != 0, pin == clicked)
          << "P" << pin;
    }
  }
}

// Command3 is announced by the caption it shows now, not the one it had.
TEST(Accessibility, ToggleButtonIsAnnouncedByItsCurrentCaption) {
  const Form form;
  form.Click(form.Control("Command3"));
  EXPECT_EQ(Announce(form.Control("Command3")).name, Wide(plinthar::testing::kClearCaption));
}

// What the result of typing 3F and pressing 十六进制转二制 is announced as,
// written out.
constexpr const wchar_t* kHex3FHeard = L"二进制 111111，十六进制 0x3F，十制制数 63";

// UI Automation's notification event as a Windows 10 would raise it: the
// window's host provider and the event's arguments, recorded.
struct RaisedNotification {
  HWND host;
  int kind;
  int processing;
  std::wstring text;
  std::wstring activity;
};

std::vector<RaisedNotification> raisedNotifications;
int liveProviders = 0;
HRESULT raiseResult = S_OK;

// A host provider that knows its window and counts its references.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
class FakeHostProvider final : public IRawElementProviderSimple {
 public:
  explicit FakeHostProvider(HWND window) : window_(window) { ++liveProviders; }
  FakeHostProvider(const FakeHostProvider&) = delete;
  FakeHostProvider& operator=(const FakeHostProvider&) = delete;
  FakeHostProvider(FakeHostProvider&&) = delete;
  FakeHostProvider& operator=(FakeHostProvider&&) = delete;

  [[nodiscard]] HWND Window() const { return window_; }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID /*iid*/, void** object) override {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++references_); }
  ULONG STDMETHODCALLTYPE Release() override {
    const LONG left = --references_;
    if (left == 0) {
      --liveProviders;
      delete this;
    }
    return static_cast<ULONG>(left);
  }
  HRESULT STDMETHODCALLTYPE get_ProviderOptions(ProviderOptions* /*options*/) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE GetPatternProvider(PATTERNID /*pattern*/,
                                               IUnknown** /*provider*/) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE GetPropertyValue(PROPERTYID /*property*/, VARIANT* /*value*/) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE
  get_HostRawElementProvider(IRawElementProviderSimple** /*host*/) override {
    return E_NOTIMPL;
  }

 private:
  ~FakeHostProvider() = default;

  HWND window_;
  LONG references_ = 1;
};
#pragma GCC diagnostic pop

HRESULT WINAPI FakeHostProviderFromHwnd(HWND window, IRawElementProviderSimple** provider) {
  *provider = new FakeHostProvider(window);
  return S_OK;
}

HRESULT WINAPI RecordNotification(IRawElementProviderSimple* provider, int kind, int processing,
                                  BSTR text, BSTR activity) {
  raisedNotifications.push_back({static_cast<FakeHostProvider*>(provider)->Window(), kind,
                                 processing, std::wstring(text, SysStringLen(text)),
                                 std::wstring(activity, SysStringLen(activity))});
  return raiseResult;
}

// A Windows 10 from version 1709 on.
plinthar::win32::AnnouncementFunctions WithNotificationEvent() {
  plinthar::win32::AnnouncementFunctions functions;
  functions.hostProviderFromHwnd = FakeHostProviderFromHwnd;
  functions.raiseNotificationEvent = RecordNotification;
  return functions;
}

// The description changes that screen readers hear of, as a hook gets them.
struct DescriptionChange {
  HWND window;
  LONG object;
  LONG child;
};
std::vector<DescriptionChange> descriptionChanges;

void CALLBACK NoteDescriptionChange(HWINEVENTHOOK /*hook*/, DWORD /*event*/, HWND window,
                                    LONG object, LONG child, DWORD /*thread*/, DWORD /*time*/) {
  descriptionChanges.push_back({window, object, child});
}

class Announcement : public ::testing::Test {
 protected:
  void SetUp() override {
    raisedNotifications.clear();
    descriptionChanges.clear();
    raiseResult = S_OK;
    hook_ = SetWinEventHook(EVENT_OBJECT_DESCRIPTIONCHANGE, EVENT_OBJECT_DESCRIPTIONCHANGE, nullptr,
                            NoteDescriptionChange, GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
    ASSERT_NE(hook_, nullptr);
  }
  void TearDown() override { UnhookWinEvent(hook_); }

 private:
  HWINEVENTHOOK hook_ = nullptr;
};

// Windows 10: the result is UI Automation's notification, raised once for the
// window, politely, and the provider is let go.
TEST_F(Announcement, OnWindows10TheResultIsANotificationOfTheWindow) {
  const plinthar::win32::AnnouncementFunctions functions = WithNotificationEvent();
  {
    const Form form(functions);
    form.Type("Text2", L"3F");
    form.Click(form.Control("Command1"));
    ASSERT_EQ(raisedNotifications.size(), 1U);
    const RaisedNotification& raised = raisedNotifications.front();
    EXPECT_EQ(raised.host, form.Handle());
    EXPECT_EQ(raised.text, kHex3FHeard);
    EXPECT_EQ(raised.kind, plinthar::win32::kNotificationKindActionCompleted);
    EXPECT_EQ(raised.processing, plinthar::win32::kNotificationProcessingMostRecent);
    EXPECT_FALSE(raised.activity.empty());
    EXPECT_EQ(liveProviders, 0);
    // Not the older way besides.
    EXPECT_TRUE(Announce(form.Control("Command1")).description.empty());
    EXPECT_TRUE(descriptionChanges.empty());
  }
}

// Windows 7, 8 and 8.1: the focused control, the pin just clicked, carries the
// result as its description, and screen readers are told that it changed.
TEST_F(Announcement, OnOlderWindowsTheResultIsTheFocusedControlsDescription) {
  const plinthar::win32::AnnouncementFunctions none{};
  const Form form(none);
  form.Click(form.Pin(5));
  Pump(form.Handle());
  ASSERT_EQ(GetFocus(), form.Pin(5));
  EXPECT_EQ(Announce(form.Pin(5)).description, L"二进制 100000，十六进制 0x20，十制制数 32");
  ASSERT_EQ(descriptionChanges.size(), 1U);
  EXPECT_EQ(descriptionChanges.front().window, form.Pin(5));
  EXPECT_EQ(descriptionChanges.front().object, OBJID_CLIENT);
  EXPECT_EQ(descriptionChanges.front().child, CHILDID_SELF);
  // The next result moves to the control that then has the focus.
  form.Click(form.Control("Command3"));
  Pump(form.Handle());
  EXPECT_EQ(Announce(form.Control("Command3")).description,
            L"二进制 11111111，十六进制 0xFF，十制制数 255，按钮 全选 改为 清空");
  EXPECT_TRUE(Announce(form.Pin(5)).description.empty());
}

// Where a Windows 10 fails to raise the notification, the older way speaks.
TEST_F(Announcement, AFailedNotificationFallsBackToTheDescription) {
  raiseResult = E_FAIL;
  const plinthar::win32::AnnouncementFunctions functions = WithNotificationEvent();
  const Form form(functions);
  form.Type("Text2", L"3F");
  form.Click(form.Control("Command1"));
  Pump(form.Handle());
  EXPECT_EQ(raisedNotifications.size(), 1U);
  EXPECT_EQ(Announce(form.Control("Command1")).description, kHex3FHeard);
  EXPECT_EQ(liveProviders, 0);
}

// The warning box speaks for itself, and a conversion that changes nothing
// on screen says nothing.
TEST_F(Announcement, NothingIsAnnouncedForAWarningOrForNoChange) {
  const plinthar::win32::AnnouncementFunctions functions = WithNotificationEvent();
  const Form form(functions);
  {
    const plinthar::testing::MessageBoxCatcher catcher(form.Handle());
    form.Click(form.Control("Command1"));
    ASSERT_EQ(catcher.seen.size(), 1U);
  }
  EXPECT_TRUE(raisedNotifications.empty());
  form.Type("Text2", L"3F");
  form.Click(form.Control("Command1"));
  form.Click(form.Control("Command1"));
  EXPECT_EQ(raisedNotifications.size(), 1U);
}

}  // namespace
