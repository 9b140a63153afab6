#pragma once

#include <windows.h>
// After windows.h, which they build on.
#include <oleauto.h>
#include <uiautomationcore.h>

#include <string>

namespace plinthar::win32 {

// UI Automation's notification event, which Windows 10 (version 1709 on)
// has and the Windows 7 headers do not declare: a screen reader such as
// Narrator or NVDA speaks its text without the focus moving. Values from the
// SDK's NotificationKind and NotificationProcessing.
constexpr int kNotificationKindActionCompleted = 2;
// Polite: a newer result of the same activity replaces one not yet spoken,
// and none interrupts what is being said.
constexpr int kNotificationProcessingMostRecent = 3;

// The functions through which a result is announced, looked up in the
// running system by name, each empty where the system has none:
//
//   function                                  from
//   UiaRaiseNotificationEvent (uiautomationcore) Windows 10 1709
//   UiaHostProviderFromHwnd (uiautomationcore)   Windows 7
//
// The notification's strings are made with OLE Automation's entries in the
// accessibility library, which every Windows has.
//
// Without the notification event the announcement falls back to what
// Windows 7, 8 and 8.1 screen readers honour: the focused control's
// accessible description changes (EVENT_OBJECT_DESCRIPTIONCHANGE). The
// libraries are loaded at the first announcement, not at start-up. Tests
// put functions of their own in place of the system's.
struct AnnouncementFunctions {
  using HostProviderFromHwndFunction = HRESULT(WINAPI*)(HWND, IRawElementProviderSimple**);
  // The second and third parameters are NotificationKind and
  // NotificationProcessing.
  using RaiseNotificationEventFunction = HRESULT(WINAPI*)(IRawElementProviderSimple*, int, int,
                                                          BSTR, BSTR);

  HostProviderFromHwndFunction hostProviderFromHwnd = nullptr;
  RaiseNotificationEventFunction raiseNotificationEvent = nullptr;

  // Those of the running system, looked up once, on the first call.
  static const AnnouncementFunctions& OfSystem();

  // Whether the system raises UI Automation's notification event.
  [[nodiscard]] bool HasNotificationEvent() const;
  // Raises the notification event for the window, the message as its text;
  // false where it could not be raised.
  bool RaiseNotification(HWND window, const std::wstring& message) const;
};

}  // namespace plinthar::win32
