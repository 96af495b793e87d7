#pragma once

#include <string>
#include <vector>

// The one entry point of the app module, resolved by the host at run time.
class QQuickView;

inline constexpr char appEntryPointName[] = "kalvoranAppMain";
// Fills the window with the app's root; false when the root cannot be created. `arguments` are the
// command line's arguments after the program's name, in UTF-8.
using AppEntryPoint = bool (*)(QQuickView* view, const std::vector<std::string>& arguments);
