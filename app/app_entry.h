#pragma once

// The one entry point of the app module, resolved by the host at run time.
class QQuickView;

inline constexpr char appEntryPointName[] = "kalvoranAppMain";
// Fills the window with the app's root; false when the root cannot be created.
using AppEntryPoint = bool (*)(QQuickView* view);
