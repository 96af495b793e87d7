#pragma once

// Names the application to the system: organisation, name and version; on desktops that take them
// from the program, the window icon and the desktop entry.
void setApplicationIdentity();
