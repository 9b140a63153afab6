#include "announcement_functions.h"

#include <string>
#include <string_view>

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
  if (functions.raiseNotificationEvent == nullptr) {
    return functions;  // the older systems' way needs none of the rest
  }
  functions.hostProviderFromHwnd =
      LibraryEntry<AnnouncementFunctions::HostProviderFromHwndFunction>(automation,
                                                                        "UiaHostProviderFromHwnd");
  HMODULE oleAutomation = LoadSystemLibrary(L"oleaut32.dll");
  functions.allocateString = LibraryEntry<AnnouncementFunctions::AllocateStringFunction>(
      oleAutomation, "SysAllocStringLen");
  functions.freeString =
      LibraryEntry<AnnouncementFunctions::FreeStringFunction>(oleAutomation, "SysFreeString");
  return functions;
}

}  // namespace

const AnnouncementFunctions& AnnouncementFunctions::OfSystem() {
  static const AnnouncementFunctions functions = LookUpInSystem();
  return functions;
}

bool AnnouncementFunctions::HasNotificationEvent() const {
  return raiseNotificationEvent != nullptr && hostProviderFromHwnd != nullptr &&
         allocateString != nullptr && freeString != nullptr;
}

bool AnnouncementFunctions::RaiseNotification(HWND window, const std::wstring& message) const {
  if (!HasNotificationEvent()) {
    return false;
  }
  IRawElementProviderSimple* provider = nullptr;
  if (FAILED(hostProviderFromHwnd(window, &provider)) || provider == nullptr) {
    return false;
  }
  BSTR text = allocateString(message.data(), static_cast<UINT>(message.size()));
  BSTR activity = allocateString(kActivityId.data(), static_cast<UINT>(kActivityId.size()));
  const bool raised =
      text != nullptr && activity != nullptr &&
      SUCCEEDED(raiseNotificationEvent(provider, kNotificationKindActionCompleted,
                                       kNotificationProcessingMostRecent, text, activity));
  freeString(activity);
  freeString(text);
  provider->Release();
  return raised;
}

}  // namespace plinthar::win32
