#pragma once

#include <windows.h>
// After windows.h, which they build on.
#include <oleacc.h>
#include <oleauto.h>

namespace plinthar::win32 {

// The entries of the accessibility library (oleacc.dll) and of OLE
// Automation (oleaut32.dll) that the controls' accessible objects and the
// announcement of a result use. The
// libraries, and COM beneath them, are loaded when a screen reader first
// asks for a control: the first paint needs none of them, and Wine spends
// milliseconds at start-up mapping them in and starting them.
struct AccessibilityLibrary {
  decltype(&CreateStdAccessibleObject) createStandardObject = nullptr;
  decltype(&LresultFromObject) resultFromObject = nullptr;
  decltype(&DispInvoke) dispatchInvoke = nullptr;
  decltype(&SysAllocStringLen) allocateString = nullptr;
  decltype(&SysFreeString) freeString = nullptr;
  decltype(&VariantInit) initialiseVariant = nullptr;

  // Whether every entry was found.
  [[nodiscard]] bool Complete() const;
};

// The entries, looked up on the first call; each empty where it is missing.
const AccessibilityLibrary& Accessibility();

}  // namespace plinthar::win32
