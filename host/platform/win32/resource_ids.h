#pragma once

// Resource ids shared by the resource script and the code that loads the resources.
#define APPLICATION_ICON_ID 101
