/*
 * Looks up the accessibility and OLE Automation functions that the accessible controls call,
 * loading both system libraries only on the first call to Accessibility. The entries are kept in a
 * function-local static, so later calls return the same table without loading anything again.
 */
#include "accessibility_library.h"

#include "system_library.h"

namespace plinthar::win32 {

// Callers check this before calling any entry, because each lookup can come back null on its own.
bool AccessibilityLibrary::Complete() const {
  return createStandardObject != nullptr && resultFromObject != nullptr &&
         dispatchInvoke != nullptr && allocateString != nullptr && freeString != nullptr &&
         initialiseVariant != nullptr;
}

const AccessibilityLibrary& Accessibility() {
  static const AccessibilityLibrary library = [] {
    AccessibilityLibrary entries;
    HMODULE accessibility = LoadSystemLibrary(L"oleacc.dll");
    HMODULE automation = LoadSystemLibrary(L"oleaut32.dll");
    // If either library fails to load, every entry stays null and Complete is false.
    // AnswerGetObject then leaves the control to the system's standard answer.
    if (accessibility == nullptr || automation == nullptr) {
      return entries;
    }
    entries.createStandardObject = LibraryEntry<decltype(&CreateStdAccessibleObject)>(
        accessibility, "CreateStdAccessibleObject");
    entries.resultFromObject =
        LibraryEntry<decltype(&LresultFromObject)>(accessibility, "LresultFromObject");
    entries.dispatchInvoke = LibraryEntry<decltype(&DispInvoke)>(automation, "DispInvoke");
    entries.allocateString =
        LibraryEntry<decltype(&SysAllocStringLen)>(automation, "SysAllocStringLen");
    entries.freeString = LibraryEntry<decltype(&SysFreeString)>(automation, "SysFreeString");
    entries.initialiseVariant = LibraryEntry<decltype(&VariantInit)>(automation, "VariantInit");
    return entries;
  }();
  return library;
}

}  // namespace plinthar::win32
