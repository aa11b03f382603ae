// New GUIDs in their standard text form: braces, upper-case hexadecimal,
// 8-4-4-4-12 digits. Tests may install their own source.
#pragma once
#include <functional>
#include <string>

namespace platform {

std::string NewGuidText();
// nullptr (an empty function) goes back to the random source.
void SetGuidSource(std::function<std::string()> source);

}  // namespace platform
