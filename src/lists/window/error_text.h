#pragma once

#include <exception>
#include <string>

// The teachers' program speaks Russian in its error boxes too, where the
// class library, for the drill, speaks English.
namespace lists_window {

// What the error box says of an exception that no handler caught, UTF-8;
// the program hands it to Application.SetErrorText before its window is built.
std::string ErrorBoxText(std::exception_ptr error);

// Why a file or folder dialog could not be shown or answer: DialogResult's
// Error, CommDlgExtendedError's code or a failing HRESULT.
std::string DialogErrorText(long error);

}  // namespace lists_window
