/*
 * Looks up UI Automation's notification functions in uiautomationcore at the first announcement
 * and raises a screen-reader notification through them. OfSystem keeps that one lookup for the
 * program's life. RaiseNotification checks both entries and the string functions, gets the
 * window's host provider, wraps the message and activity id in BSTRs, raises the event, then frees
 * the strings and releases the provider.
 */
#include "announcement_functions.h"

#include <string>
#include <string_view>

#include "accessibility_library.h"
#include "system_library.h"

namespace plinthar::win32 {

namespace {

// Tells a screen reader which announcements belong together: a newer result
// replaces an older one that is still waiting.
constexpr std::wstring_view kActivityId = L"Plinthar.Result";

AnnouncementFunctions LookUpInSystem() {
  AnnouncementFunctions functions;
  // Loaded only here, at the first announcement; they stay loaded for the
  // program's life.
  HMODULE automation = LoadSystemLibrary(L"uiautomationcore.dll");
  functions.raiseNotificationEvent =
      LibraryEntry<AnnouncementFunctions::RaiseNotificationEventFunction>(
          automation, "UiaRaiseNotificationEvent");
  functions.hostProviderFromHwnd =
      LibraryEntry<AnnouncementFunctions::HostProviderFromHwndFunction>(automation,
                                                                        "UiaHostProviderFromHwnd");
  return functions;
}

}  // namespace

const AnnouncementFunctions& AnnouncementFunctions::OfSystem() {
  // A function-local static, so the lookup runs only on the first call, and C++ makes that first
  // initialisation thread-safe.
  static const AnnouncementFunctions functions = LookUpInSystem();
  return functions;
}

bool AnnouncementFunctions::HasNotificationEvent() const {
  return raiseNotificationEvent != nullptr && hostProviderFromHwnd != nullptr;
}

bool AnnouncementFunctions::RaiseNotification(HWND window, const std::wstring& message) const {
  const AccessibilityLibrary& strings = Accessibility();
  // A missing entry or incomplete string functions return false, so Announce falls back to the
  // description change.
  if (!HasNotificationEvent() || !strings.Complete()) {
    return false;
  }
  IRawElementProviderSimple* provider = nullptr;
  if (FAILED(hostProviderFromHwnd(window, &provider)) || provider == nullptr) {
    return false;
  }
  BSTR text = strings.allocateString(message.data(), static_cast<UINT>(message.size()));
  BSTR activity = strings.allocateString(kActivityId.data(), static_cast<UINT>(kActivityId.size()));
  // If either string fails to allocate, the event is not raised and the result is false; both
  // strings still reach freeString below.
  const bool raised =
      text != nullptr && activity != nullptr &&
      SUCCEEDED(raiseNotificationEvent(provider, kNotificationKindActionCompleted,
                                       kNotificationProcessingMostRecent, text, activity));
  strings.freeString(activity);
  strings.freeString(text);
  // The provider came from hostProviderFromHwnd, so it is released on every path past the check
  // above.
  provider->Release();
  return raised;
}

}  // namespace plinthar::win32
