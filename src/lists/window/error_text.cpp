#include "lists/window/error_text.h"

#include <windows.h>
// After windows.h.
#include <cderr.h>

#include <new>

#include "lists/library/system_errors.h"

namespace lists_window {

std::string ErrorBoxText(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::bad_alloc&) {
    return "Не хватило памяти, и действие не выполнено. Слова в окне остались как были: "
           "сохраните их, закройте другие программы и попробуйте ещё раз";
  } catch (...) {
    // The class library's own failures (a window that could not be built)
    // say nothing a teacher could act on beyond this.
    return "Действие не выполнено из-за внутренней ошибки программы. Если слова в окне не "
           "сохранены, сохраните их, затем закройте программу и откройте её снова";
  }
}

std::string DialogErrorText(long error) {
  const auto hr = static_cast<HRESULT>(error);
  switch (error) {
    case CDERR_MEMALLOCFAILURE:
    case CDERR_MEMLOCKFAILURE:
      return "не хватило памяти";
    case FNERR_INVALIDFILENAME:
      return "имя файла или папки в нём недопустимо";
    case FNERR_BUFFERTOOSMALL:
      return "путь к файлу слишком длинный";
    case CDERR_DIALOGFAILURE:
    case CDERR_INITIALIZATION:
    case CDERR_LOADRESFAILURE:
    case CDERR_LOADSTRFAILURE:
    case CDERR_FINDRESFAILURE:
    case CDERR_NOTEMPLATE:
      return "система не смогла его показать";
  }
  if (hr == E_OUTOFMEMORY) return "не хватило памяти";
  if (hr == CO_E_NOTINITIALIZED || hr == REGDB_E_CLASSNOTREG || hr == E_NOINTERFACE ||
      hr == CLASS_E_CLASSNOTAVAILABLE)
    return "окно выбора папки недоступно в этой системе";
  // A Windows error wrapped as an HRESULT reads as the error itself.
  if (HRESULT_FACILITY(hr) == FACILITY_WIN32 && hr < 0)
    return lists::SystemErrorText(HRESULT_CODE(hr));
  return lists::UnknownSystemError(static_cast<int>(error));
}

}  // namespace lists_window
